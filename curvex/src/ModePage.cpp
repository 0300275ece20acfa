/*
 * Builds the controls for axis scales and ranges, the selection mode, the marker line and the
 * flash times, and moves values between them, the shared PropertiesCopy and the Graph. The
 * constructor creates the controls and fills them from the copy. Clicks on the scale and autoscale
 * buttons change the copy at once, while typed numbers and the selection settings reach it in
 * apply(). apply() also sends the settings to the graph, corrects the copy where the graph refuses
 * one, and refills the controls through showCopy(). check() tests the typed fields without storing
 * anything.
 */
#include "ModePage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <mutex>

#include "ColorButton.h"
#include "Graph.h"
#include "GraphException.h"
#include "Notifier.h"
#include "Selection.h"

namespace {

// One pair of limits serves both the flash time and the delay time. check() and apply() pass the
// same constants, so a field is judged alike in both.
constexpr int kMinFlashTime = 200;
constexpr int kMaxFlashTime = 1000;
constexpr int kMaxMarkerWidth = 10;

// Fixed point with three decimals: 2.5 becomes 2.500 and 0.12345 becomes 0.123.
QString number(double value) {
    return QString::asprintf("%.3f", value);
}

// The field is returned without a parent, so the caller has to place it in a widget that will own
// it.
QLineEdit* edit(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    CPropertyPage::fitNumber(field);
    return field;
}

}  // namespace

CModePage::CModePage(Graph& graph, PropertiesCopy& copy)
    : CPropertyPage(graph, copy, QStringLiteral("Mode")) {
    auto* layout = new QVBoxLayout(this);
    auto* axes = new QHBoxLayout;
    axes->addWidget(axisGroup(m_x, QStringLiteral("X Axis"), QStringLiteral("x")));
    axes->addWidget(axisGroup(m_y, QStringLiteral("Y Axis"), QStringLiteral("y")));
    layout->addLayout(axes);
    layout->addWidget(selectionGroup());
    layout->addStretch();
    // Comes last because it writes to controls of both axis groups and of the selection group.
    // Called from a constructor, it reaches this class's own showCopy().
    showCopy();
}

// Creates one axis's controls, stores them in c and ties them to that axis in the copy. The click
// handlers keep references to c and to the copy's axis, so neither may go away while the buttons
// can still be clicked; c is therefore a member, m_x or m_y, and not a local.
QWidget* CModePage::axisGroup(AxisControls& c, const QString& title, const QString& name) {
    auto* group = new QGroupBox(title);
    auto* layout = new QVBoxLayout(group);
    // Radio buttons with the same parent exclude one another, so this inner box makes Linear and
    // Log a pair.
    auto* scale = new QGroupBox(QStringLiteral("Scale type"));
    auto* scaleLayout = new QVBoxLayout(scale);
    c.linear = new QRadioButton(QStringLiteral("Linear"));
    c.log = new QRadioButton(QStringLiteral("Log (base 10)"));
    c.linear->setObjectName(name + QStringLiteral("Linear"));
    c.log->setObjectName(name + QStringLiteral("Log"));
    scaleLayout->addWidget(c.linear);
    scaleLayout->addWidget(c.log);
    layout->addWidget(scale);
    c.autoscale = new QCheckBox(QStringLiteral("Autoscale"));
    c.autoscale->setObjectName(name + QStringLiteral("Autoscale"));
    layout->addWidget(c.autoscale);
    auto* range = new QFormLayout;
    const QString upper = name.toUpper();
    c.minimum = edit(name + QStringLiteral("Min"));
    c.maximum = edit(name + QStringLiteral("Max"));
    range->addRow(upper + QStringLiteral(" min : "), withMessage(c.minimum));
    range->addRow(upper + QStringLiteral(" max : "), withMessage(c.maximum));
    layout->addLayout(range);

    // The name prefix also selects the half of the copy: x gives m_copy.x, and any other name
    // gives m_copy.y.
    PropertiesCopy::AxisCopy& axis = name == QLatin1String("x") ? m_copy.x : m_copy.y;
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(c.linear), static_cast<QAbstractButton*>(c.log),
          static_cast<QAbstractButton*>(c.autoscale)})
        watch(button);
    watch(c.minimum);
    watch(c.maximum);
    // clicked follows a user's action and not setChecked(), so filling the page in showAxis() does
    // not run these handlers.
    connect(c.linear, &QRadioButton::clicked, this, [&axis] { axis.linear = 1; });
    connect(c.log, &QRadioButton::clicked, this, [&axis] { axis.linear = 0; });
    connect(c.autoscale, &QCheckBox::clicked, this, [&c, &axis](bool checked) {
        axis.autoscale = checked ? 1 : 0;
        c.minimum->setEnabled(!checked);
        c.maximum->setEnabled(!checked);
        // The fields can hold old text at this point, since showAxis() does not fill them while
        // autoscale is on. Unticking the box brings in the range kept in the copy.
        if (!checked) {
            c.minimum->setText(number(axis.minimum));
            c.maximum->setText(number(axis.maximum));
        }
    });
    return group;
}

QWidget* CModePage::selectionGroup() {
    auto* group = new QGroupBox(QStringLiteral("Selection mode"));
    auto* layout = new QGridLayout(group);
    m_flash = new QRadioButton(QStringLiteral("Flash  selection"));
    m_trace = new QRadioButton(QStringLiteral("Trace selection"));
    m_flash->setObjectName(QStringLiteral("flashSelection"));
    m_trace->setObjectName(QStringLiteral("traceSelection"));
    layout->addWidget(m_flash, 0, 0);
    layout->addWidget(m_trace, 0, 1);

    auto* flashForm = new QFormLayout;
    m_flashTime = edit(QStringLiteral("flashTime"));
    m_delayTime = edit(QStringLiteral("delayTime"));
    auto* flashLabel = new QLabel(QStringLiteral("Flash time:"));
    auto* delayLabel = new QLabel(QStringLiteral("Delay time:"));
    QWidget* flashBox = withMessage(m_flashTime);
    QWidget* delayBox = withMessage(m_delayTime);
    flashForm->addRow(flashLabel, flashBox);
    flashForm->addRow(delayLabel, delayBox);
    layout->addLayout(flashForm, 1, 0);
    // The boxes from withMessage() are listed in place of the bare fields, so a whole row
    // disappears together with its label.
    m_flashControls = {flashLabel, flashBox, delayLabel, delayBox};

    auto* traceForm = new QFormLayout;
    auto* buttons = new QHBoxLayout;
    m_horizontal = new QRadioButton(QStringLiteral("Horz. Trace"));
    m_vertical = new QRadioButton(QStringLiteral("Vert.  Trace"));
    m_horizontal->setObjectName(QStringLiteral("horzTrace"));
    m_vertical->setObjectName(QStringLiteral("vertTrace"));
    // The trace buttons are a pair of their own, apart from flash and trace.
    auto* traceGroup = new QButtonGroup(this);
    traceGroup->addButton(m_horizontal);
    traceGroup->addButton(m_vertical);
    buttons->addWidget(m_horizontal);
    buttons->addWidget(m_vertical);
    traceForm->addRow(buttons);
    m_template = new QComboBox;
    m_template->setObjectName(QStringLiteral("markerTemplate"));
    m_template->addItems(lineTypeNames(false));
    m_width = edit(QStringLiteral("markerWidth"));
    m_width->setToolTip(QStringLiteral("1 to %1 pixels").arg(kMaxMarkerWidth));
    m_markerColor = new ColorButton(ColorButton::Swatch);
    m_markerColor->setObjectName(QStringLiteral("markerColor"));
    auto* templateLabel = new QLabel(QStringLiteral("Template:"));
    auto* widthLabel = new QLabel(QStringLiteral("Width:"));
    auto* colorLabel = new QLabel(QStringLiteral("Marker color:"));
    QWidget* widthBox = withMessage(m_width);
    traceForm->addRow(templateLabel, m_template);
    traceForm->addRow(widthLabel, widthBox);
    traceForm->addRow(colorLabel, m_markerColor);
    layout->addLayout(traceForm, 1, 1);
    m_traceControls = {m_horizontal,  m_vertical,    m_template, widthBox,
                       m_markerColor, templateLabel, widthLabel, colorLabel};

    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_flash), static_cast<QAbstractButton*>(m_trace),
          static_cast<QAbstractButton*>(m_horizontal), static_cast<QAbstractButton*>(m_vertical)})
        watch(button);
    watch(m_flashTime);
    watch(m_delayTime);
    watch(m_template);
    watch(m_width);
    m_markerColor->onPicked = [this] { setModified(true); };
    connect(m_trace, &QRadioButton::clicked, this, [this] {
        showSelectionControls(true);
        // A page opened in flash mode has neither direction chosen. Without a default here,
        // apply() would turn the user's trace choice back into SM_FLASH.
        if (!m_horizontal->isChecked() && !m_vertical->isChecked()) m_vertical->setChecked(true);
    });
    connect(m_flash, &QRadioButton::clicked, this, [this] { showSelectionControls(false); });
    return group;
}

void CModePage::showAxis(AxisControls& c, const PropertiesCopy::AxisCopy& axis) {
    (axis.linear ? c.linear : c.log)->setChecked(true);
    c.autoscale->setChecked(axis.autoscale != 0);
    c.minimum->setEnabled(!axis.autoscale);
    c.maximum->setEnabled(!axis.autoscale);
    if (!axis.autoscale) {
        c.minimum->setText(number(axis.minimum));
        c.maximum->setText(number(axis.maximum));
    }
}

void CModePage::showSelectionControls(bool trace) {
    for (QWidget* control : m_flashControls) control->setVisible(!trace);
    for (QWidget* control : m_traceControls) control->setVisible(trace);
}

void CModePage::showCopy() {
    showAxis(m_x, m_copy.x);
    showAxis(m_y, m_copy.y);
    const LineTemplate& marker = m_copy.markerLine;
    m_markerColor->setColor(marker.color);
    m_width->setText(QString::number(marker.width));
    // Rows count from 0 and types from 1, so LT_DASH, type 2, is row 1. A type outside this range,
    // such as LT_CUSTOM, leaves the row as it was.
    if (marker.type >= LT_SOLID && marker.type <= LT_DASHDOTDOT)
        m_template->setCurrentIndex(marker.type - 1);
    m_flashTime->setText(QString::number(m_copy.showTime));
    m_delayTime->setText(QString::number(m_copy.delayTime));
    // In flash mode neither direction button is touched, so an earlier choice stays checked while
    // hidden.
    if (m_copy.selectionMode == SM_VERTICAL) m_vertical->setChecked(true);
    if (m_copy.selectionMode == SM_HORIZONTAL) m_horizontal->setChecked(true);
    (m_copy.selectionMode != SM_FLASH ? m_trace : m_flash)->setChecked(true);
    showSelectionControls(m_copy.selectionMode != SM_FLASH);
}

// Tests just the fields that count at the moment: a range when its autoscale is off, and either
// the marker width or the two times, depending on the mode.
void CModePage::check() {
    for (AxisControls* c : {&m_x, &m_y}) {
        if (c->autoscale->isChecked()) continue;
        double low = 0;
        double high = 0;
        // The first result is kept in a variable so that the maximum is read even when the minimum
        // fails; the comparisons below need both numbers.
        const bool lowRead = readDouble(c->minimum, low);
        if (!readDouble(c->maximum, high) || !lowRead) continue;
        // Equal ends fail as well: 5 to 5 is reported on the maximum. On a logarithmic scale 0 to
        // 10 passes this test and is then reported on the minimum.
        if (low >= high)
            complain(c->maximum, QStringLiteral("The maximum must be greater than the minimum."));
        else if (c->log->isChecked() && low <= 0)
            complain(c->minimum,
                     QStringLiteral("A logarithmic axis needs both ends greater than 0."));
    }
    // The numbers read into value are dropped; apply() reads the fields again for their values.
    int value = 0;
    if (m_trace->isChecked()) {
        readInt(m_width, 1, kMaxMarkerWidth, value);
    } else {
        readInt(m_flashTime, kMinFlashTime, kMaxFlashTime, value);
        readInt(m_delayTime, kMinFlashTime, kMaxFlashTime, value);
    }
}

// Sends one axis's range to the graph and returns false if the graph refuses it. With autoscale
// on, the copy's minimum and maximum are left alone, so they are there to show when the box is
// unticked.
bool CModePage::applyRange(AxisControls& c, PropertiesCopy::AxisCopy& axis, int item) {
    AxisSettings& settings = item == GI_XRANGE ? m_graph.xAxis() : m_graph.yAxis();
    if (c.autoscale->isChecked()) {
        axis.autoscale = 1;
        settings.autoscale = 1;
        return true;
    }
    double low = 0;
    double high = 0;
    readDouble(c.minimum, low);
    readDouble(c.maximum, high);
    axis.autoscale = 0;
    try {
        m_graph.setRange(item, low, high);
        axis.minimum = low;
        axis.maximum = high;
        return true;
    } catch (const GraphException& e) {
        // After a refusal the copy takes the range held in the graph's settings, so showCopy() at
        // the end of apply() replaces the refused numbers in the fields.
        Notifier::show(winId(), "libcurvex", e.what());
        axis.minimum = settings.minimum;
        axis.maximum = settings.maximum;
        return false;
    }
}

void CModePage::apply() {
    // Ranges before modes: a logarithmic mode is granted only for a range above 0, and the
    // range the user typed is the one it is judged on.
    applyRange(m_x, m_copy.x, GI_XRANGE);
    applyRange(m_y, m_copy.y, GI_YRANGE);
    m_copy.x.linear = m_x.linear->isChecked() ? 1 : 0;
    m_copy.y.linear = m_y.linear->isChecked() ? 1 : 0;
    // The last argument asks for a logarithmic axis, the opposite of the copy's linear flag.
    m_graph.setAxisModes(true, false, !m_copy.x.linear);
    m_graph.setAxisModes(false, true, !m_copy.y.linear);
    // The graph may leave an axis linear despite the request, and copying that back makes the
    // Linear button show it. check() skips the range of an autoscaled axis, so a refusal there
    // first appears here.
    if (!m_graph.xAxis().logarithmic) m_copy.x.linear = 1;
    if (!m_graph.yAxis().logarithmic) m_copy.y.linear = 1;

    int mode = SM_FLASH;
    if (m_trace->isChecked())
        mode = m_horizontal->isChecked() ? SM_HORIZONTAL
               : m_vertical->isChecked() ? SM_VERTICAL
                                         : SM_FLASH;
    m_copy.selectionMode = mode;
    {
        // The lock is held just for the write of mode; its scope ends before the marker line or
        // the flash times are applied.
        std::lock_guard<std::mutex> lock(m_graph.selectionMutex());
        m_graph.selection().state().mode = mode;
    }
    // Only the chosen mode's settings are taken. Edits left in the hidden controls are dropped,
    // because showCopy() refills those from the unchanged copy.
    if (mode != SM_FLASH) {
        LineTemplate& marker = m_copy.markerLine;
        readInt(m_width, 1, kMaxMarkerWidth, marker.width);
        // Row 1 gives type 2, LT_DASH, whose fixed text is 35 20. LT_SOLID has no fixed text, and
        // the test for null keeps a null pointer out of the string assignment.
        marker.type = m_template->currentIndex() + 1;
        const char* pattern = LinePen::standardPattern(marker.type);
        marker.pattern = pattern ? pattern : "";
        marker.color = m_markerColor->color();
        m_graph.markerLine().assign(marker);
    } else {
        readInt(m_flashTime, kMinFlashTime, kMaxFlashTime, m_copy.showTime);
        readInt(m_delayTime, kMinFlashTime, kMaxFlashTime, m_copy.delayTime);
        m_graph.selection().setFlashDuration(m_copy.showTime, m_copy.delayTime);
    }
    showCopy();
    repaintChart();
}
