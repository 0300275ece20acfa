#pragma once

#include <QDialog>

#include "app/SpeciesFilter.h"

class IUserDialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

/// @brief "Filter Options": the charge, phase and composition parts of a species list's filter.
///
/// OK stores the controls in the filter, the element conditions in row order; Cancel changes
/// nothing. A count outside 1 to 20 is refused with a message and the dialog stays open.
class CFilterDlg : public QDialog {
    Q_OBJECT

public:
    /// @brief Shows @p filter; messages go through @p dialogs.
    CFilterDlg(const SpeciesFilter& filter, IUserDialogs& dialogs, QWidget* parent = nullptr);

    /// @brief The filter as the last OK stored it (as given before that).
    const SpeciesFilter& Filter() const { return m_filter; }

    /// @brief Appends a condition from the element, relation and count controls.
    void OnAdd();
    /// @brief Deletes the selected condition.
    void OnRemove();
    void accept() override;

    QCheckBox& ChargeEnable() const { return *m_chargeOn; }
    QComboBox& ChargeRelation() const { return *m_chargeRelation; }
    QComboBox& ChargeValue() const { return *m_chargeValue; }
    QCheckBox& PhaseEnable() const { return *m_phaseOn; }
    QComboBox& Phase() const { return *m_phase; }
    QCheckBox& CompositionEnable() const { return *m_compositionOn; }
    QCheckBox& ExactMatch() const { return *m_exactMatch; }
    QCheckBox& OnlyIncluded() const { return *m_onlyIncluded; }
    QComboBox& ElementBox() const { return *m_element; }
    QComboBox& RelationBox() const { return *m_relation; }
    QLineEdit& CountEdit() const { return *m_count; }
    QTableWidget& Conditions() const { return *m_conditions; }
    QPushButton& AddButton() const { return *m_add; }
    QPushButton& RemoveButton() const { return *m_remove; }
    QPushButton& OkButton() const { return *m_ok; }
    QPushButton& CancelButton() const { return *m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AppendRow(const QString& symbol, const QString& relation, int count);
    /// @brief The count as an integer from 1 to 20; false, with the message shown, otherwise.
    bool ReadCount(int* count);
    void LayOutColumns();

    SpeciesFilter m_filter;
    IUserDialogs& m_dialogs;
    QCheckBox* m_chargeOn;
    QComboBox* m_chargeRelation;
    QComboBox* m_chargeValue;
    QCheckBox* m_phaseOn;
    QComboBox* m_phase;
    QCheckBox* m_compositionOn;
    QCheckBox* m_exactMatch;
    QCheckBox* m_onlyIncluded;
    QComboBox* m_element;
    QComboBox* m_relation;
    QLineEdit* m_count;
    QTableWidget* m_conditions;
    QPushButton* m_add;
    QPushButton* m_remove;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};
