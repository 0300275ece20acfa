#pragma once

#include "PropertiesCopy.h"
#include "PropertyPage.h"

class ColorButton;
class QCheckBox;
class QComboBox;
class QListWidget;

/// @brief The "Profiles" page: visibility, line type, width and colour of every profile.
///
/// An unnamed profile in the group of a named one is a piece of that curve (the plots draw a
/// species' continuations so): it is not listed, and takes the colour and visibility applied to
/// its curve, keeping its own line type and width.
class CProfilesPage : public CPropertyPage {
public:
    CProfilesPage(Graph& graph, PropertiesCopy& copy);

    void apply() override;
    void showCopy() override;

protected:
    void check() override;

private:
    void fill();
    void storeControls();
    void showProfile();
    void showPattern();

    QListWidget* m_list;
    QCheckBox* m_visible;
    QComboBox* m_type;
    QLineEdit* m_pattern;
    QWidget* m_patternBox;
    ColorButton* m_color;
    QLineEdit* m_width;
};
