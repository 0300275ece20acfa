#pragma once

#include <QFont>
#include <QWidget>

#include "app/PlotHint.h"
#include "app/Reaction.h"
#include "app/ReactionDependences.h"
#include "plots/ChartDataRecord.h"

class CMorvaneDoc;
class CReacWnd;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
struct SpeciesEntry;

/// @brief The "Reactions" tab: composes a reaction from species of the document, shows its
/// equation and balance, and sends the chosen dependence on temperature to the chart window.
///
/// The rows refer to the document's species records, so the reaction is emptied whenever the
/// document empties or reloads its database.
class CReactionView : public QWidget {
    Q_OBJECT

public:
    explicit CReactionView(CMorvaneDoc& document, QWidget* parent = nullptr);
    ~CReactionView() override;

    /// @brief Adds one more of @p entry's species to the reagents or the products.
    void AddSpecies(const SpeciesEntry* entry, bool reagent);
    /// @brief Shows the equation and its balance; empties the chart window when unbalanced.
    void RefreshReaction();
    /// @brief Computes the dependences over the form's temperature grid and shows the selected.
    void UpdateDependences();
    /// @brief Sends the dependence @p id (a DependenceId) to the chart window.
    void ShowDependence(int id);
    void ClearReagents();
    void ClearProducts();
    void ClearAll();

    /// @brief Times New Roman (or another serif), 20 pixels, bold.
    static QFont EquationFont();

    const REACTION& Reaction() const { return m_reaction; }
    QLabel& Equation() const { return *m_equation; }
    /// @brief True when the equation is shown as balanced (green).
    bool ShownBalanced() const { return m_shownBalanced; }
    QTreeWidget& Reagents() const { return *m_reagents; }
    QTreeWidget& Products() const { return *m_products; }
    QListWidget& DependenceList() const { return *m_dependences; }
    QPushButton& UpdateButton() const { return *m_update; }
    QLineEdit& FromEdit() const { return *m_from; }
    QLineEdit& ToEdit() const { return *m_to; }
    QLineEdit& StepEdit() const { return *m_step; }
    QCheckBox& InverseCheck() const { return *m_inverse; }
    /// @brief The note next to the temperature fields that says why a grid was refused.
    QLabel& RangeMessage() const { return *m_rangeMessage; }
    CReacWnd& Note() const { return *m_note; }
    const ReactionDependences& Dependences() const { return m_values; }

signals:
    /// @brief A curve for the chart window (wParam 1, replacing the shown one), or wParam 0 and
    /// no record to empty it.
    void MRVM_UPDATE_GRAPHIC_WINDOW(int wParam, const ChartDataRecord* record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateSideBox(const QString& title, QTreeWidget*& list);
    QWidget* CreateRangeBox();
    QWidget* CreateDependenceBox();
    void CreateToolBar(QWidget* host);
    void OnDocumentUpdate(const PlotHint& hint);
    void OnLabelEdited(QTreeWidgetItem* item, int column, bool reagent);
    void RemoveSelectedRow(QTreeWidget& list, bool reagent);
    void UpdateClearCommands();
    void ShowRangeMessage(const QString& text);

    CMorvaneDoc& m_document;
    REACTION m_reaction;
    ReactionDependences m_values;
    QLabel* m_equation = nullptr;
    QTreeWidget* m_reagents = nullptr;
    QTreeWidget* m_products = nullptr;
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_step = nullptr;
    QLabel* m_rangeMessage = nullptr;
    QPushButton* m_update = nullptr;
    QListWidget* m_dependences = nullptr;
    QCheckBox* m_inverse = nullptr;
    QAction* m_clearReagents = nullptr;
    QAction* m_clearProducts = nullptr;
    QAction* m_clearAll = nullptr;
    CReacWnd* m_note = nullptr;
    bool m_shownBalanced = false;
    bool m_initialized = false;
};
