// How the viewer ends a load, good or bad, through the real main window: side files, windows
// of failed loads, the messages, and the status bar while a load runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

#include "FixtureFrameTest.h"
#include "app/SideFileNames.h"
#include "tests/app/TestSpecies.h"
#include "ui/ColourValue.h"

namespace {

std::string Bytes(const QString& path) {
    return ReadBytes(path.toStdString());
}

void WriteBytes(const QString& path, const std::string& bytes) {
    std::ofstream(path.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
}

// The fixture database, copied into a folder of its own ("one/viewer.dat"), opened in the frame.
class LoadOutcome : public FixtureFrameTest {
protected:
    void BeforeFrame() override {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("one"));
        ASSERT_TRUE(QDir(m_folder.path()).mkpath("two"));
        m_fixture = Bytes(FixturePath());
        ASSERT_FALSE(m_fixture.empty());
        m_path = m_folder.filePath("one/viewer.dat");
        WriteBytes(m_path, m_fixture);
    }

    // Opens @p path and lets the load end; the window on it, or null when the load failed and
    // its window went.
    CChildFrame* OpenAndWait(const QString& path) {
        const int before = m_frame->Children().size();
        EXPECT_TRUE(m_frame->OpenFile(path));
        CChildFrame* child = m_frame->ActiveChild();
        if (!child) return nullptr;
        QPointer<CMorvaneDoc> document = &child->Document();
        QSignalSpy finished(document.data(), &CMorvaneDoc::LoadFinished);
        EXPECT_TRUE(finished.wait(10000));
        if (document->LoadFailed()) {
            // The window closes, and the document with it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !document; }, 5000));
            EXPECT_EQ(m_frame->Children().size(), before);
            return nullptr;
        }
        return child;
    }
    void CloseActive() {
        const int before = m_frame->Children().size();
        m_frame->Action("close").trigger();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return m_frame->Children().size() == before - 1; }, 5000));
    }
    static std::uint32_t ColourOf(CChildFrame& child, const char* name) {
        const CSpeciesDBEx& database = child.Document().GetDatabase();
        return database.GetEntry(database.FindOrdinal(name, nullptr)).colour;
    }
    void SetColour(CChildFrame& child, const char* name, const QColor& colour) {
        m_dialogs.colour = colour;
        CSpecieListView& list = child.SpeciesList();
        for (int row = 0; row < list.Model().rowCount(); ++row)
            if (list.Model().index(row, 0).data().toString() == name) list.SetColourOfRow(row);
        ASSERT_EQ(ColourOf(child, name), ColourValue(colour));
    }
    static QString ColourFile(const QString& database) {
        return QString::fromStdString(
            SideFileNames::ColourFile(CMorvaneDoc::Settings().colorsDir, database.toStdString()));
    }
    static QString TextCopy(const QString& database) {
        return QString::fromStdString(
            SideFileNames::TextCopy(CMorvaneDoc::Settings().dataDir, database.toStdString()));
    }

    QTemporaryDir m_folder;
    std::string m_fixture;
};

}  // namespace

TEST_F(LoadOutcome, SameFileNameInTwoFoldersKeepsItsOwnColours) {
    const QString second = m_folder.filePath("two/viewer.dat");
    WriteBytes(second, m_fixture);
    const QColor red(200, 0, 0), blue(0, 0, 200);
    SetColour(*m_child, "CO", red);
    CloseActive();

    CChildFrame* other = OpenAndWait(second);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(ColourOf(*other, "CO"), ColourValue(red));
    SetColour(*other, "CO", blue);
    CloseActive();

    CChildFrame* first = OpenAndWait(m_path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ColourOf(*first, "CO"), ColourValue(red));
    other = OpenAndWait(second);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(ColourOf(*other, "CO"), ColourValue(blue));
    // Each keeps its own THERMO copy too.
    EXPECT_NE(TextCopy(m_path), TextCopy(second));
    EXPECT_TRUE(QFile::exists(TextCopy(m_path)));
    EXPECT_TRUE(QFile::exists(TextCopy(second)));
}

TEST_F(LoadOutcome, AnAbortedLoadLeavesNoWindowAndNoSideFiles) {
    SetColour(*m_child, "CO", QColor(200, 0, 0));
    CloseActive();
    const std::string colours = Bytes(ColourFile(m_path));
    const std::string copy = Bytes(TextCopy(m_path));
    ASSERT_FALSE(colours.empty());
    ASSERT_FALSE(copy.empty());
    CChildFrame* first = OpenAndWait(m_path);
    ASSERT_NE(first, nullptr);

    // A file of the same name elsewhere that does not load, while the first is open.
    const QString broken = m_folder.filePath("two/viewer.dat");
    WriteBytes(broken, "garbage\n" + m_fixture);
    m_dialogs.loadAnswer = IUserDialogs::Abort;
    m_dialogs.shown.clear();
    EXPECT_EQ(OpenAndWait(broken), nullptr);
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown[0].contains("smart loading")) << m_dialogs.shown[0].toStdString();
    EXPECT_EQ(m_frame->Children(), QList<CChildFrame*>{first});
    EXPECT_FALSE(QFile::exists(ColourFile(broken)));
    EXPECT_FALSE(QFile::exists(TextCopy(broken)));

    // The first file itself breaks: its aborted reload keeps what its last good load wrote.
    CloseActive();
    WriteBytes(m_path, "garbage\n" + m_fixture);
    EXPECT_EQ(OpenAndWait(m_path), nullptr);
    EXPECT_TRUE(m_frame->Children().isEmpty());
    EXPECT_EQ(Bytes(ColourFile(m_path)), colours);
    EXPECT_EQ(Bytes(TextCopy(m_path)), copy);
}

TEST_F(LoadOutcome, ADamagedImageOrAnEmptyFileIsSaidWithoutOfferingSmartLoading) {
    std::ostringstream image;
    ASSERT_EQ(m_child->Document().GetDatabase().SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr),
              0);
    struct Case {
        const char* file;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"cut.bin", image.str().substr(0, image.str().size() / 2), "Database size mismatch"},
        {"empty.dat", "", "The file is empty."},
    };
    for (const Case& c : cases) {
        const QString path = m_folder.filePath(c.file);
        WriteBytes(path, c.bytes);
        m_dialogs.shown.clear();
        m_dialogs.icons.clear();
        EXPECT_EQ(OpenAndWait(path), nullptr) << c.file;
        // One message with an OK button (the Abort/Retry/Ignore question records no icon).
        ASSERT_EQ(m_dialogs.shown.size(), 1) << c.file;
        ASSERT_EQ(m_dialogs.icons.size(), 1) << c.file;
        EXPECT_EQ(m_dialogs.icons[0], IUserDialogs::Critical);
        const QString& message = m_dialogs.shown[0];
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(c.error)) << message.toStdString();
        EXPECT_FALSE(message.contains("smart")) << message.toStdString();
        EXPECT_EQ(m_frame->Children(), QList<CChildFrame*>{m_child});
    }
}

// Recent Files keeps the files that loaded: a failed load neither enters the list nor pushes a
// good database out, and a file that stops loading leaves it.
TEST_F(LoadOutcome, RecentFilesHoldOnlyFilesThatLoaded) {
    const QString good = QFileInfo(m_path).absoluteFilePath();
    ASSERT_FALSE(m_frame->RecentFiles().isEmpty());
    EXPECT_EQ(m_frame->RecentFiles().first(), good);
    const QStringList before = m_frame->RecentFiles();
    const std::pair<const char*, std::string> failing[] = {
        {"empty.dat", ""},
        {"cut.bin", std::string(1, '\xB1') + "xx"},
        {"garbage.dat", "this is no database\nat all\n"},
    };
    m_dialogs.loadAnswer = IUserDialogs::Abort;
    for (const auto& [name, bytes] : failing) {
        const QString path = m_folder.filePath(name);
        WriteBytes(path, bytes);
        EXPECT_EQ(OpenAndWait(path), nullptr) << name;
        EXPECT_EQ(m_frame->RecentFiles(), before) << name;
    }
    // A good file that is damaged since: it leaves the list when it fails to load.
    const QString other = m_folder.filePath("two/viewer.dat");
    WriteBytes(other, m_fixture);
    ASSERT_NE(OpenAndWait(other), nullptr);
    EXPECT_EQ(m_frame->RecentFiles().first(), QFileInfo(other).absoluteFilePath());
    WriteBytes(other, "");
    EXPECT_EQ(OpenAndWait(other), nullptr);
    EXPECT_FALSE(m_frame->RecentFiles().contains(QFileInfo(other).absoluteFilePath()));
    EXPECT_EQ(m_frame->RecentFiles().first(), good);
}

TEST_F(LoadOutcome, TheStatusBarShowsTheLoadUntilItEnds) {
    // The load stops at its question with species read; the window is looked at meanwhile.
    struct WatchingDialogs : FakeDialogs {
        std::function<void()> whileAsked;
        Answer AbortRetryIgnore(QWidget* parent, const QString& caption,
                                const QString& text) override {
            whileAsked();
            return FakeDialogs::AbortRetryIgnore(parent, caption, text);
        }
    } dialogs;
    dialogs.loadAnswer = IUserDialogs::Ignore;
    CMainFrame frame(dialogs, m_clipboard);
    frame.show();
    const QString path = m_folder.filePath("two/stops.dat");
    std::string bytes = m_fixture;
    bytes.insert(bytes.rfind("END"), "garbage\n");
    WriteBytes(path, bytes);
    QStringList seen;
    dialogs.whileAsked = [&] {
        // Another tab and back, as a person looks around: the panes are filled again.
        CChildFrame* child = frame.ActiveChild();
        child->Tabs().setCurrentIndex(CChildFrame::TAB_VALUES);
        child->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
        seen << frame.SpeciesPane().text();
    };
    ASSERT_TRUE(frame.OpenFile(path));
    seen << frame.SpeciesPane().text();
    QSignalSpy finished(&frame.ActiveChild()->Document(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(finished.wait(10000));
    // Not "Species in DB: 12  Filtered: 0": the list is empty until the load has ended.
    EXPECT_EQ(seen.join(" | ").toStdString(), "Loading stops.dat... | Loading stops.dat...");
    // The load ended in an error let stand, so the log came forward; the list has the counts.
    frame.ActiveChild()->Tabs().setCurrentIndex(CChildFrame::TAB_SPECIES);
    EXPECT_EQ(frame.SpeciesPane().text(),
              QString("Species in DB: %1  Filtered: %1  Selected: 0").arg(kSpecies));
}
