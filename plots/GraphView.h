#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <map>

#include "app/PlotHint.h"

class CMorvaneDoc;
class CSpecie;
class IGrapher;
class IUserDialogs;
struct SpeciesEntry;

/// @brief A plot of one property of the selected species against temperature.
///
/// Each species gets a solid curve over its own range and, where the X axis reaches beyond that
/// range, dashed continuations in its colour; all its curves form one chart group so they blink
/// together. Clicks and marker keys set the document's current temperature and species.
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

    ~CGraphView() override;

    /// @brief The chart, or null when the chart library is missing.
    IGrapher* Chart() const { return m_chart; }
    const CurveMap& Curves() const { return m_curves; }
    bool IsMaximized() const { return m_maximized; }
    /// @brief Forgets a maximized state: the window has laid its panes out afresh.
    void ForgetMaximized() { m_maximized = false; }
    QString PropertiesFile() const { return m_propertiesFile; }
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

private:
    void OnUpdate(const PlotHint& hint);
    void AddCurves(const SpeciesEntry& entry);
    std::int32_t AddSegment(const CSpecie& species, const CSpecie* identifier, double from,
                            double step, int count, std::uint32_t colour, int segment,
                            std::int32_t group);
    void RemoveCurves(const SpeciesEntry& entry);
    void PlaceMarker(const PlotHint& hint);
    void Flash(const CSpecie* identifier);
    void SetColour(const CSpecie* identifier, std::uint32_t colour);
    void TakeMarker(bool fromKey);
    void ShowMenu(const QPoint& globalPos);

    CMorvaneDoc& m_document;
    IUserDialogs* m_dialogs = nullptr;
    IGrapher* m_chart = nullptr;
    CurveMap m_curves;
    std::map<const CSpecie*, std::int32_t> m_groups;
    bool m_maximized = false;
    QList<int> m_savedRows, m_savedColumns;
    QString m_propertiesFile;
    QString m_defaultFileName;
    QString m_settingsName;
    std::vector<double> m_temperatures, m_values;
};
