/*
 * Drives the charts of the real main window: species are selected in the list, plots are saved as
 * pictures, and the files are parsed to see what was drawn. File names come from the fake dialogs,
 * which also collect the messages that would have been shown. Further tests cover a path that
 * cannot be written, the separate chart window and the properties command, which depends on the
 * focused plot.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

#include "ChartLibrary.h"
#include "FakeDialogs.h"
#include "MainFrameTest.h"
#include "app/AppSettings.h"
#include "app/MorvaneDoc.h"
#include "curvex/IGrapher.h"
#include "engine/SpeciesDBEx.h"
#include "plots/ChartDataRecord.h"
#include "plots/CurvexLibrary.h"
#include "plots/EnthalpyView.h"
#include "plots/EntropyView.h"
#include "plots/GraphicWnd.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"
#include "ui/MorvaneApp.h"
#include "ui/SpecieListModel.h"
#include "ui/SpecieListView.h"

namespace {

// Collects the chart library's messages in a list, so that no message box can halt an unattended
// run.
class SilentNotifier : public IGrapherNotifier {
public:
    void ShowMessage(std::uintptr_t, const char*, const char* text) override {
        messages.push_back(text);
    }
    std::vector<std::string> messages;
};

// The demonstration database in the real main window, charts from the build tree.
class ChartDialogs : public MainFrameTest {
protected:
    void SetUp() override {
        // The chart library is loaded before the base class sets up the window that holds the
        // plots.
        ASSERT_TRUE(LoadChartLibrary(&m_notifier));
        MainFrameTest::SetUp();
        // A failed ASSERT inside the base SetUp returns from that function alone, so it has to be
        // checked here before the database is opened.
        if (HasFatalFailure()) return;
        Open(MORVANE_SAMPLES_DIR "/demo.dat", 9);
    }
    void TearDown() override {
        MainFrameTest::TearDown();
        // The notifier is a member of this fixture and dies with it, so the library's pointer to
        // it is cleared first, once the base class has finished its own cleanup.
        CCurvexLibrary::SetNotifier(nullptr);
    }
    // Adds rows to the current selection without clearing it. A name that is not in the list is
    // passed over silently.
    void Select(const QStringList& names) {
        for (int row = 0; row < List().Model().rowCount(); ++row)
            if (names.contains(List().Model().index(row, 0).data().toString()))
                List().selectionModel()->select(
                    List().Model().index(row, 0),
                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Lets queued reactions to the new selection run before the test goes on.
        QApplication::processEvents();
    }
    // SavePicture takes no path, so the answer is placed in the fake dialogs beforehand. The view
    // must be a CGraphView or a CGraphicWnd, as the second cast is unchecked. The returned path is
    // the one typed in; if the extension was left out, the file itself has a longer name.
    QString Save(QWidget& view, const QString& name, const QString& filter = QString()) {
        m_dialogs.savePath = m_dir.filePath(name);
        m_dialogs.saveFilter = filter;
        if (auto* plot = qobject_cast<CGraphView*>(&view))
            plot->SavePicture();
        else
            static_cast<CGraphicWnd&>(view).SavePicture();
        return m_dialogs.savePath;
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        // A file that cannot be opened gives an empty array, which then fails the caller's check
        // of the content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static int Count(const QDomDocument& document, const char* tag) {
        return document.elementsByTagName(QString::fromLatin1(tag)).count();
    }
    static QStringList Texts(const QDomDocument& document) {
        QStringList texts;
        const QDomNodeList nodes = document.elementsByTagName("text");
        for (int i = 0; i < nodes.count(); ++i) texts << nodes.at(i).toElement().text().trimmed();
        return texts;
    }

    SilentNotifier m_notifier;
};

TEST_F(ChartDialogs, SvgOfThreeSpeciesHasOnePathPerCurvePieceAndTextLabels) {
    // H2O(L) has a short range, so its curve gets dashed continuations on both sides.
    Select({"AR", "H2O(L)", "C(S)"});
    CEntropyView& plot = m_child->EntropyPlot();
    // The curves may arrive after the selection, so the test waits up to ten seconds for them
    // instead of counting at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return plot.Curves().size() >= 3; }, 10000));
    const int pieces = static_cast<int>(plot.Curves().size());
    EXPECT_GT(pieces, 3);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Read(Save(plot, "entropy.svg"))));
    EXPECT_EQ(Count(document, "path"), pieces);
    // No embedded image means that the plot was saved as vector shapes and not as a screenshot.
    EXPECT_EQ(Count(document, "image"), 0);
    const QStringList texts = Texts(document);
    EXPECT_TRUE(texts.contains("T, K"));
    // The middle dot is written as its Latin-1 byte, so the literal has to be decoded as Latin-1
    // and not as UTF-8.
    EXPECT_TRUE(texts.contains(QString::fromLatin1("Entropy, Joul/(mole\xb7K)")));
    EXPECT_GE(texts.size(), 6);  // number labels too
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
}

TEST_F(ChartDialogs, PdfIsOnePageAndPngHasTheRequestedSize) {
    Select({"N2", "CO2"});
    CEnthalpyView& plot = m_child->EnthalpyPlot();
    const QByteArray pdf = Read(Save(plot, "enthalpy.pdf"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The character after "Page" is part of the pattern, since the bare word would also match the
    // "/Type /Pages" node counted below.
    EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
              1);
    EXPECT_EQ(pdf.count("/Type /Pages"), 1);

    const QImage screen(Save(plot, "screen.png"));
    EXPECT_EQ(screen.size(), plot.size());
    // Without an extension the chosen type gives it.
    Save(plot, "print", "PNG image, 300 dpi (*.png)");
    const QImage print(m_dir.filePath("print.png"));
    // At a screen resolution of 96 dpi the factor is 3.125, so a plot 400 pixels wide would be
    // printed 1250 pixels wide.
    const double scale = 300.0 / plot.logicalDpiX();
    EXPECT_EQ(print.width(), std::lround(plot.width() * scale));
    EXPECT_EQ(print.height(), std::lround(plot.height() * scale));
    // There are 39.37 inches in a metre. The file stores whole dots per metre, hence the tolerance
    // of 1 dpi.
    EXPECT_NEAR(print.dotsPerMeterX() / 39.37, 300, 1);
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
}

TEST_F(ChartDialogs, UnwritablePictureIsReported) {
    Select({"N2"});
    // Set directly because Save would place the name inside the temporary folder, where writing
    // succeeds.
    m_dialogs.savePath = "/no/such/folder/plot.svg";
    m_child->EntropyPlot().SavePicture();
    // Must stop the test when nothing was reported, as the next line reads the first message.
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_TRUE(m_dialogs.shown[0].contains("/no/such/folder/plot.svg"));
    m_dialogs.shown.clear();
    m_dialogs.savePath.clear();  // cancelled: nothing written, nothing said
    m_child->EntropyPlot().SavePicture();
    EXPECT_TRUE(m_dialogs.shown.isEmpty());
}

TEST_F(ChartDialogs, ChartWindowSavesItsCurve) {
    CGraphicWnd& window = m_frame->GraphicWindow();
    ChartDataRecord record;
    record.name = "lg(Kp)";
    record.xTitle = "T, K";
    record.yTitle = "lg(Kp)";
    for (int i = 0; i < 50; ++i) {
        record.x.push_back(300 + 50 * i);
        record.y.push_back(std::log10(1.0 + i));
    }
    window.resize(400, 550);
    window.ShowData(&record, true);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(Read(Save(window, "reaction.svg"))));
    EXPECT_EQ(Count(document, "path"), 1);
    EXPECT_TRUE(Texts(document).contains("lg(Kp)"));
}

TEST_F(ChartDialogs, GraphicsPropertiesOpensTheDialogOfTheFocusedPlot) {
    QAction& properties = m_frame->Action("properties");
    // The command follows the focus by itself.
    m_child->SpeciesList().setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !properties.isEnabled(); }, 5000));
    m_child->EnthalpyPlot().setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return properties.isEnabled(); }, 5000));
    // The sheet is modal: it is closed from the event loop it runs, as a person would.
    QString caption;
    int attempts = 0;
    // A std::function, since the lambda has to name itself to be scheduled again. It refers to
    // local variables, which stay alive because trigger does not return while the sheet is open.
    std::function<void()> closeSheet = [&] {
        auto* sheet = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (sheet) {
            caption = sheet->windowTitle();
            sheet->reject();
        } else if (++attempts < 500) {
            QTimer::singleShot(10, closeSheet);
        }
    };
    // Has to be scheduled before the trigger, which blocks in the sheet's own event loop until the
    // sheet is closed.
    QTimer::singleShot(0, closeSheet);
    properties.trigger();
    // The caption was read just before the sheet was rejected. It stays empty, and the test fails,
    // if no sheet ever appeared.
    EXPECT_EQ(caption, "Properties: Enthalpy, kJoul/mole");
}

}  // namespace
