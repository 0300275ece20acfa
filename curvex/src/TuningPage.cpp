/*
 * Lets the user edit tick counts, tick lengths and number labels of both axes and writes them to
 * the chart. The constructor builds the controls, using the same helpers for x and y, and showCopy
 * fills them from the shared copy. Clicks on check boxes go into the copy at once, while typed
 * numbers are read from the edits by apply. apply changes the chart first, then refreshes the copy
 * from it and calls showCopy.
 */
#include "TuningPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <utility>

#include "Graph.h"

namespace {

// What the count and length edits accept, as their spin buttons always have.
constexpr int kMaxCount = 100;
constexpr int kMaxLength = 100;
// Minor ticks of a logarithmic axis mark 2 to 9 of every decade.
constexpr int kLogMinorCount = 8;

QLineEdit* edit(const QString& name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    CPropertyPage::fitNumber(field);
    // Counts and lengths share this tooltip, which fits both because kMaxCount and kMaxLength are
    // both 100; if one changes, the text must be told apart.
    field->setToolTip(QStringLiteral("0 to %1").arg(kMaxCount));
    return field;
}

}  // namespace

CTuningPage::CTuningPage(Graph& graph, PropertiesCopy& copy)
    : CPropertyPage(graph, copy, QStringLiteral("Tuning")) {
    auto* layout = new QVBoxLayout(this);
    auto* axes = new QHBoxLayout;
    axes->addWidget(axisGroup(m_x, m_copy.x, QStringLiteral("x")));
    axes->addWidget(axisGroup(m_y, m_copy.y, QStringLiteral("y")));
    layout->addLayout(axes);
    auto* lengths = new QGroupBox(QStringLiteral("Ticks length"));
    auto* form = new QFormLayout(lengths);
    m_majorLength = edit(QStringLiteral("majorLength"));
    m_minorLength = edit(QStringLiteral("minorLength"));
    form->addRow(QStringLiteral("Major "), withMessage(m_majorLength));
    form->addRow(QStringLiteral("Minor"), withMessage(m_minorLength));
    watch(m_majorLength);
    watch(m_minorLength);
    layout->addWidget(lengths);
    layout->addStretch();
    // Runs last, as it writes to the controls made above, whose pointers are not set before.
    showCopy();
}

// The name, "x" or "y", picks the titles and starts the object names: "x" leads to "xMajorTicks",
// "xMajorCount" and "xMajorLabels". The click handlers hold a reference to axis, so the copy must
// outlive the page's controls.
QWidget* CTuningPage::axisGroup(AxisControls& c, PropertiesCopy::AxisCopy& axis,
                                const QString& name) {
    const bool x = name == QLatin1String("x");
    auto* group = new QGroupBox(x ? QStringLiteral("X Axis ") : QStringLiteral("Y Axis "));
    auto* layout = new QVBoxLayout(group);
    auto* ticks = new QGroupBox(QStringLiteral("Ticks"));
    auto* tickLayout = new QVBoxLayout(ticks);
    tickRow(tickLayout, c.major, axis.majorShown, axis.majorCount, QStringLiteral("Major"),
            name + QStringLiteral("Major"));
    tickRow(tickLayout, c.minor, axis.minorShown, axis.minorCount, QStringLiteral("minor"),
            name + QStringLiteral("Minor"));
    layout->addWidget(ticks);
    auto* labels = new QGroupBox(QStringLiteral("Labels"));
    auto* labelLayout = new QVBoxLayout(labels);
    c.majorLabels =
        new QCheckBox(x ? QStringLiteral("At major ticks") : QStringLiteral("Major Y digits"));
    c.minorLabels =
        new QCheckBox(x ? QStringLiteral("At minor ticks") : QStringLiteral("minor Y digits"));
    c.majorLabels->setObjectName(name + QStringLiteral("MajorLabels"));
    c.minorLabels->setObjectName(name + QStringLiteral("MinorLabels"));
    labelLayout->addWidget(c.majorLabels);
    labelLayout->addWidget(c.minorLabels);
    layout->addWidget(labels);
    watch(c.majorLabels);
    watch(c.minorLabels);
    connect(c.majorLabels, &QCheckBox::clicked, this,
            [&axis](bool on) { axis.majorLabels = on ? 1 : 0; });
    connect(c.minorLabels, &QCheckBox::clicked, this,
            [&axis](bool on) { axis.minorLabels = on ? 1 : 0; });
    return group;
}

void CTuningPage::tickRow(QLayout* layout, TickControls& c, int& shown, int& count,
                          const QString& text, const QString& name) {
    auto* row = new QHBoxLayout;
    c.shown = new QCheckBox(text);
    c.shown->setObjectName(name + QStringLiteral("Ticks"));
    c.count = edit(name + QStringLiteral("Count"));
    row->addWidget(c.shown);
    row->addWidget(withMessage(c.count));
    // The cast holds because axisGroup passes a QVBoxLayout; a layout that is no QBoxLayout would
    // make it invalid.
    static_cast<QBoxLayout*>(layout)->addLayout(row);
    watch(c.shown);
    watch(c.count);
    // Qt emits clicked for the user's clicks, not for setChecked, so showTick can set the box
    // without writing to the copy. Unticking zeroes the count in the copy but leaves the text in
    // the edit, ready for when the box is ticked again.
    connect(c.shown, &QCheckBox::clicked, this, [&c, &shown, &count](bool on) {
        shown = on ? 1 : 0;
        c.count->setEnabled(on);
        if (!on) count = 0;
    });
}

void CTuningPage::showTick(TickControls& c, int shown, int count) {
    c.shown->setChecked(shown != 0);
    c.count->setEnabled(shown != 0);
    if (shown) c.count->setText(QString::number(count));
}

void CTuningPage::showCopy() {
    for (auto [c, axis] : {std::pair{&m_x, &m_copy.x}, std::pair{&m_y, &m_copy.y}}) {
        showTick(c->major, axis->majorShown, axis->majorCount);
        showTick(c->minor, axis->minorShown, axis->minorCount);
        c->majorLabels->setChecked(axis->majorLabels != 0);
        c->minorLabels->setChecked(axis->minorLabels != 0);
    }
    m_majorLength->setEnabled(true);
    m_minorLength->setEnabled(true);
    m_majorLength->setText(m_copy.majorLength > 0 ? QString::number(m_copy.majorLength)
                                                  : QString());
    m_minorLength->setText(m_copy.minorLength > 0 ? QString::number(m_copy.minorLength)
                                                  : QString());
}

// Runs readInt for its checks alone; the number is dropped here and apply reads it again. Counts
// of unticked kinds are passed over, so text left in a disabled edit is not examined.
void CTuningPage::check() {
    int value = 0;
    for (AxisControls* c : {&m_x, &m_y})
        for (TickControls* t : {&c->major, &c->minor})
            if (t->shown->isChecked()) readInt(t->count, 0, kMaxCount, value);
    readInt(m_majorLength, 0, kMaxLength, value, true);
    readInt(m_minorLength, 0, kMaxLength, value, true);
}

// Both counts start at 0, so an unticked kind ends with its ticks off and count 0, and a ticked
// box with a count of 0 is switched off the same way. A logarithmic axis then overrides this: both
// kinds are on and minorCount is 8, whatever was typed.
void CTuningPage::applyAxis(AxisControls& c, AxisSettings& axis, bool logarithmic) {
    int majorCount = 0;
    int minorCount = 0;
    if (c.major.shown->isChecked()) readInt(c.major.count, 0, kMaxCount, majorCount);
    if (c.minor.shown->isChecked()) readInt(c.minor.count, 0, kMaxCount, minorCount);
    axis.majorTicks = majorCount != 0 ? 1 : 0;
    axis.majorCount = majorCount;
    axis.minorTicks = minorCount != 0 ? 1 : 0;
    axis.minorCount = minorCount;
    if (logarithmic) {
        // A logarithmic axis has a tick at every decade and at 2 to 9 between them.
        axis.majorTicks = 1;
        axis.minorTicks = 1;
        axis.minorCount = kLogMinorCount;
    }
    axis.majorLabels = c.majorLabels->isChecked() ? 1 : 0;
    axis.minorLabels = c.minorLabels->isChecked() ? 1 : 0;
}

void CTuningPage::apply() {
    AxisSettings& x = m_graph.xAxis();
    AxisSettings& y = m_graph.yAxis();
    // Kept because applyAxis overwrites majorCount on a logarithmic axis too, where the typed
    // count must not stick: with 5 stored and 9 typed, the axis is put back to 5 below.
    const int xMajor = x.majorCount;
    const int yMajor = y.majorCount;
    applyAxis(m_x, x, !m_copy.x.linear);
    applyAxis(m_y, y, !m_copy.y.linear);
    if (!m_copy.x.linear) x.majorCount = xMajor;
    if (!m_copy.y.linear) y.majorCount = yMajor;

    int majorLength = 0;
    int minorLength = 0;
    readInt(m_majorLength, 0, kMaxLength, majorLength, true);
    readInt(m_minorLength, 0, kMaxLength, minorLength, true);
    // A length of 0 hides that kind of ticks and keeps the length for when they come back.
    if (majorLength > 0) {
        x.majorLength = y.majorLength = majorLength;
    } else {
        // Coming after applyAxis, this also turns off the major ticks that a logarithmic axis has
        // just forced on.
        x.majorTicks = y.majorTicks = 0;
    }
    if (minorLength > 0) {
        x.minorLength = y.minorLength = minorLength;
    } else {
        x.minorTicks = y.minorTicks = 0;
    }
    m_copy.x.majorLabels = x.majorLabels;
    m_copy.x.minorLabels = x.minorLabels;
    m_copy.y.majorLabels = y.majorLabels;
    m_copy.y.minorLabels = y.minorLabels;
    // The copy is refreshed once the chart has its final values, and the controls after the copy;
    // in another order the page would show old values.
    m_copy.loadTicks(m_graph);
    showCopy();
    repaintChart();
}
