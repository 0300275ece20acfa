#pragma once

#include "PropertiesCopy.h"
#include "PropertyPage.h"

class QCheckBox;
struct AxisSettings;

/// @brief The "Tuning" page: tick counts and lengths, and which ticks carry number labels.
class CTuningPage : public CPropertyPage {
public:
    CTuningPage(Graph& graph, PropertiesCopy& copy);

    void apply() override;
    void showCopy() override;

protected:
    void check() override;

private:
    /// @brief The check box and count of one kind of ticks.
    struct TickControls {
        QCheckBox* shown;
        QLineEdit* count;
    };
    struct AxisControls {
        TickControls major;
        TickControls minor;
        QCheckBox* majorLabels;
        QCheckBox* minorLabels;
    };
    QWidget* axisGroup(AxisControls& c, PropertiesCopy::AxisCopy& axis, const QString& name);
    void tickRow(QLayout* layout, TickControls& c, int& shown, int& count, const QString& text,
                 const QString& name);
    static void showTick(TickControls& c, int shown, int count);
    void applyAxis(AxisControls& c, AxisSettings& axis, bool logarithmic);

    AxisControls m_x;
    AxisControls m_y;
    QLineEdit* m_majorLength;
    QLineEdit* m_minorLength;
};
