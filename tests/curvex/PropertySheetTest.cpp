/*
 * Drives the chart's property sheet through its widgets and checks what reaches the Graph behind
 * it. A test sets up the chart, calls open() to build and show a sheet for it, finds controls by
 * object name, types or clicks, and then calls applyPages(), which returns false when a value is
 * refused. Results are read from the graph, from the controls or as the bytes of PropertiesWriter.
 * Dialog runs and file choosing go through replaceable functions, so no test waits for a user.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ColorButton.h"
#include "Graph.h"
#include "GraphPropSheet.h"
#include "Grapher.h"
#include "PropertiesWriter.h"
#include "PropertyPage.h"
#include "Selection.h"
#include "TestSupport.h"

namespace {

// The values are used as tab indexes by openPage() and compared with currentIndex(), so their
// order must match the order of the tabs.
enum Page { Mode, Tuning, Appearance, Fonts, Profiles };

class PropertySheetTest : public ChartTest {
protected:
    void TearDown() override {
        // The runner is set on the class and outlives a test, so one that rejects at once is put
        // back for the next.
        CGraphPropSheet::setRunner([](CGraphPropSheet&) { return int(QDialog::Rejected); });
        // The sheet was built on graph() and m_host, so it goes before the base class tears down
        // the chart.
        m_sheet.reset();
        ChartTest::TearDown();
    }
    // Builds the sheet from the chart as it is now, so settings a test wants shown must be made
    // before this call. A second call replaces the earlier sheet, and pointers to its controls are
    // dead from then on.
    CGraphPropSheet& open() {
        m_sheet = std::make_unique<CGraphPropSheet>(graph(), m_host.get());
        // Shown without a modal loop, so that clicks land on laid-out controls.
        m_sheet->show();
        return *m_sheet;
    }
    // Searches the current sheet, so open() must have run. A name that no control of type T has is
    // reported as a failure and gives null.
    template <class T>
    T* control(const char* name) {
        T* found = m_sheet->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) { return control<QLineEdit>(name)->text(); }
    // Buttons are clicked with click(), which needs no layout; edits are typed into.
    // Replaces the text of an edit as typing would.
    void type(const char* name, const QString& value) {
        QLineEdit* edit = control<QLineEdit>(name);
        // An empty value sends no keys at all and leaves the edit cleared.
        edit->clear();
        QTest::keyClicks(edit, value);
    }
    void openPage(Page page) { m_sheet->tabs().setCurrentIndex(page); }
    std::string properties() { return PropertiesWriter::write(graph()); }

    std::unique_ptr<CGraphPropSheet> m_sheet;
};

TEST_F(PropertySheetTest, EveryPageShowsTheChartAsItIs) {
    addProfile("H2", {300, 1000}, {28, 32}, 0x0000FF);
    addProfile("", {300, 1000}, {20, 22});
    addProfile("", {300, 1000}, {24, 26});
    // SetAxisRange takes the ends by address, so they need variables. A range set this way also
    // turns autoscale off, as the unchecked box below shows.
    const double low = 2;
    const double high = 50;
    m_chart->SetAxisRange(GI_XRANGE, &low, &high);
    m_chart->SetString(GI_TITLE, "Cp");
    m_chart->SetString(GI_YFORMAT, "%6.3e");
    m_chart->SetValue(GI_XMAJORTICKS, 6);
    m_chart->SetValue(GI_XGRIDTYPE, LT_DASH);
    graph().title().font.setFace("Verdana");
    graph().title().font.setHeight(20);
    // The first profile added has key 1; its width and line type are what the profiles page shows
    // at first.
    m_chart->SetProfileTemplate(1, 3, 0x00FF00, LT_DOT, nullptr);
    CGraphPropSheet& sheet = open();

    EXPECT_EQ(sheet.windowTitle(), "Properties: Cp");
    EXPECT_FALSE(control<QCheckBox>("xAutoscale")->isChecked());
    EXPECT_EQ(text("xMin"), "2.000");
    EXPECT_EQ(text("xMax"), "50.000");
    // The Y axis is still on autoscale, which locks its range edits.
    EXPECT_FALSE(control<QLineEdit>("yMin")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("xLinear")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("flashSelection")->isChecked());
    EXPECT_EQ(text("flashTime"), "700");
    EXPECT_EQ(text("delayTime"), "300");
    EXPECT_TRUE(control<QCheckBox>("xMajorTicks")->isChecked());
    EXPECT_EQ(text("xMajorCount"), "6");
    EXPECT_EQ(text("majorLength"), "8");
    EXPECT_EQ(text("minorLength"), "5");
    EXPECT_EQ(text("titleText"), "Cp");
    EXPECT_EQ(text("yFormat"), "%6.3e");
    EXPECT_EQ(control<QComboBox>("gridType")->currentText(), "DASH");
    EXPECT_EQ(text("fontItem"), "Title");
    // A face the system may lack shows as the family drawn in its place.
    const QString verdana = QFontInfo(QFont("Verdana")).family().section(" [", 0, 0);
    EXPECT_EQ(text("fontFace"), verdana);
    EXPECT_EQ(text("fontHeight"), "20");
    // Stops the test here if no face is selected, since the next line uses the item.
    ASSERT_NE(control<QListWidget>("fontFaces")->currentItem(), nullptr);
    EXPECT_EQ(control<QListWidget>("fontFaces")->currentItem()->text(), verdana);
    QListWidget* profiles = control<QListWidget>("profileList");
    ASSERT_EQ(profiles->count(), 3);
    EXPECT_EQ(profiles->item(0)->text(), "H2");
    EXPECT_EQ(profiles->item(1)->text(), "unnamed profile 1");
    EXPECT_EQ(profiles->item(2)->text(), "unnamed profile 2");
    EXPECT_EQ(text("profileWidth"), "3");
    EXPECT_EQ(control<QComboBox>("profileType")->currentText(), "DOT");
}

TEST_F(PropertySheetTest, LogarithmicModeReachesTheChart) {
    addProfile("H2", {1, 1000}, {1, 10});
    // The sheet opens on the Mode page, so this page counts as opened without a call to
    // openPage().
    open();
    control<QRadioButton>("xLog")->click();
    ASSERT_TRUE(m_sheet->applyPages());
    std::int32_t mode = 0;
    m_chart->GetAxisMode(GRAPHER_AXIS_X, &mode);
    EXPECT_EQ(mode, GRAPHER_LOGARITHMIC);
    m_chart->GetAxisMode(GRAPHER_AXIS_Y, &mode);
    EXPECT_EQ(mode, GRAPHER_LINEAR);
}

TEST_F(PropertySheetTest, LogarithmicModeIsRefusedForANegativeRange) {
    addProfile("H2", {-5, 10}, {1, 10});
    open();
    control<QRadioButton>("xLog")->click();
    // This is no input error: the pages apply and true is returned, but the chart stays linear
    // because its data starts at -5, and the radio button goes back to match it.
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_FALSE(graph().xAxis().logarithmic);
    EXPECT_TRUE(control<QRadioButton>("xLinear")->isChecked());
}

TEST_F(PropertySheetTest, OnlyOpenedPagesApply) {
    open();
    type("xMajorCount", "9");
    ASSERT_TRUE(m_sheet->applyPages());
    // The page was never shown, so the typed 9 is ignored and the chart keeps its 4. Opening the
    // tab first is what makes the same input count below.
    EXPECT_EQ(graph().xAxis().majorCount, 4);
    openPage(Tuning);
    type("xMajorCount", "9");
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().xAxis().majorCount, 9);
}

TEST_F(PropertySheetTest, TickEdgeCases) {
    open();
    openPage(Tuning);
    // A count of 0 is taken as switching the minor ticks off: the flag is cleared, and after
    // applying the sheet unticks the box and locks the edit.
    type("yMinorCount", "0");
    type("majorLength", "0");
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().yAxis().minorTicks, 0);
    EXPECT_FALSE(control<QCheckBox>("yMinorTicks")->isChecked());
    EXPECT_FALSE(control<QLineEdit>("yMinorCount")->isEnabled());
    // A length of 0 hides the major ticks and keeps the length for later.
    EXPECT_EQ(graph().xAxis().majorTicks, 0);
    EXPECT_EQ(graph().yAxis().majorTicks, 0);
    EXPECT_EQ(graph().xAxis().majorLength, 8);
    EXPECT_EQ(text("majorLength"), "8");
}

TEST_F(PropertySheetTest, TraceSelectionStartsVertical) {
    open();
    control<QRadioButton>("traceSelection")->click();
    EXPECT_TRUE(control<QRadioButton>("vertTrace")->isChecked());
    // The flash settings give way to the trace settings. isVisibleTo() asks about hiding within
    // the sheet, whatever the state of the window itself.
    EXPECT_FALSE(control<QLineEdit>("flashTime")->isVisibleTo(m_sheet.get()));
    type("markerWidth", "3");
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().selection().state().mode, SM_VERTICAL);
    EXPECT_EQ(graph().markerLine().width(), 3);
}

TEST_F(PropertySheetTest, AppearanceAndFontsApply) {
    open();
    openPage(Appearance);
    type("xFormat", "%.2f");
    type("yFormat", "%6.2e");
    type("titleText", "");
    type("xLabel", "T, K");
    control<QCheckBox>("legend")->click();
    type("sampleLength", "20");
    openPage(Fonts);
    QListWidget* faces = control<QListWidget>("fontFaces");
    QListWidget* heights = control<QListWidget>("fontHeights");
    QListWidgetItem* face = faces->item(faces->count() - 1);
    // visualItemRect() gives a place within the viewport, so an item further down the list must be
    // scrolled into view before a click can hit it.
    faces->scrollToItem(face);
    QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualItemRect(face).center());
    // Row 8 of the height list is the height 20 expected below. Both clicks change the title's
    // font, the item the page starts with.
    QTest::mouseClick(heights->viewport(), Qt::LeftButton, {},
                      heights->visualItemRect(heights->item(8)).center());
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().xAxis().format, "%.2f");
    EXPECT_EQ(graph().yAxis().format, "%6.2e");
    EXPECT_EQ(graph().title().visible, 0);  // an empty title hides it
    EXPECT_EQ(graph().xLabel().text, "T, K");
    // Typing a text for the axis title is enough to show it; no separate box is clicked.
    EXPECT_EQ(graph().xLabel().visible, 1);
    EXPECT_EQ(graph().legend().visible, 1);
    EXPECT_EQ(graph().legend().sampleLength, 20);
    EXPECT_EQ(graph().title().font.face(), face->text().toStdString());
    EXPECT_EQ(graph().title().font.height(), 20);
}

// The face list offers the families of this system, each one a properties file can keep; a
// stored face is kept as it is until the user picks another, whatever family stands in for it.
TEST_F(PropertySheetTest, FontsPageOffersTheSystemsFamilies) {
    graph().title().font.setFace("No Such Face");
    // Taken after the unknown face is set, so the comparison at the end covers that name too.
    const std::string before = properties();
    open();
    openPage(Fonts);
    QListWidget* faces = control<QListWidget>("fontFaces");
    QStringList listed;
    for (int i = 0; i < faces->count(); ++i) listed << faces->item(i)->text();
    QStringList expected;
    // Builds the expected list on its own from Qt's families. Once the foundry is cut off, "Name
    // [A]" and "Name [B]" are the same family, so repeats are skipped; private families are left
    // out.
    for (QString family : QFontDatabase::families()) {
        family = family.section(QStringLiteral(" ["), 0, 0);
        if (!QFontDatabase::isPrivateFamily(family) && !expected.contains(family))
            expected << family;
    }
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(listed, expected);
    const QString drawn = QFontInfo(QFont("No Such Face")).family().section(" [", 0, 0);
    EXPECT_EQ(text("fontFace"), drawn);
    ASSERT_NE(faces->currentItem(), nullptr);
    EXPECT_EQ(faces->currentItem()->text(), drawn);
    // Another item and back, then apply: nothing was picked, nothing changes.
    QListWidget* items = control<QListWidget>("fontItems");
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->item(4)).center());
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                      items->visualItemRect(items->item(0)).center());
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().title().font.face(), "No Such Face");
    EXPECT_EQ(properties(), before);
}

TEST_F(PropertySheetTest, ProfilesApplyTheirLines) {
    const std::int32_t first = addProfile("H2", {300, 1000}, {28, 32});
    const std::int32_t second = addProfile("O2", {300, 1000}, {20, 22});
    open();
    openPage(Profiles);
    // Belongs to the first profile, which is current when the page opens. Changing the row below
    // must not lose it, as the width check on the first profile proves.
    type("profileWidth", "4");
    QListWidget* list = control<QListWidget>("profileList");
    list->setCurrentRow(1);
    QComboBox* types = control<QComboBox>("profileType");
    // The list of types starts at index 0 and the constants at 1, hence the - 1. setCurrentIndex()
    // does not emit activated(), which Qt reserves for a choice by the user, so the signal is sent
    // by hand.
    types->setCurrentIndex(LT_CUSTOM - 1);
    types->activated(LT_CUSTOM - 1);
    type("profilePattern", "10 5 2 5");
    control<QCheckBox>("profileVisible")->click();
    ASSERT_TRUE(m_sheet->applyPages());
    EXPECT_EQ(graph().findProfile(first).line().width(), 4);
    EXPECT_EQ(graph().findProfile(second).line().type(), LT_CUSTOM);
    EXPECT_EQ(graph().findProfile(second).line().pattern(), "10 5 2 5");
    EXPECT_FALSE(graph().findProfile(second).shown());
}

// The unnamed profiles in the group of a named one are pieces of that curve (its dashed
// continuations in the viewer): not listed, they take its colour and visibility. An unnamed
// profile of its own is listed.
TEST_F(PropertySheetTest, PiecesOfACurveFollowIt) {
    const std::int32_t curve = addProfile("H2O(L)", {300, 600}, {70, 80}, 0x0000FF);
    const std::int32_t piece = addProfile("", {100, 300}, {60, 70}, 0x0000FF);
    const std::int32_t alone = addProfile("", {100, 600}, {10, 20}, 0x00FF00);
    std::int32_t group = 0;
    m_chart->CreateGroup(&group);
    m_chart->AddProfileToGroup(curve, group);
    m_chart->AddProfileToGroup(piece, group);
    // Gives the piece a width, type and pattern of its own, so that the last checks can tell them
    // from the curve's.
    m_chart->SetProfileTemplate(piece, 1, 0x0000FF, LT_CUSTOM, "7 5");
    open();
    openPage(Profiles);
    QListWidget* list = control<QListWidget>("profileList");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "H2O(L)");
    // The third profile added is still number 1, so the number is not its key.
    EXPECT_EQ(list->item(1)->text(), "unnamed profile 1");

    ColorButton* color = control<ColorButton>("profileColor");
    // Picks an entry of the colour menu as a user would. The colour is then read from the button,
    // so the test does not depend on what the palette holds.
    color->menu()->actions().at(3)->trigger();
    const std::uint32_t picked = color->color();
    // Were the picked colour the old one, the checks below would pass without any change.
    ASSERT_NE(picked, 0x0000FFu);
    control<QCheckBox>("profileVisible")->click();
    ASSERT_TRUE(m_sheet->applyPages());
    for (const std::int32_t key : {curve, piece}) {
        EXPECT_EQ(graph().findProfile(key).line().color(), picked) << key;
        EXPECT_FALSE(graph().findProfile(key).shown()) << key;
    }
    // The piece keeps its own line.
    EXPECT_EQ(graph().findProfile(piece).line().type(), LT_CUSTOM);
    EXPECT_EQ(graph().findProfile(piece).line().width(), 1);
    EXPECT_EQ(graph().findProfile(alone).line().color(), 0x00FF00u);
    EXPECT_TRUE(graph().findProfile(alone).shown());
}

// One refused input: the tab it is on, the edit, the text typed and the field whose message label
// must appear. The label's name is the field's name plus "Message", as in "xMaxMessage".
struct BadValue {
    Page page;
    const char* field;
    const char* value;
    const char* messageField;
};

TEST_F(PropertySheetTest, BadValuesAreRefusedAndNothingApplies) {
    addProfile("H2", {300, 1000}, {28, 32});
    const BadValue cases[] = {
        {Mode, "xMax", "1", "xMax"},             // minimum 5 >= maximum 1
        {Mode, "xMax", "5", "xMax"},             // minimum = maximum
        {Mode, "xMin", "ten", "xMin"},           // not a number
        {Mode, "xMin", "0", "xMin"},             // logarithmic with an end of 0
        {Mode, "flashTime", "50", "flashTime"},  // below the shortest blink
        {Tuning, "xMajorCount", "150", "xMajorCount"},
        {Tuning, "minorLength", "-3", "minorLength"},
        {Appearance, "xFormat", "%d", "xFormat"},
        {Appearance, "yFormat", "%f %f", "yFormat"},
        {Appearance, "xFormat", "abc", "xFormat"},
        {Profiles, "profileWidth", "0", "profileWidth"},
        {Profiles, "profileWidth", "99", "profileWidth"},
    };
    for (const BadValue& bad : cases) {
        SCOPED_TRACE(bad.value);
        // Nothing from an earlier round may have been applied, so each round starts from the same
        // chart with a new sheet.
        const std::string before = properties();
        open();
        openPage(Tuning);  // a good page that applies too, unless something is refused
        type("xMajorCount", "7");
        openPage(bad.page);
        if (bad.page == Mode) {
            // Takes the X axis off autoscale, which unlocks the range edits. The minimum of 5 is
            // then the value the xMax rows are measured against.
            control<QCheckBox>("xAutoscale")->click();
            type("xMin", "5");
            // Only this row needs the logarithmic mode, since it is what rules out an end of 0.
            if (std::string(bad.field) == "xMin" && std::string(bad.value) == "0")
                control<QRadioButton>("xLog")->click();
        }
        type(bad.field, QString::fromLatin1(bad.value));
        EXPECT_FALSE(m_sheet->applyPages());
        QLabel* message = control<QLabel>((std::string(bad.messageField) + "Message").c_str());
        EXPECT_TRUE(message->isVisibleTo(m_sheet.get()));
        EXPECT_FALSE(message->text().isEmpty());
        EXPECT_EQ(m_sheet->tabs().currentIndex(), bad.page);
        // Also proves that the 7 typed on the Tuning page was held back: one refused page stops
        // all of them.
        EXPECT_EQ(properties(), before);
        // The width is checked on the profile itself, because the default properties content has
        // no field for profile lines.
        EXPECT_EQ(graph().findProfile(1).line().width(), 2);
        // OK refuses the same way and keeps the sheet open.
        m_sheet->accept();
        // Rejected is also the result a dialog has before it is finished, so this shows that
        // accept() did not go through.
        EXPECT_EQ(m_sheet->result(), QDialog::Rejected);
        EXPECT_EQ(properties(), before);
    }
}

TEST_F(PropertySheetTest, OkAppliesAndCancelChangesNothing) {
    const std::string before = properties();
    // Stands in for the modal loop: it gets the sheet that RunPropertiesDialog() made, and what it
    // returns decides between S_OK and S_FALSE.
    CGraphPropSheet::setRunner([](CGraphPropSheet& sheet) {
        sheet.findChild<QLineEdit*>("flashTime")->setText("900");
        sheet.findChild<QRadioButton*>("yLog")->setChecked(true);
        sheet.reject();
        return sheet.result();
    });
    EXPECT_EQ(m_chart->RunPropertiesDialog(), S_FALSE);
    EXPECT_EQ(properties(), before);
    // The flash time is not among the values of the default content, so comparing properties alone
    // would not notice a change to it.
    EXPECT_EQ(graph().selection().state().showTime, 700);

    CGraphPropSheet::setRunner([](CGraphPropSheet& sheet) {
        sheet.findChild<QLineEdit*>("flashTime")->setText("900");
        sheet.accept();
        return sheet.result();
    });
    EXPECT_EQ(m_chart->RunPropertiesDialog(), S_OK);
    EXPECT_EQ(graph().selection().state().showTime, 900);
}

TEST_F(PropertySheetTest, SaveThenLoadInAFreshChartGivesTheSameFile) {
    QTemporaryDir folder;
    const QString saved = folder.filePath("saved.ini");
    open();
    control<QCheckBox>("xAutoscale")->click();
    type("xMin", "10");
    type("xMax", "2000");
    control<QRadioButton>("xLog")->click();
    openPage(Appearance);
    type("yFormat", "%8.4g");
    ASSERT_TRUE(m_sheet->applyPages());
    // Replaces the file dialog. The bool tells saving from loading, and the returned path is used
    // as if the user had picked it.
    m_sheet->setFileChooser([&](QWidget*, bool save, const QString& filter) {
        EXPECT_TRUE(save);
        EXPECT_EQ(filter, "Graph configuration files (*.ini)");
        return saved;
    });
    m_sheet->saveProperties();
    ASSERT_TRUE(QFile::exists(saved));

    // Declared before the chart that is initialised with its window id, so it outlives that chart.
    QWidget host;
    host.resize(600, 400);
    IGrapher* fresh = CurvexCreateGrapher();
    ASSERT_EQ(fresh->Init(host.winId()), S_OK);
    ASSERT_EQ(fresh->Run(), S_OK);
    {
        Graph& other = static_cast<Grapher*>(fresh)->graph();
        CGraphPropSheet sheet(other, &host);
        sheet.show();
        sheet.setFileChooser([&](QWidget*, bool save, const QString&) {
            EXPECT_FALSE(save);
            return saved;
        });
        sheet.loadProperties();
        // Loading also refreshes the controls: the 10 typed in the first sheet comes back from the
        // file with three decimals.
        EXPECT_EQ(sheet.findChild<QLineEdit*>("xMin")->text(), "10.000");
        EXPECT_TRUE(sheet.findChild<QRadioButton*>("xLog")->isChecked());
    }
    const QString again = folder.filePath("again.ini");
    // encodeName() gives the path in the file system's encoding. Its temporary lasts until the
    // call returns, which is as long as the pointer is needed here.
    ASSERT_EQ(fresh->SaveProperties(QFile::encodeName(again).constData()), S_OK);
    fresh->Shutdown();
    QFile a(saved);
    QFile b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes mean that the typed range, the logarithmic mode and the Y format all went
    // through the file and the second chart unchanged.
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_TRUE(messages().empty());
}

TEST_F(PropertySheetTest, FailedLoadIsShownAndKeepsTheChart) {
    const std::string before = properties();
    open();
    m_sheet->setFileChooser([](QWidget*, bool, const QString&) { return "/no/such/file.ini"; });
    m_sheet->loadProperties();
    ASSERT_EQ(messages().size(), 1u);
    // From the sheet the message box is titled "Graph", while failures of the interface calls are
    // titled "Grapher".
    EXPECT_EQ(messages()[0], (ShownMessage{"Graph", "Graph: failed to load properties!"}));
    EXPECT_EQ(properties(), before);
    // An empty path stands for a cancelled dialog: nothing is loaded and no second message
    // appears.
    m_sheet->setFileChooser([](QWidget*, bool, const QString&) { return QString(); });
    m_sheet->loadProperties();  // cancelled
    EXPECT_EQ(messages().size(), 1u);
}

}  // namespace
