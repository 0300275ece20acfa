// The filter options dialog, shown without a modal loop and driven as a person would.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

#include "FakeDialogs.h"
#include "species/ElementTable.h"
#include "ui/FilterDlg.h"

namespace {

// Each test opens the dialog on a filter, works its controls, and reads back the filter and the
// messages that the fake dialogs recorded.
class FilterDialog : public ::testing::Test {
protected:
    // May be called again within a test: the new dialog replaces the old one, which is destroyed,
    // so references to the old one's controls must not be kept. show() returns at once, where
    // exec() would block the test.
    void Open(const SpeciesFilter& filter = SpeciesFilter()) {
        m_dialog = std::make_unique<CFilterDlg>(filter, m_dialogs);
        m_dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void Add(const QString& symbol, const QString& relation, const QString& count) {
        m_dialog->ElementBox().setCurrentText(symbol);
        m_dialog->RelationBox().setCurrentText(relation);
        // The field starts at "1", so typing "2" without clearing it would give "12".
        m_dialog->CountEdit().clear();
        // Typed key by key, so the field's restriction to digits applies, which setText would
        // bypass. Whether a row results is left to the caller to check.
        QTest::keyClicks(&m_dialog->CountEdit(), count);
        QTest::mouseClick(&m_dialog->AddButton(), Qt::LeftButton);
    }
    // One string for each row, in list order, such as "C Equal 2".
    QStringList Rows() const {
        QStringList rows;
        const QTableWidget& list = m_dialog->Conditions();
        for (int row = 0; row < list.rowCount(); ++row)
            rows << list.item(row, 0)->text() + " " + list.item(row, 1)->text() + " " +
                        list.item(row, 2)->text();
        return rows;
    }

    // Declared before the dialog that uses it, so it is destroyed after it.
    FakeDialogs m_dialogs;
    std::unique_ptr<CFilterDlg> m_dialog;
};

TEST_F(FilterDialog, StartsOnTheFilterWithTheFirstElementEqualAndOne) {
    Open();
    EXPECT_EQ(m_dialog->windowTitle(), "Filter Options");
    EXPECT_FALSE(m_dialog->ChargeEnable().isChecked());
    EXPECT_EQ(m_dialog->ChargeRelation().currentText(), "Equal");
    EXPECT_EQ(m_dialog->ChargeValue().currentText(), "0");
    EXPECT_EQ(m_dialog->Phase().currentText(), "Gas");
    EXPECT_EQ(m_dialog->ElementBox().count(), static_cast<int>(ElementTable::Instance().Size()));
    EXPECT_EQ(m_dialog->ElementBox().currentIndex(), 0);
    EXPECT_EQ(m_dialog->RelationBox().currentText(), "Equal");
    EXPECT_EQ(m_dialog->CountEdit().text(), "1");
    EXPECT_EQ(m_dialog->Conditions().rowCount(), 0);
    // The grid is drawn only while the list has rows; later tests see it appear with the first row
    // and go with the last.
    EXPECT_FALSE(m_dialog->Conditions().showGrid());
    const QHeaderView& header = *m_dialog->Conditions().horizontalHeader();
    EXPECT_EQ(m_dialog->Conditions().horizontalHeaderItem(1)->text(), "Condition");
    // A quarter, a half and a quarter of the list's width.
    const int width = m_dialog->Conditions().viewport()->width();
    // Integer division, less one pixel for each column: a width of 400 gives 99, 199 and 99. The
    // sum always stays at least 3 below the width, so the columns fit.
    EXPECT_EQ(header.sectionSize(0), width / 4 - 1);
    EXPECT_EQ(header.sectionSize(1), width / 2 - 1);
    EXPECT_EQ(header.sectionSize(2), width / 4 - 1);
    for (QPushButton* button : {&m_dialog->AddButton(), &m_dialog->RemoveButton(),
                                &m_dialog->OkButton(), &m_dialog->CancelButton()})
        EXPECT_FALSE(button->icon().isNull()) << button->text().toStdString();
}

TEST_F(FilterDialog, AddsEachElementOnceAndRefusesCountsOutsideOneToTwenty) {
    Open();
    Add("C", "Equal", "2");
    EXPECT_TRUE(m_dialog->Conditions().showGrid());
    // 20 is the upper limit and is still accepted.
    Add("H", "Equal or Greater", "20");
    // The element alone decides what counts as a duplicate: relation and count differ here, yet no
    // row is added or changed, and no message appears.
    Add("C", "Equal or Greater", "5");  // C is listed already
    EXPECT_EQ(Rows(), QStringList({"C Equal 2", "H Equal or Greater 20"}));
    EXPECT_TRUE(m_dialogs.shown.isEmpty());

    struct Case {
        const char* count;
        const char* message;
    };
    // 0 and 21 are integers just outside the range; an empty field is no integer and has its own
    // message. FakeDialogs puts the caption "Morvane" before each text.
    for (const Case& c : {Case{"0", "Morvane: Please enter an integer between 1 and 20."},
                          Case{"21", "Morvane: Please enter an integer between 1 and 20."},
                          Case{"", "Morvane: Please enter an integer."}}) {
        // The fake keeps adding to this list, so it is emptied to leave just the message of this
        // case.
        m_dialogs.shown.clear();
        // O is not listed yet, so a refusal can only come from the count.
        Add("O", "Equal", c.count);
        EXPECT_EQ(m_dialogs.shown, QStringList(c.message)) << c.count;
        EXPECT_EQ(Rows().size(), 2) << c.count;
    }
    // The keyboard gives digits only; text put there otherwise is refused all the same.
    m_dialog->CountEdit().clear();
    QTest::keyClicks(&m_dialog->CountEdit(), "x7");
    EXPECT_EQ(m_dialog->CountEdit().text(), "7");
    m_dialog->CountEdit().setText("seven");
    m_dialogs.shown.clear();
    QTest::mouseClick(&m_dialog->AddButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.shown, QStringList("Morvane: Please enter an integer."));
    EXPECT_EQ(Rows().size(), 2);
}

TEST_F(FilterDialog, RemoveSelectsTheRowBeforeAndHidesTheGridWhenEmpty) {
    Open();
    Add("C", "Equal", "1");
    Add("H", "Equal", "4");
    Add("O", "Equal", "2");
    QTest::mouseClick(&m_dialog->RemoveButton(), Qt::LeftButton);  // nothing selected
    EXPECT_EQ(Rows().size(), 3);
    m_dialog->Conditions().selectRow(2);
    QTest::mouseClick(&m_dialog->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList({"C Equal 1", "H Equal 4"}));
    // Removing row 2 makes the row before it current, so repeated clicks work up the list.
    EXPECT_EQ(m_dialog->Conditions().currentRow(), 1);
    m_dialog->Conditions().selectRow(0);
    QTest::mouseClick(&m_dialog->RemoveButton(), Qt::LeftButton);
    EXPECT_EQ(Rows(), QStringList({"H Equal 4"}));
    // Row 0 has no row before it, so the row that moves up into its place becomes current.
    EXPECT_EQ(m_dialog->Conditions().currentRow(), 0);
    // Needs no new selection, because H became current after the last removal.
    QTest::mouseClick(&m_dialog->RemoveButton(), Qt::LeftButton);
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_FALSE(m_dialog->Conditions().showGrid());
}

TEST_F(FilterDialog, OkStoresEverythingInRowOrderAndReopeningShowsIt) {
    Open();
    m_dialog->ChargeEnable().setChecked(true);
    m_dialog->ChargeRelation().setCurrentText("Greater");
    m_dialog->ChargeValue().setCurrentText("-2");
    m_dialog->PhaseEnable().setChecked(true);
    m_dialog->Phase().setCurrentText("Condensed (liquid & solid)");
    m_dialog->CompositionEnable().setChecked(true);
    m_dialog->ExactMatch().setChecked(true);
    // O goes in before C on purpose: the stored conditions must keep this order, not that of the
    // element table or the alphabet.
    Add("O", "Equal or Greater", "2");
    Add("C", "Equal", "1");
    QTest::mouseClick(&m_dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    // A copy, because the second Open below destroys the dialog it came from.
    const SpeciesFilter stored = m_dialog->Filter();
    EXPECT_TRUE(stored.chargeOn);
    EXPECT_EQ(stored.chargeRelation, CHARGE_GREATER);
    EXPECT_EQ(stored.chargeValue, -2);
    EXPECT_TRUE(stored.phaseOn);
    EXPECT_EQ(stored.phaseValue, kFilterPhaseCondensed);
    EXPECT_TRUE(stored.compositionOn);
    EXPECT_TRUE(stored.exactMatch);
    EXPECT_FALSE(stored.onlyIncludedElements);
    ASSERT_EQ(stored.elementConditions.size(), 2u);
    EXPECT_EQ(stored.elementConditions[0].element, FindElement("O"));
    EXPECT_EQ(stored.elementConditions[0].relation, ELEMENT_EQUAL_OR_GREATER);
    EXPECT_EQ(stored.elementConditions[0].count, 2);
    EXPECT_EQ(stored.elementConditions[1].element, FindElement("C"));
    EXPECT_EQ(stored.elementConditions[1].relation, ELEMENT_EQUAL);

    // A second dialog built from the stored filter has to show the same settings, which checks the
    // way from filter to controls as well.
    Open(stored);
    EXPECT_TRUE(m_dialog->ChargeEnable().isChecked());
    EXPECT_EQ(m_dialog->ChargeRelation().currentText(), "Greater");
    EXPECT_EQ(m_dialog->ChargeValue().currentText(), "-2");
    EXPECT_TRUE(m_dialog->PhaseEnable().isChecked());
    EXPECT_EQ(m_dialog->Phase().currentText(), "Condensed (liquid & solid)");
    EXPECT_TRUE(m_dialog->CompositionEnable().isChecked());
    EXPECT_TRUE(m_dialog->ExactMatch().isChecked());
    EXPECT_FALSE(m_dialog->OnlyIncluded().isChecked());
    EXPECT_EQ(Rows(), QStringList({"O Equal or Greater 2", "C Equal 1"}));
    EXPECT_TRUE(m_dialog->Conditions().showGrid());
    // The entry fields start from their defaults again and do not take over the last condition.
    EXPECT_EQ(m_dialog->RelationBox().currentText(), "Equal");
    EXPECT_EQ(m_dialog->CountEdit().text(), "1");
}

TEST_F(FilterDialog, CancelAndARefusedOkChangeNothing) {
    SpeciesFilter filter;
    filter.AddCondition({FindElement("N"), ELEMENT_EQUAL, 2});
    Open(filter);
    m_dialog->PhaseEnable().setChecked(true);
    Add("C", "Equal", "1");
    // OK also checks the count field, even though nothing is being added: 21 is out of range, so
    // the click brings the message and the dialog stays open.
    m_dialog->CountEdit().setText("21");
    QTest::mouseClick(&m_dialog->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialogs.shown, QStringList("Morvane: Please enter an integer between 1 and 20."));
    EXPECT_TRUE(m_dialog->isVisible());
    // The box is ticked, but Filter() still gives the filter passed in, since the refused OK
    // stored nothing.
    EXPECT_FALSE(m_dialog->Filter().phaseOn);
    QTest::mouseClick(&m_dialog->CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(m_dialog->Filter().phaseOn);
    // The row for C was listed in the dialog but never stored, so N alone remains.
    ASSERT_EQ(m_dialog->Filter().elementConditions.size(), 1u);
    EXPECT_EQ(m_dialog->Filter().elementConditions[0].element, FindElement("N"));
}

}  // namespace
