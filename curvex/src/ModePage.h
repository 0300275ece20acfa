/*
 * Keeps pointers to the page's controls between building, filling and applying them; the values
 * themselves live in the copy and the graph.
 */
#pragma once

#include <vector>

#include "PropertiesCopy.h"
#include "PropertyPage.h"

class ColorButton;
class QCheckBox;
class QComboBox;
class QRadioButton;

/// @brief The "Mode" page: axis modes and ranges, the selection mode, the marker line and the
/// flashing times.
class CModePage : public CPropertyPage {
public:
    CModePage(Graph& graph, PropertiesCopy& copy);

    void apply() override;
    void showCopy() override;

protected:
    void check() override;

private:
    // The members start without a value; axisGroup() sets all five before showCopy() or check()
    // reads one.
    struct AxisControls {
        QRadioButton* linear;
        QRadioButton* log;
        QCheckBox* autoscale;
        QLineEdit* minimum;
        QLineEdit* maximum;
    };
    QWidget* axisGroup(AxisControls& c, const QString& title, const QString& name);
    QWidget* selectionGroup();
    void showAxis(AxisControls& c, const PropertiesCopy::AxisCopy& axis);
    void showSelectionControls(bool trace);
    bool applyRange(AxisControls& c, PropertiesCopy::AxisCopy& axis, int item);

    AxisControls m_x;
    AxisControls m_y;
    QRadioButton* m_flash;
    QRadioButton* m_trace;
    QLineEdit* m_flashTime;
    QLineEdit* m_delayTime;
    QRadioButton* m_horizontal;
    QRadioButton* m_vertical;
    QComboBox* m_template;
    QLineEdit* m_width;
    ColorButton* m_markerColor;
    // Labels and boxes shown or hidden together when the mode changes, so a row added to either
    // form belongs in its list.
    std::vector<QWidget*> m_flashControls;
    std::vector<QWidget*> m_traceControls;
};
