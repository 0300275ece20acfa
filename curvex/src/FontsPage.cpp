/*
 * Edits the fonts of six chart texts, one at a time, in a copy that reaches the graph only in
 * apply. The item list chooses which entry the other controls show; clicks on a face or height go
 * into that entry at once, while a picked colour stays in the example button until storeColor
 * collects it. The sample is built from the text of the edit fields, so these have to be filled
 * before buildSample runs.
 */
#include "FontsPage.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ChartFont.h"
#include "ColorButton.h"
#include "Graph.h"

namespace {

// The row of a name is also its index into m_copy.fonts and into the targets of apply, so the
// three orders have to agree.
const char* const kItems[] = {"Title", "Legend", "X Label", "Y Label", "X Digits", "Y Digits"};
const char* const kHeights[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                                "20", "22", "24", "26", "28", "36", "48", "72"};

template <std::size_t N>
QStringList listOf(const char* const (&texts)[N]) {
    QStringList list;
    for (const char* text : texts) list << QString::fromLatin1(text);
    return list;
}

// A text that is not listed leaves nothing selected: a height of 13 shows in its edit field, but
// no row is highlighted.
void selectText(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        list->clearSelection();
    else
        list->setCurrentItem(found.first());
}

}  // namespace

CFontsPage::CFontsPage(Graph& graph, PropertiesCopy& copy)
    : CPropertyPage(graph, copy, QStringLiteral("Fonts")) {
    auto* layout = new QGridLayout(this);
    const QStringList captions{"Item :", "Font :", "Height :"};
    m_itemEdit = new QLineEdit;
    m_faceEdit = new QLineEdit;
    m_heightEdit = new QLineEdit;
    m_items = list(listOf(kItems), QStringLiteral("fontItems"));
    m_faces = list(ChartFont::systemFamilies(), QStringLiteral("fontFaces"));
    m_heights = list(listOf(kHeights), QStringLiteral("fontHeights"));
    const QString names[] = {"fontItem", "fontFace", "fontHeight"};
    QLineEdit* edits[] = {m_itemEdit, m_faceEdit, m_heightEdit};
    QListWidget* lists[] = {m_items, m_faces, m_heights};
    for (int column = 0; column < 3; ++column) {
        edits[column]->setReadOnly(true);
        edits[column]->setObjectName(names[column]);
        layout->addWidget(new QLabel(captions[column]), 0, column);
        layout->addWidget(edits[column], 1, column);
        layout->addWidget(lists[column], 2, column);
        // Family names are long: the face list takes most of the width.
        lists[column]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        // With the lists' own width hints ignored, the stretches 1, 3 and 1 give the faces about
        // three fifths of the width.
        layout->setColumnStretch(column, column == 1 ? 3 : 1);
    }

    auto* options = new QGroupBox(QStringLiteral("Options"));
    auto* optionsLayout = new QVBoxLayout(options);
    for (const char* text : {"Strike out", "Underline"}) {
        auto* box = new QCheckBox(QString::fromLatin1(text));
        box->setEnabled(false);
        optionsLayout->addWidget(box);
    }
    layout->addWidget(options, 3, 0);
    auto* example = new QGroupBox(QStringLiteral("Example"));
    auto* exampleLayout = new QVBoxLayout(example);
    m_example = new ColorButton(ColorButton::Text);
    m_example->setObjectName(QStringLiteral("fontExample"));
    m_example->setMinimumHeight(80);
    m_example->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    exampleLayout->addWidget(m_example);
    layout->addWidget(example, 3, 1, 1, 2);

    // Picking a colour only marks the page as modified. The value enters the copy when another
    // item, a face or a height is clicked, or on apply.
    m_example->onPicked = [this] { setModified(true); };
    connect(m_items, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showItem(m_items->row(item)); });
    connect(m_faces, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        storeColor();
        m_faceEdit->setText(item->text());
        m_copy.fonts[m_current].face = item->text().toLatin1().toStdString();
        buildSample();
    });
    connect(m_heights, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // The button's colour is saved under m_current, the same entry whose height changes next,
        // so the copy holds all that is on display.
        storeColor();
        m_heightEdit->setText(item->text());
        m_copy.fonts[m_current].height = item->text().toInt();
        buildSample();
    });
    // Fills the controls from the copy. m_current is already Title, so the button's initial black
    // is not stored over the title's colour.
    showItem(PropertiesCopy::Title);
}

QListWidget* CFontsPage::list(const QStringList& entries, const QString& name) {
    auto* widget = new QListWidget;
    widget->setObjectName(name);
    widget->addItems(entries);
    watch(widget);
    return widget;
}

void CFontsPage::storeColor() {
    m_copy.fonts[m_current].color = m_example->color();
}

void CFontsPage::showItem(int item) {
    // Switching items first saves the colour of the item being left, which is why this comes
    // before m_current changes. For the same item the copy wins, and a colour not yet stored is
    // replaced by the copy's.
    if (item != m_current) storeColor();
    m_current = item;
    const PropertiesCopy::FontCopy& font = m_copy.fonts[item];
    // Setting the row in code does not emit itemClicked, so this does not call showItem again.
    m_items->setCurrentRow(item);
    m_itemEdit->setText(m_items->item(item)->text());
    // A face the system lacks is shown as the family drawn in its place; the copy keeps the
    // face as it is until the user picks another.
    m_faceEdit->setText(ChartFont::drawnFamily(font.face));
    selectText(m_faces, m_faceEdit->text());
    m_heightEdit->setText(QString::number(font.height));
    selectText(m_heights, m_heightEdit->text());
    m_example->setEnabled(true);
    m_example->setColor(font.color);
    // Comes last because the sample takes its face and height from the edit fields set above.
    buildSample();
}

void CFontsPage::buildSample() {
    // The example shows the font exactly as the chart would build it for these values.
    const ChartFont font(m_faceEdit->text().toLatin1().toStdString(), m_heightEdit->text().toInt());
    m_example->setFont(font.font());
    m_example->setText(QStringLiteral("AaBbCc"));
}

// Reloads the current item from the copy, dropping a colour that was picked but not stored; apply
// therefore calls storeColor before it gets here.
void CFontsPage::showCopy() {
    showItem(m_current);
}

void CFontsPage::apply() {
    storeColor();
    using F = PropertiesCopy;
    const auto& fonts = m_copy.fonts;
    // One target for each font item, in the order of kItems: index 1 is the legend, index 4 the
    // digits of the x axis. A new item needs an entry here as well as a colour line below.
    ChartFont* targets[] = {&m_graph.title().font,       &m_graph.legend().font,
                            &m_graph.xLabel().font,      &m_graph.yLabel().font,
                            &m_graph.xAxis().digitsFont, &m_graph.yAxis().digitsFont};
    for (int item = 0; item < F::FontItemCount; ++item) {
        targets[item]->setFace(fonts[item].face);
        targets[item]->setHeight(fonts[item].height);
    }
    // Colours live beside the fonts, under member names that differ between the title, the legend
    // and the axes, so they are copied one by one instead of in the loop.
    m_graph.title().color = fonts[F::Title].color;
    m_graph.legend().textColor = fonts[F::Legend].color;
    m_graph.xLabel().color = fonts[F::XLabel].color;
    m_graph.yLabel().color = fonts[F::YLabel].color;
    m_graph.xAxis().digitsColor = fonts[F::XDigits].color;
    m_graph.yAxis().digitsColor = fonts[F::YDigits].color;
    // Brings the controls back in line with the copy before the chart is redrawn with the new
    // fonts.
    showCopy();
    repaintChart();
}
