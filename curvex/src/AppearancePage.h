/*
 * Keeps pointers to the widgets of one page, which edits a graph and a PropertiesCopy side by
 * side: showCopy fills the widgets, and apply stores them in both.
 */
#pragma once

#include "PropertiesCopy.h"
#include "PropertyPage.h"

class ColorButton;
class QCheckBox;
class QComboBox;

/// @brief The "Appearance" page: grid lines, colours, border, legend, title, axis titles,
/// number formats and the grid line template.
class CAppearancePage : public CPropertyPage {
public:
    CAppearancePage(Graph& graph, PropertiesCopy& copy);

    void apply() override;
    void showCopy() override;

protected:
    void check() override;

private:
    // The pointers are unset until axisGroup fills them, which the constructor does before its
    // first showCopy.
    struct AxisControls {
        QCheckBox* majorGrid;
        QCheckBox* minorGrid;
        QLineEdit* label;
        QLineEdit* format;
    };
    QWidget* axisGroup(AxisControls& c, PropertiesCopy::AxisCopy& axis, const QString& name);
    QWidget* areaGroup();
    void showLegendControls(bool shown);
    // Shows or hides the pattern field by the copy's grid type.
    void showPattern();

    AxisControls m_x;
    AxisControls m_y;
    QComboBox* m_gridType;
    ColorButton* m_frameColor;
    QLineEdit* m_pattern;
    QWidget* m_patternBox;
    QCheckBox* m_title;
    QLineEdit* m_titleText;
    QCheckBox* m_border;
    ColorButton* m_borderColor;
    QCheckBox* m_legend;
    QComboBox* m_legendPosition;
    QLineEdit* m_sampleLength;
    QWidget* m_sampleBox;
    ColorButton* m_background;
};
