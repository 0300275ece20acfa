#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/NasaFitter.h"

class CChildFrame;
class CFitChart;
class CSpecie;
class CSpeciesDBEx;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

/// @brief "Refit as NASA-7...": fits NASA-7 records to the species selected in a document, with
/// the range, the common temperature (fixed or chosen by the fit) and the threshold of Cp the
/// user sets; shows the quality of every fit and, for the row picked, the source's and the
/// fitted heat capacity overlaid; hands the fitted records over as a new document.
///
/// The species are copied when the dialog opens, so the document may change meanwhile.
class CRefitDlg : public QDialog {
    Q_OBJECT

public:
    /// @brief Columns of the quality table.
    static constexpr int kColumns = 14;

    /// @brief One species to fit: its record and its colour (0x00BBGGRR).
    struct Source {
        std::shared_ptr<const CSpecie> record;
        std::uint32_t colour = 0;
    };
    /// @brief Takes the fitted records for a new document.
    using OpenNew = std::function<void(const CSpeciesDBEx& records)>;

    CRefitDlg(std::vector<Source> sources, OpenNew openNew, QWidget* parent = nullptr);
    ~CRefitDlg() override;

    /// @brief Opens the dialog on the species selected in @p child's document, in name order.
    static CRefitDlg* ShowFor(CChildFrame& child, OpenNew openNew);

    /// @brief Fits every species with the settings shown and fills the table; the first row's
    /// curves are shown.
    void Fit();
    /// @brief The settings the controls give.
    FitSettings Settings() const;
    /// @brief Opens the fitted records as a new document; false when there are none.
    bool OpenAsNewDocument();

    const std::vector<FitResult>& Results() const { return m_results; }
    QTableWidget& Table() { return *m_table; }
    CFitChart& Chart() { return *m_chart; }
    QLabel& Summary() { return *m_summary; }

private:
    void ShowRow(int row);

    std::vector<Source> m_sources;
    OpenNew m_openNew;
    std::vector<FitResult> m_results;
    QCheckBox* m_ownRange;
    QDoubleSpinBox* m_tmin;
    QDoubleSpinBox* m_tmax;
    QRadioButton* m_fixed;
    QRadioButton* m_auto;
    QDoubleSpinBox* m_tmid;
    QDoubleSpinBox* m_threshold;
    QCheckBox* m_minimax;
    QPushButton* m_fit;
    QPushButton* m_newDocument;
    QLabel* m_summary;
    QTableWidget* m_table;
    CFitChart* m_chart;
};
