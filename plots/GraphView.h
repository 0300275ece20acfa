#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "app/PlotHint.h"
#include "plots/ChartHolder.h"

class CMorvaneDoc;
class CSpecie;
class IGrapher;
class IUserDialogs;
class QLabel;
struct SpeciesEntry;

/// @brief A plot of one property of the selected species against temperature.
///
/// Each species gets a solid curve over its own range and, where the X axis reaches beyond that
/// range, dashed continuations in its colour; all its curves form one chart group so they blink
/// together. Clicks and marker keys set the document's current temperature and species.
///
/// A plot draws at most a set number of the selected species (the setting "MaxPlotSpecies",
/// 200 unless set), the first ones selected, and says so on the chart; the others wait for a
/// place. The setting applies from the next change of the selection. The dashed continuations take
/// no part in the autoscaled Y range: far off the species' ranges they run off the plot instead of
/// flattening it.
class CGraphView : public QWidget {
    Q_OBJECT

public:
    /// @brief Where a curve lies against its species' range.
    enum Segment { SEGMENT_BELOW = 0, SEGMENT_WITHIN = 1, SEGMENT_ABOVE = 2 };
    /// @brief One curve of a species.
    struct Curve {
        std::int32_t key = 0;
        int segment = SEGMENT_WITHIN;
    };
    using CurveMap = std::multimap<const CSpecie*, Curve>;
    /// @brief What the plot draws of one species: its chart group and its curves, the solid one
    /// first.
    struct Plotted {
        const SpeciesEntry* entry = nullptr;
        std::int32_t group = 0;
        std::vector<Curve> curves;
    };

    ~CGraphView() override;

    /// @brief The chart, or null when the chart library is missing.
    IGrapher* Chart() const { return m_chart.get(); }
    /// @brief Every curve drawn, by species.
    CurveMap Curves() const;
    /// @brief The curves drawn of one species, the solid one first; none when it is not drawn.
    const std::vector<Curve>& CurvesOf(const CSpecie* identifier) const;
    /// @brief The chart groups the plot holds, one per species drawn.
    int GroupCount() const { return static_cast<int>(m_plotted.size()); }
    bool IsMaximized() const { return m_maximized; }
    /// @brief Forgets a maximized state: the window has laid its panes out afresh.
    void ForgetMaximized() { m_maximized = false; }
    QString PropertiesFile() const { return m_chart.PropertiesFile(); }
    /// @brief The most species this plot draws.
    int MaxSpecies() const { return m_maxSpecies; }
    /// @brief The note on the chart when not every selected species is drawn, else empty.
    QString NoteText() const;
    /// @brief The chart's properties dialog; the plot is drawn again with what it applied, which
    /// is saved at once and taken over by the plots of the same kind in the other windows.
    void RunProperties();
    /// @brief Fills its splitter, or gives the space back.
    void ToggleMaximized();
    /// @brief The text of the pop-up menu's maximize entry in the current state.
    QString MaximizeText() const;
    /// @brief Where "Save picture as..." asks for its file; without it the entry is disabled.
    void SetDialogs(IUserDialogs* dialogs) { m_dialogs = dialogs; }
    /// @brief Asks for a file and saves the chart as a PNG, SVG or PDF picture.
    void SavePicture();

protected:
    /// @brief Creates the chart in this widget; call InitialUpdate from the derived constructor.
    CGraphView(CMorvaneDoc& document, const QString& defaultFileName, const QString& settingsName,
               QWidget* parent);

    /// @brief Loads the properties file, then lets the derived view apply its own settings.
    void InitialUpdate();
    /// @brief The plotted value of @p species at @p t (K).
    virtual double Value(const CSpecie& species, double t) const = 0;
    /// @brief Title, labels and further settings that always win over the properties file.
    virtual void ApplySettings(IGrapher& chart) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    /// @brief What the view sets over its properties file: no border, no Y title, the
    /// document's selection mode and the derived view's settings.
    void ApplyOwnSettings();
    void OnUpdate(const PlotHint& hint);
    /// @brief Draws the first selected species not drawn yet while there is room, then fits the
    /// axes and redraws once.
    void Settle();
    void AddCurves(const std::vector<const SpeciesEntry*>& entries);
    void AddExtrapolations(Plotted& plotted, int count, double xmin, double xmax);
    void FitAxes();
    void PlaceNote();
    void AddSegment(Plotted& plotted, double from, double step, int count, std::uint32_t colour,
                    int segment);
    /// @brief Takes the curves and groups of these species off the chart.
    void Remove(const std::vector<const SpeciesEntry*>& entries);
    /// @brief Takes every curve and group off the chart.
    void RemoveAll();
    /// @brief Keeps the species still selected, draws those that take the free places.
    void FollowReplaced();
    void PlaceMarker(const PlotHint& hint);
    void Flash(const CSpecie* identifier);
    void SetColour(const CSpecie* identifier, std::uint32_t colour);
    void TakeMarker(bool fromKey);
    void ShowMenu(const QPoint& globalPos);

    CMorvaneDoc& m_document;
    IUserDialogs* m_dialogs = nullptr;
    CChartHolder m_chart;
    // The species drawn, the first selected ones: the others of the document's selection wait
    // for a place, in the order of their selection, which the selection keeps.
    std::unordered_map<const CSpecie*, Plotted> m_plotted;
    // The group blinking, 0 when none.
    std::int32_t m_flashing = 0;
    int m_maxSpecies = 200;
    QLabel* m_note = nullptr;
    bool m_maximized = false;
    QList<int> m_savedRows, m_savedColumns;
    QString m_defaultFileName;
    QString m_settingsName;
    std::vector<double> m_temperatures, m_values;
};
