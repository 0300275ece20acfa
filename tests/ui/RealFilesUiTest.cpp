// The viewer on files as people keep them: a Chemkin mechanism file lists its THERMO species,
// a load that stops says where in its question box.
#include <gtest/gtest.h>

#include <QTest>

#include "SampleFrameTest.h"
#include "app/MorvaneDoc.h"
#include "engine/RealFilesFixtures.h"

namespace {

class RealFilesUi : public SampleFrameTest {};

}  // namespace

TEST_F(RealFilesUi, AMechanismFileListsItsThermoSpeciesAndNamesThoseWithout) {
    // The count of 4 leaves out HO2: it is declared without a thermo record, so it gets no row and
    // only a line in the log.
    Open(MechanismFile(), 4);
    for (const char* name : {"H2", "H2O", "O2", "OH"}) EXPECT_GE(RowNamed(name), 0) << name;
    EXPECT_EQ(RowNamed("HO2"), -1);
    EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join("\n").toStdString();
    const std::string log = m_child->Document().GetLogText();
    EXPECT_NE(log.find("Warning! Species declared in the SPECIES section without thermo data: "
                       "HO2\n"),
              std::string::npos)
        << log;
}

TEST_F(RealFilesUi, ALoadThatStopsNamesTheFileTheLineItsTextAndTheReason) {
    std::string wide = Line1("BIN7AJ", "");
    // The eleven characters land in columns 24 to 34. C takes column 24, so element field 1,
    // columns 25 to 29, reads " 1250": four digits and no symbol.
    wide.replace(23, 11, "C 1250H 812");
    const std::string good = Block(Line1("CH4", "C   1H   4"));
    m_dialogs.loadAnswer = IUserDialogs::Abort;
    ASSERT_TRUE(m_dir.isValid());
    const QString path = m_dir.filePath("wide.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const std::string text = good + Block(wide) + "END\n";
    file.write(text.c_str(), static_cast<qint64>(text.size()));
    // Closing flushes QFile's buffer, so the whole text is on disk before the frame opens it.
    file.close();
    ASSERT_TRUE(m_frame->OpenFile(path));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_dialogs.shown.isEmpty(); }, 10000));
    const QString question = m_dialogs.shown[0];
    EXPECT_TRUE(question.contains(path)) << question.toStdString();
    EXPECT_TRUE(question.contains(QString::fromStdString(
        "line 5: element field 1 (columns 25-29) holds \" 1250\", not an element symbol and a "
        "count of at most three digits: \"" +
        wide + "\"")))
        << question.toStdString();
}
