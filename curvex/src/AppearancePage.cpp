/*
 * Builds the page's widgets and moves settings between them, the PropertiesCopy and the Graph.
 * showCopy fills the widgets from the copy, check tests typed fields, and apply writes the widgets
 * to both graph and copy, then calls showCopy and repaints the chart. Check box clicks and the
 * legend position reach the copy at once, while texts, colours and the grid type wait for apply.
 * apply does not repeat the format and pattern tests, so check has to pass first.
 */
#include "AppearancePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "ColorButton.h"
#include "Graph.h"
#include "GraphItems.h"
#include "NumberFormat.h"
#include "ValueLimits.h"

namespace {

// The longest title and axis titles the page takes.
constexpr int kMaxTextLength = 63;
constexpr int kMaxPatternLength = 63;
// The tooltip, check and apply share these bounds, so the hint and the accepted range agree.
constexpr int kMinSampleLength = 10;
constexpr int kMaxSampleLength = 50;

// The chart's strings are 8-bit Latin-1. Characters outside that set do not survive the
// conversion, so the stored text can differ from what was typed.
std::string latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

QLineEdit* edit(const QString& name, int maxLength) {
    // Created without a parent; the layout that later takes the field gives it an owner.
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setMaxLength(maxLength);
    return field;
}

}  // namespace

CAppearancePage::CAppearancePage(Graph& graph, PropertiesCopy& copy)
    : CPropertyPage(graph, copy, QStringLiteral("Appearance")) {
    auto* layout = new QVBoxLayout(this);
    auto* axes = new QHBoxLayout;
    axes->addWidget(axisGroup(m_x, m_copy.x, QStringLiteral("x")));
    axes->addWidget(axisGroup(m_y, m_copy.y, QStringLiteral("y")));
    // The two axis groups get this page as their parent here, when their row joins the page's own
    // layout.
    layout->addLayout(axes);
    layout->addWidget(areaGroup());
    layout->addStretch();
    // Has to come last: showCopy dereferences the control pointers that axisGroup and areaGroup
    // have just set.
    showCopy();
}

// Serves both axes. The name "x" or "y" selects the group title and prefixes the object names,
// giving for instance "xMajorGrid" and "yFormat", so the names stay unique on the page.
QWidget* CAppearancePage::axisGroup(AxisControls& c, PropertiesCopy::AxisCopy& axis,
                                    const QString& name) {
    auto* group = new QGroupBox(name == QLatin1String("x") ? QStringLiteral("X Axis ")
                                                           : QStringLiteral("Y Axis "));
    auto* layout = new QVBoxLayout(group);
    auto* grid = new QGroupBox(QStringLiteral("Grid lines"));
    auto* gridLayout = new QVBoxLayout(grid);
    c.majorGrid = new QCheckBox(QStringLiteral("At major ticks"));
    c.minorGrid = new QCheckBox(QStringLiteral("At minor ticks"));
    c.majorGrid->setObjectName(name + QStringLiteral("MajorGrid"));
    c.minorGrid->setObjectName(name + QStringLiteral("MinorGrid"));
    gridLayout->addWidget(c.majorGrid);
    gridLayout->addWidget(c.minorGrid);
    layout->addWidget(grid);
    auto* strings = new QGroupBox(QStringLiteral("Strings "));
    auto* form = new QFormLayout(strings);
    c.label = edit(name + QStringLiteral("Label"), kMaxTextLength);
    c.format = edit(name + QStringLiteral("Format"), ValueLimits::kMaxTokenLength);
    c.format->setToolTip(QStringLiteral("A printf pattern for one number, such as %5.1f or %6.3e"));
    form->addRow(QStringLiteral("Title"), withMessage(c.label));
    form->addRow(QStringLiteral("Format"), withMessage(c.format));
    layout->addWidget(strings);
    watch(c.majorGrid);
    watch(c.minorGrid);
    watch(c.label);
    watch(c.format);
    // clicked is emitted for user actions but not for setChecked, so filling the boxes in showCopy
    // does not write back into the copy. The captured reference leads to the axis part of m_copy,
    // not to a local, and stays valid after this method returns.
    connect(c.majorGrid, &QCheckBox::clicked, this,
            [&axis](bool on) { axis.majorGrid = on ? 1 : 0; });
    connect(c.minorGrid, &QCheckBox::clicked, this,
            [&axis](bool on) { axis.minorGrid = on ? 1 : 0; });
    return group;
}

QWidget* CAppearancePage::areaGroup() {
    auto* group = new QGroupBox(QStringLiteral("Graphic area"));
    auto* layout = new QGridLayout(group);
    m_gridType = new QComboBox;
    m_gridType->setObjectName(QStringLiteral("gridType"));
    m_gridType->addItems(lineTypeNames(true));
    m_frameColor = new ColorButton(ColorButton::Swatch);
    m_frameColor->setObjectName(QStringLiteral("frameColor"));
    m_frameColor->setToolTip(QStringLiteral("Colour of the plot frame, the ticks and the grid"));
    m_pattern = edit(QStringLiteral("gridPattern"), kMaxPatternLength);
    m_pattern->setToolTip(QStringLiteral("Dash and gap lengths in pixels, such as 10 5 2 5"));
    // The wrapper is kept beside the field because visibility is switched on the wrapper, not on
    // the line edit itself.
    m_patternBox = withMessage(m_pattern);
    layout->addWidget(new QLabel(QStringLiteral("Grid lines :")), 0, 0);
    layout->addWidget(m_gridType, 0, 1);
    layout->addWidget(m_frameColor, 0, 2);
    layout->addWidget(m_patternBox, 0, 3);

    m_title = new QCheckBox(QStringLiteral("Title"));
    m_title->setObjectName(QStringLiteral("title"));
    m_titleText = edit(QStringLiteral("titleText"), kMaxTextLength);
    layout->addWidget(m_title, 1, 0);
    layout->addWidget(m_titleText, 1, 1, 1, 3);

    m_border = new QCheckBox(QStringLiteral("Border"));
    m_border->setObjectName(QStringLiteral("border"));
    m_borderColor = new ColorButton(ColorButton::Swatch);
    m_borderColor->setObjectName(QStringLiteral("borderColor"));
    layout->addWidget(m_border, 2, 0);
    layout->addWidget(m_borderColor, 2, 1, Qt::AlignLeft);

    m_legend = new QCheckBox(QStringLiteral("Legend"));
    m_legend->setObjectName(QStringLiteral("legend"));
    m_legendPosition = new QComboBox;
    m_legendPosition->setObjectName(QStringLiteral("legendPosition"));
    // The order is fixed by the stored position, which is the list index plus one: 1 is bottom, 2
    // left and 3 right.
    m_legendPosition->addItems({"At Bottom", "At Left", "At Right"});
    m_sampleLength = edit(QStringLiteral("sampleLength"), 4);
    m_sampleLength->setToolTip(QStringLiteral("Length of the sample line, %1 to %2")
                                   .arg(kMinSampleLength)
                                   .arg(kMaxSampleLength));
    fitNumber(m_sampleLength);
    m_sampleBox = withMessage(m_sampleLength);
    layout->addWidget(m_legend, 3, 0);
    layout->addWidget(m_legendPosition, 3, 1);
    layout->addWidget(m_sampleBox, 3, 2, 1, 2);

    m_background = new ColorButton(ColorButton::Swatch);
    m_background->setObjectName(QStringLiteral("background"));
    layout->addWidget(new QLabel(QStringLiteral("Background")), 4, 0);
    layout->addWidget(m_background, 4, 1, Qt::AlignLeft);
    layout->setColumnStretch(3, 1);

    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_title), static_cast<QAbstractButton*>(m_border),
          static_cast<QAbstractButton*>(m_legend)})
        watch(button);
    watch(m_gridType);
    watch(m_legendPosition);
    watch(m_pattern);
    watch(m_titleText);
    watch(m_sampleLength);
    // A picked colour only marks the page as modified; apply reads it from the button.
    for (ColorButton* button : {m_frameColor, m_borderColor, m_background})
        button->onPicked = [this] { setModified(true); };
    connect(m_border, &QCheckBox::clicked, this,
            [this](bool on) { m_copy.borderVisible = on ? 1 : 0; });
    // The position list and sample length matter only for a visible legend, so they appear and
    // vanish with the box, before anything is applied.
    connect(m_legend, &QCheckBox::clicked, this, [this](bool on) {
        m_copy.legendVisible = on ? 1 : 0;
        showLegendControls(on);
    });
    // activated, unlike currentIndexChanged, is not emitted by setCurrentIndex, so showCopy does
    // not trigger this.
    connect(m_legendPosition, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { m_copy.legendPosition = index + 1; });
    connect(m_title, &QCheckBox::clicked, this, [this](bool on) {
        m_copy.titleVisible = on ? 1 : 0;
        m_titleText->setEnabled(on);
    });
    // Choosing the custom type reveals the pattern field and refills it from the copy, which drops
    // text typed since the last apply. The copy's gridType stays as it was until apply, so this
    // handler has to go by the index and cannot call showPattern.
    connect(m_gridType, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        const bool custom = index + 1 == LT_CUSTOM;
        if (custom) m_pattern->setText(fromLatin1(m_copy.gridPattern));
        m_patternBox->setVisible(custom);
    });
    return group;
}

void CAppearancePage::showLegendControls(bool shown) {
    m_legendPosition->setVisible(shown);
    m_sampleBox->setVisible(shown);
}

// Goes by the type in the copy, not by the list, and so suits showCopy, where the copy is the
// source.
void CAppearancePage::showPattern() {
    const bool custom = m_copy.gridType == LT_CUSTOM;
    if (custom) m_pattern->setText(fromLatin1(m_copy.gridPattern));
    m_patternBox->setVisible(custom);
}

// Runs once from the constructor and again at the end of each apply. Stored values outside a
// list's range leave that list's selection alone instead of selecting nothing.
void CAppearancePage::showCopy() {
    for (auto [c, axis] : {std::pair{&m_x, &m_copy.x}, std::pair{&m_y, &m_copy.y}}) {
        c->majorGrid->setChecked(axis->majorGrid != 0);
        c->minorGrid->setChecked(axis->minorGrid != 0);
        c->label->setText(fromLatin1(axis->label));
        c->format->setText(fromLatin1(axis->format));
    }
    m_border->setChecked(m_copy.borderVisible != 0);
    m_borderColor->setColor(m_copy.borderColor);
    m_frameColor->setColor(m_copy.frameColor);
    m_background->setColor(m_copy.background);
    m_sampleLength->setText(QString::number(m_copy.sampleLength));
    m_legend->setChecked(m_copy.legendVisible != 0);
    showLegendControls(m_copy.legendVisible != 0);
    // Positions count from 1 and list indexes from 0, so position 3 selects index 2, "At Right".
    if (m_copy.legendPosition >= 1 && m_copy.legendPosition <= 3)
        m_legendPosition->setCurrentIndex(m_copy.legendPosition - 1);
    m_title->setChecked(m_copy.titleVisible != 0);
    m_titleText->setEnabled(m_copy.titleVisible != 0);
    // With the title hidden, the field keeps its text, so a title typed before switching it off is
    // still there when it is switched on again.
    if (m_copy.titleVisible) m_titleText->setText(fromLatin1(m_copy.title));
    if (m_copy.gridType >= LT_SOLID && m_copy.gridType <= LT_CUSTOM)
        m_gridType->setCurrentIndex(m_copy.gridType - 1);
    showPattern();
}

// Tests the widgets, not the copy, since typed text reaches the copy only in apply.
void CAppearancePage::check() {
    for (AxisControls* c : {&m_x, &m_y})
        if (!NumberFormat::formatsOneNumber(latin1(c->format->text())))
            complain(c->format,
                     QStringLiteral("Enter a printf pattern for one number, such as %5.1f or "
                                    "%6.3e."));
    // A hidden legend's sample length is not tested, because the user could not see the field to
    // correct it. The number read is discarded; apply reads it again into the graph.
    if (m_legend->isChecked()) {
        int length = 0;
        readInt(m_sampleLength, kMinSampleLength, kMaxSampleLength, length);
    }
    // An empty parse result stands for an unusable pattern. Other line types skip the test, as
    // their pattern field is hidden and apply ignores it.
    if (m_gridType->currentIndex() + 1 == LT_CUSTOM &&
        LinePen::parsePattern(latin1(m_pattern->text())).isEmpty())
        complain(m_pattern, QStringLiteral("Enter dash and gap lengths in pixels, such as 10 5."));
}

// Writes each setting to the graph and the copy together so that they agree afterwards. The
// references x and y point into the graph, so assigning through them changes the chart's settings
// directly.
void CAppearancePage::apply() {
    AxisSettings& x = m_graph.xAxis();
    AxisSettings& y = m_graph.yAxis();
    x.majorGrid = m_x.majorGrid->isChecked() ? 1 : 0;
    x.minorGrid = m_x.minorGrid->isChecked() ? 1 : 0;
    y.majorGrid = m_y.majorGrid->isChecked() ? 1 : 0;
    y.minorGrid = m_y.minorGrid->isChecked() ? 1 : 0;
    m_copy.x.majorGrid = x.majorGrid;
    m_copy.x.minorGrid = x.minorGrid;
    m_copy.y.majorGrid = y.majorGrid;
    m_copy.y.minorGrid = y.minorGrid;
    // borderVisible() yields a reference into the graph, so the one chained assignment stores the
    // same 1 or 0 in both places.
    m_copy.borderVisible = m_graph.borderVisible() = m_border->isChecked() ? 1 : 0;
    m_copy.borderColor = m_borderColor->color();
    m_graph.border().setColor(m_copy.borderColor);
    m_copy.background = m_graph.background() = m_background->color();

    LegendSettings& legend = m_graph.legend();
    legend.visible = m_legend->isChecked() ? 1 : 0;
    // For a hidden legend, the graph keeps its earlier position and sample length, ready for when
    // the legend is shown again.
    if (legend.visible) {
        legend.position = m_legendPosition->currentIndex() + 1;
        readInt(m_sampleLength, kMinSampleLength, kMaxSampleLength, legend.sampleLength);
        m_copy.legendPosition = legend.position;
        m_copy.sampleLength = legend.sampleLength;
    }

    m_copy.frameColor = m_frameColor->color();
    // The page offers one colour for the frame, the ticks and both grids, so all four pens receive
    // it.
    for (LinePen* pen : {&m_graph.frame(), &m_graph.tickLine(), &x.grid, &y.grid})
        pen->setColor(m_copy.frameColor);

    m_graph.title().visible = m_title->isChecked() ? 1 : 0;
    // Text is stored only for a visible title; hiding the title leaves the graph's text unchanged.
    if (m_graph.title().visible)
        GraphItems::setString(m_graph, GI_TITLE, latin1(m_titleText->text()));
    // Read back from the graph rather than from the widgets, so the copy holds what the graph now
    // has, including the old text of a hidden title.
    m_copy.titleVisible = m_graph.title().visible;
    m_copy.title = m_graph.title().text;
    // This page has no control for text colours; they come from the fonts part of the copy, here
    // and for the axis titles below.
    m_graph.title().color = m_copy.fonts[PropertiesCopy::Title].color;

    m_copy.x.label = latin1(m_x.label->text());
    m_copy.y.label = latin1(m_y.label->text());
    GraphItems::setString(m_graph, GI_XLABEL, m_copy.x.label);
    GraphItems::setString(m_graph, GI_YLABEL, m_copy.y.label);
    m_graph.xLabel().color = m_copy.fonts[PropertiesCopy::XLabel].color;
    m_graph.yLabel().color = m_copy.fonts[PropertiesCopy::YLabel].color;

    m_copy.x.format = x.format = latin1(m_x.format->text());
    m_copy.y.format = y.format = latin1(m_y.format->text());

    // The list index plus one is the line type, the reverse of the subtraction in showCopy.
    m_copy.gridType = m_gridType->currentIndex() + 1;
    if (m_copy.gridType == LT_CUSTOM) m_copy.gridPattern = latin1(m_pattern->text());
    // Both axes share one grid type and pattern. With a type other than custom, setPattern is not
    // called and the copy's pattern is not taken from the hidden field.
    for (LinePen* grid : {&x.grid, &y.grid}) {
        grid->setType(m_copy.gridType);
        if (m_copy.gridType == LT_CUSTOM) grid->setPattern(m_copy.gridPattern);
    }
    // The x grid's pattern stands for both, and is taken from the pen so that the copy shows what
    // the pen holds.
    m_copy.gridPattern = x.grid.pattern();

    m_copy.legendVisible = legend.visible;
    // Runs after the copy is complete, so the fields display the stored values, such as text
    // changed by the Latin-1 conversion.
    showCopy();
    repaintChart();
}
