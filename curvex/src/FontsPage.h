#pragma once

#include "PropertiesCopy.h"
#include "PropertyPage.h"

class ColorButton;
class QListWidget;

/// @brief The "Fonts" page: face, height and colour of the title, the legend, the axis titles
/// and the number labels. The faces offered are the font families of the system.
class CFontsPage : public CPropertyPage {
public:
    CFontsPage(Graph& graph, PropertiesCopy& copy);

    void apply() override;
    void showCopy() override;

protected:
    void check() override {}

private:
    void storeColor();
    void showItem(int item);
    void buildSample();
    QListWidget* list(const QStringList& entries, const QString& name);

    QLineEdit* m_itemEdit;
    QListWidget* m_items;
    QLineEdit* m_faceEdit;
    QListWidget* m_faces;
    QLineEdit* m_heightEdit;
    QListWidget* m_heights;
    ColorButton* m_example;
    int m_current = PropertiesCopy::Title;
};
