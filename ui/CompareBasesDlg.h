#pragma once

#include <QDialog>

#include "app/DatabaseComparison.h"

class CSpeciesDBEx;
class IUserDialogs;
class QComboBox;
class QTreeWidget;

/// @brief "Compare databases": the species names one open database has and the other lacks, and
/// those species saved as a THERMO text database.
class CCompareBasesDlg : public QDialog {
    Q_OBJECT

public:
    struct Base {
        QString title;
        const CSpeciesDBEx* database;
    };

    CCompareBasesDlg(const QList<Base>& bases, IUserDialogs& dialogs, QWidget* parent = nullptr);

    /// @brief The "Compare" button.
    void Compare();
    /// @brief The "Save compare..." button; false when nothing was written.
    bool SaveCompare();
    QTreeWidget& Result() { return *m_result; }
    QComboBox& First() { return *m_first; }
    QComboBox& Second() { return *m_second; }

private:
    IUserDialogs& m_dialogs;
    QComboBox* m_first;
    QComboBox* m_second;
    QTreeWidget* m_result;
    DatabaseComparison m_comparison;
};
