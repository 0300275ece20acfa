// Smaller behaviours of the main window and its document window, on the demonstration database.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEnterEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "SampleFrameTest.h"
#include "app/MorvaneDoc.h"
#include "plots/ReactionView.h"
#include "ui/ExportDlg.h"
#include "ui/FindCtrl.h"
#include "ui/SpecieListDelegate.h"
#include "ui/ValuesView.h"

namespace {

// Every test here starts with the sample database already open, so the bodies can use m_child,
// List() and the fake dialogs at once.
class FrameDetails : public SampleFrameTest {
protected:
    void SetUp() override {
        SampleFrameTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // OpenSamples would still run on a window that is not ready.
        if (HasFatalFailure()) return;
        OpenSamples();
    }
    // Gives the view's row numbers of the rows selected across all their columns. The order is the
    // selection model's and is not sorted, which does not matter to the tests below, as each
    // expects exactly one row.
    std::vector<int> SelectedRows() {
        std::vector<int> rows;
        for (const QModelIndex& index : List().selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }
};

// QIcon has no equality operator, so icons are compared by their pixels, drawn at one fixed size.
QImage Normal(const QIcon& icon) {
    return icon.pixmap(24, 24).toImage();
}

}  // namespace

// The find box as a person uses it: a click into the box, the name typed, Enter or the keypad's
// Enter. The box itself holds the focus and hands the keys to its edit; a search that finds
// nothing says so once, a name already in the history too.
TEST_F(FrameDetails, TypingANameAndEnterInTheFindBoxFindsIt) {
    m_frame->activateWindow();
    m_frame->UpdateCommands();
    CFindCtrl& box = m_frame->FindBox();
    ASSERT_TRUE(box.isEnabled());
    QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
    // The focus may sit on the combo box or on its edit; both count. A null focus widget fails
    // here, before any key is sent to it.
    QWidget* typed = QApplication::focusWidget();
    ASSERT_TRUE(typed == &box || typed == box.lineEdit());
    // Types into whatever widget has the focus, not into the box directly, so the caller must put
    // the focus in the box before each call. KeypadModifier picks Key_Enter, anything else
    // Key_Return.
    const auto find = [&](const char* name, Qt::KeyboardModifiers enter) {
        box.clearEditText();
        QTest::keyClicks(QApplication::focusWidget(), name);
        QTest::keyClick(QApplication::focusWidget(),
                        enter == Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return, enter);
        QApplication::processEvents();
    };
    for (Qt::KeyboardModifiers enter : {Qt::NoModifier, Qt::KeypadModifier}) {
        // Without this, the second pass could succeed on the row that the first one left selected.
        List().clearSelection();
        // Lower case on purpose: "h2o" has to find the row named "H2O".
        find("h2o", enter);
        EXPECT_EQ(SelectedRows(), std::vector<int>{RowNamed("H2O")});
        EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join('\n').toStdString();
        m_frame->activateWindow();
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
    }
    for (const char* name : {"NOPE1", "NOPE2", "nope1"}) {
        // The list of shown messages grows over the whole test, so each search is judged by the
        // difference: exactly one new message.
        const int before = static_cast<int>(m_dialogs.shown.size());
        find(name, Qt::NoModifier);
        ASSERT_EQ(m_dialogs.shown.size() - before, 1) << name;
        EXPECT_EQ(m_dialogs.shown.last(),
                  QString("Information: Specie \"%1\" was not found.").arg(name));
        m_frame->activateWindow();
        QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
    }
    // Five searches leave three history entries: "h2o" was entered twice but counts once, and
    // "nope1" shares the entry of "NOPE1", since case makes no difference.
    EXPECT_EQ(box.count(), 3);
}

// The right button opens the pop-up menu over the selection; it does not select the row.
TEST_F(FrameDetails, RightClickKeepsTheSelection) {
    Select("N2");
    const int n2 = RowNamed("N2");
    // visualRect gives viewport coordinates, which is why the mouse events below go to viewport()
    // and not to the list itself.
    const QPoint o2 = List().visualRect(List().Model().index(RowNamed("O2"), 1)).center();
    QTest::mousePress(List().viewport(), Qt::RightButton, Qt::NoModifier, o2);
    QTest::mouseRelease(List().viewport(), Qt::RightButton, Qt::NoModifier, o2);
    EXPECT_EQ(SelectedRows(), std::vector<int>{n2});
    // The document keeps a selection of its own beside the view's, and the right click must leave
    // both alone.
    ASSERT_EQ(m_child->Document().GetSelection().size(), 1u);
    // The left button still selects.
    QTest::mouseClick(List().viewport(), Qt::LeftButton, Qt::NoModifier, o2);
    EXPECT_EQ(SelectedRows(), std::vector<int>{RowNamed("O2")});
}

// The export dialog: its title, radio groups, full labels, the target label that follows the
// kind, the extension and example for separate files only, and a target it refuses with a
// note that says what to change.
TEST_F(FrameDetails, ExportDialogFollowsTheKindAndExplainsABadTarget) {
    ExportSettings settings;
    settings.target = QDir::tempPath().toStdString();
    // The dialog is never shown, so its children all report isVisible() as false. The checks below
    // use isHidden(), which tells whether a widget was hidden explicitly.
    CExportDlg dialog(settings);
    EXPECT_EQ(dialog.windowTitle(), "Export data");
    EXPECT_TRUE(dialog.findChildren<QComboBox*>().isEmpty());
    QStringList radios, checks, labels;
    for (auto* radio : dialog.findChildren<QRadioButton*>()) radios << radio->text();
    for (auto* check : dialog.findChildren<QCheckBox*>()) checks << check->text();
    // The comparison covers order and exact text, including the space at the end of "In
    // continuously file ".
    EXPECT_EQ(radios, (QStringList{"All", "Selected", "Filtered", "In separate files",
                                   "In continuously file ", "In multi column file"}));
    EXPECT_EQ(checks, (QStringList{"Enthalpy (H)", "Enthalpy as (H - H298)", "Entropy (S)",
                                   "Heat capacity (Cp)"}));
    // Looks a label up by its present text and gives null if none has it. A label whose text
    // changes must therefore be asked for by the new text, as with "SpeciesName.dat" below.
    auto label = [&dialog](const QString& text) -> QLabel* {
        for (auto* l : dialog.findChildren<QLabel*>())
            if (l->text() == text) return l;
        return nullptr;
    };
    ASSERT_NE(label("Target folder:"), nullptr);
    ASSERT_NE(label("Output files extension :"), nullptr);
    ASSERT_NE(label("Example:    SpeciesName.txt"), nullptr);
    QLineEdit* target = nullptr;
    QLineEdit* extension = nullptr;
    // The edits are told apart by their starting contents: the target set above and the default
    // extension "txt". This has to come before either text is changed.
    for (auto* edit : dialog.findChildren<QLineEdit*>()) {
        if (edit->text() == QDir::tempPath()) target = edit;
        if (edit->text() == "txt") extension = edit;
    }
    ASSERT_TRUE(target && extension);
    EXPECT_GE(target->minimumWidth(), 300);
    extension->setText("dat");
    ASSERT_NE(label("Example:    SpeciesName.dat"), nullptr);
    EXPECT_FALSE(extension->isHidden());

    for (auto* radio : dialog.findChildren<QRadioButton*>())
        if (radio->text() == "In multi column file") radio->click();
    ASSERT_NE(label("Target file:"), nullptr);
    EXPECT_TRUE(extension->isHidden());
    // A hidden label keeps its text, so the lookup still finds it and the pointer can be used.
    EXPECT_TRUE(label("Output files extension :")->isHidden());
    EXPECT_TRUE(label("Example:    SpeciesName.dat")->isHidden());

    dialog.accept();  // a folder where a file is wanted
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    const QLabel* problem = dialog.findChild<QLabel*>("targetProblem");
    ASSERT_NE(problem, nullptr);
    EXPECT_FALSE(problem->isHidden());
    EXPECT_TRUE(problem->text().contains("is a folder")) << problem->text().toStdString();
    EXPECT_TRUE(problem->text().contains("Target file:"));

    target->setText(QDir(QDir::tempPath()).filePath("export.txt"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The accepted settings must carry the kind clicked in the dialog, not the one it was opened
    // with.
    EXPECT_EQ(dialog.Result().kind, EXPORT_MULTI_COLUMN);
}

// Columns wide enough for their headers and common texts; a source path keeps its file name.
TEST_F(FrameDetails, ListAndValuesShowTheirTextsWhole) {
    const QFontMetrics body(List().font());
    const QFontMetrics head(List().horizontalHeader()->font());
    for (int c = 0; c < SpecieListModel::kColumns; ++c) {
        const QString header =
            List().Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // Strictly greater, because a column exactly as wide as its text would leave no room for
        // margins.
        EXPECT_GT(List().columnWidth(c), head.horizontalAdvance(header)) << c;
    }
    EXPECT_GT(List().columnWidth(0), body.horizontalAdvance("C8H18,isooctane"));
    EXPECT_GT(List().columnWidth(2), body.horizontalAdvance("20000.00"));
    EXPECT_GT(List().columnWidth(4), body.horizontalAdvance("Condensed"));
    const QString path = "/home/someone/databases/thermochemistry/collected/nasa_cea_thermo.inp";
    // Half the width of the full path forces a cut. The last column is the one with the source
    // path, and the cut text must keep both the start and the file name.
    const QString fitted = SpecieListDelegate::FittedText(path, SpecieListModel::kColumns - 1, body,
                                                          body.horizontalAdvance(path) / 2);
    EXPECT_TRUE(fitted.endsWith("thermo.inp")) << fitted.toStdString();
    EXPECT_TRUE(fitted.startsWith("/home")) << fitted.toStdString();

    CValuesView& values = m_child->Values();
    const QFontMetrics valuesHead(values.header()->font());
    for (int c = 0; c < values.model()->columnCount(); ++c)
        EXPECT_GT(
            values.header()->sectionSize(c),
            valuesHead.horizontalAdvance(values.model()->headerData(c, Qt::Horizontal).toString()))
            << c;
    // Grid lines: the boundary between two cells of a row is drawn.
    Select("N2");
    m_child->Tabs().setCurrentWidget(&values);
    // One selected species gives one row of values; without it the index below would be invalid
    // and its rectangle empty.
    ASSERT_EQ(values.RowCount(), 1);
    const QRect first = values.visualRect(values.model()->index(0, 0));
    const QRect row(0, first.top(), values.viewport()->width(), first.height());
    const QImage shot = values.viewport()->grab().toImage();
    // The last pixel of column 0: if column 1 began at x = 120, this would be 119. In the same way
    // row.bottom() is the last pixel line inside the row.
    const int boundary = values.header()->sectionViewportPosition(1) - 1;
    const QColor base = values.palette().color(QPalette::Base);
    EXPECT_NE(shot.pixelColor(boundary, row.center().y()), base);
    EXPECT_NE(shot.pixelColor(row.center().x(), row.bottom()), base);
}

// Toolbar icons are the desktop's standard ones (the program's own where the desktop has none),
// they look disabled when disabled, and their status tip goes when the pointer leaves.
TEST_F(FrameDetails, ToolbarIconsAreStandardAndTheirTipsGo) {
    const std::pair<const char*, const char*> icons[] = {
        {"new", "document-new"},    {"open", "document-open"}, {"saveAs", "document-save-as"},
        {"reload", "view-refresh"}, {"cut", "edit-cut"},       {"copy", "edit-copy"},
        {"paste", "edit-paste"},    {"delete", "edit-delete"}};
    for (const auto& [action, name] : icons) {
        const QIcon icon = m_frame->Action(action).icon();
        // The expected icon is resolved with the same theme lookup and fallback, so the test holds
        // on desktops with and without an icon theme.
        const QIcon expected = QIcon::fromTheme(name, QIcon(QString(":/icons/%1.svg").arg(name)));
        // Two null icons would give equal null images, and the comparison below would pass without
        // proving anything.
        ASSERT_FALSE(expected.isNull()) << name;
        EXPECT_EQ(Normal(icon), Normal(expected)) << action;
        EXPECT_NE(icon.pixmap(24, 24, QIcon::Disabled).toImage(), Normal(icon)) << action;
    }
    auto* bar = m_frame->findChild<QToolBar*>("Standard");
    ASSERT_NE(bar, nullptr);
    QWidget* cut = bar->widgetForAction(&m_frame->Action("cut"));
    ASSERT_NE(cut, nullptr);
    // Sent straight to the button, so the result does not depend on where the real pointer is.
    // sendEvent returns after delivery, so the status bar can be read at once.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), cut->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(cut, &enter);
    EXPECT_EQ(m_frame->statusBar()->currentMessage(), m_frame->Action("cut").statusTip());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cut, &leave);
    EXPECT_TRUE(m_frame->statusBar()->currentMessage().isEmpty());
}

// Ctrl+F4 closes the document window; About shows the program's icon.
TEST_F(FrameDetails, CtrlF4ClosesTheWindowAndAboutShowsTheProgramIcon) {
    m_frame->Action("about").trigger();
    ASSERT_FALSE(m_dialogs.icons.isEmpty());
    EXPECT_EQ(m_dialogs.icons.last(), IUserDialogs::Program);
    // Maximized, as every document window opens, and tiled.
    ASSERT_TRUE(m_frame->OpenFile(MORVANE_SAMPLES_DIR "/demo.dat"));
    ASSERT_EQ(m_frame->Children().size(), 2);
    // OpenFile returns while the document is still loading; waiting lets the load end before
    // windows are arranged and closed.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return !m_frame->ActiveChild()->Document().IsLoading(); }, 10000));
    m_frame->Action("tile").trigger();
    QApplication::setActiveWindow(m_frame.get());
    // left is the number of windows expected after the key press: 1, then 0. The active child is
    // fetched anew each time because the previous one has been closed.
    for (int left = 1; left >= 0; --left) {
        CChildFrame* child = m_frame->ActiveChild();
        ASSERT_NE(child, nullptr);
        child->SpeciesList().setFocus();
        // The key goes to the species list, so the shortcut has to work while the list has the
        // focus.
        QTest::keyClick(&child->SpeciesList(), Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(
            QTest::qWaitFor([this, left] { return m_frame->Children().size() == left; }, 10000));
    }
}

// A refused From or Step shows its message without moving the form or making it scroll.
TEST_F(FrameDetails, RefusedRangeLeavesTheReactionFormInPlace) {
    m_child->Tabs().setCurrentIndex(CChildFrame::TAB_REACTIONS);
    // Lets the newly shown page finish its layout before any position is measured.
    QApplication::processEvents();
    CReactionView& form = m_child->Reactions();
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    for (auto* edit : form.findChildren<QLineEdit*>()) {
        if (edit->text() == "300") from = edit;
        if (edit->text() == "5000") to = edit;
    }
    ASSERT_TRUE(from && to);
    auto* area = qobject_cast<QScrollArea*>(m_child->Tabs().currentWidget());
    ASSERT_NE(area, nullptr);
    // Where every part of the form stands, in the form's own coordinates.
    auto layout = [&form] {
        std::vector<std::string> places;
        for (QWidget* part : form.findChildren<QWidget*>()) {
            if (!part->isVisible()) continue;
            const QPoint at = part->mapTo(&form, QPoint(0, 0));
            places.push_back(QString("%1 at %2,%3 size %4x%5")
                                 .arg(part->metaObject()->className())
                                 .arg(at.x())
                                 .arg(at.y())
                                 .arg(part->width())
                                 .arg(part->height())
                                 .toStdString());
        }
        return places;
    };
    const std::vector<std::string> before = layout();
    const QSize size = form.size();
    // The vertical bar may already be needed at this window size, so its state is remembered and
    // compared. The horizontal one must stay away altogether.
    const bool scrolled = area->verticalScrollBar()->isVisible();
    // Two ways to be refused: a number below the range and a text that is no number.
    for (const char* refused : {"-1", "x"}) {
        from->setText(refused);
        // setText does not emit the signals of a user's edit, so the form is told to check its
        // fields directly.
        form.UpdateDependences();
        QApplication::processEvents();
        SCOPED_TRACE(refused);
        EXPECT_EQ(form.size(), size);
        EXPECT_EQ(layout(), before);
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), scrolled);
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    }
}
