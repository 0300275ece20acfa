/*
 * Decodes properties content with a cursor that moves forward over the bytes, and stores each
 * value in the chart as soon as it is read. The token and number functions check that enough bytes
 * remain, advance the cursor and throw through fail() on bad input. Nothing in the content names a
 * field, so meaning comes from position alone: the sequence of reads in apply() must match the
 * sequence of writes in PropertiesWriter::write() exactly.
 */
#include "PropertiesReader.h"

#include <cmath>
#include <cstring>

#include "Graph.h"
#include "GraphException.h"
#include "Selection.h"
#include "ValueLimits.h"

void PropertiesReader::fail() {
    throw GraphException("Graph: unexpected format!");
}

std::string PropertiesReader::token() {
    // The opening character is taken without a look, as files have always been read.
    if (m_pos >= m_bytes.size()) fail();
    ++m_pos;
    const std::size_t start = m_pos;
    // The extra 1 leaves room for the closing bracket, so a text of exactly kMaxTokenLength
    // characters passes and one longer fails.
    const std::size_t limit = std::min(m_bytes.size(), start + ValueLimits::kMaxTokenLength + 1);
    const std::size_t end = m_bytes.find(']', start);
    if (end == std::string::npos || end >= limit) fail();
    // For "[graph header]" read from 0, start is 1 and end is 13; the text has 12 characters and
    // the cursor moves to 14.
    m_pos = end + 1;
    return m_bytes.substr(start, end - start);
}

std::int32_t PropertiesReader::integer() {
    // The subtraction cannot wrap, because no read moves the cursor past the end of the bytes.
    if (m_bytes.size() - m_pos < 4) fail();
    std::uint32_t bits = 0;
    // The lowest byte comes first: 02 01 00 00 gives 2 + 256 = 258. Without the unsigned char
    // cast, a byte of 0x80 or more could be sign-extended and set the higher bits.
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_pos++])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::int32_t PropertiesReader::integer(int low, int high) {
    const std::int32_t value = integer();
    if (!ValueLimits::inRange(value, low, high)) fail();
    return value;
}

// Negative heights are accepted, so the range is symmetric around 0.
std::int32_t PropertiesReader::fontHeight() {
    return integer(-ValueLimits::kMaxFontHeight, ValueLimits::kMaxFontHeight);
}

double PropertiesReader::real() {
    if (m_bytes.size() - m_pos < 8) fail();
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_bytes[m_pos++])) << (8 * i);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    // Any 8 bytes form some double, so infinities and NaN have to be refused here.
    if (!std::isfinite(value)) fail();
    return value;
}

void PropertiesReader::apply(Graph& graph, const std::string& bytes) {
    using L = ValueLimits;
    PropertiesReader r(bytes);
    if (r.token() != "graph header") r.fail();

    TextItem& title = graph.title();
    title.visible = r.integer();
    const std::string text = r.token();
    // An empty title hides the title whatever flag was just read, and the chart keeps its former
    // text.
    if (text.empty())
        title.visible = 0;
    else
        title.text = text;
    title.color = static_cast<std::uint32_t>(r.integer());
    title.font.setFace(r.token());
    title.font.setHeight(r.fontHeight());

    TextItem& xLabel = graph.xLabel();
    TextItem& yLabel = graph.yLabel();
    xLabel.visible = r.integer();
    xLabel.color = static_cast<std::uint32_t>(r.integer());
    yLabel.visible = r.integer();
    yLabel.color = static_cast<std::uint32_t>(r.integer());
    xLabel.font.setFace(r.token());
    xLabel.font.setHeight(r.fontHeight());
    yLabel.font.setFace(r.token());
    yLabel.font.setHeight(r.fontHeight());

    AxisSettings& x = graph.xAxis();
    AxisSettings& y = graph.yAxis();
    for (AxisSettings* axis : {&x, &y}) {
        axis->majorLabels = r.integer();
        axis->minorLabels = r.integer();
        axis->format = r.token();
        axis->digitsColor = static_cast<std::uint32_t>(r.integer());
    }
    for (AxisSettings* axis : {&x, &y}) {
        axis->digitsFont.setFace(r.token());
        axis->digitsFont.setHeight(r.fontHeight());
    }

    LegendSettings& legend = graph.legend();
    legend.visible = r.integer();
    legend.position = r.integer(LegendSettings::Bottom, LegendSettings::Right);
    legend.font.setFace(r.token());
    legend.font.setHeight(r.fontHeight());
    legend.sampleLength = r.integer(0, L::kMaxSampleLength);

    x.majorGrid = r.integer();
    x.minorGrid = r.integer();
    y.majorGrid = r.integer();
    y.minorGrid = r.integer();
    for (AxisSettings* axis : {&x, &y}) {
        // The axis's pen is replaced whole: type and pattern come from the content, the rest from
        // this fresh pen.
        LinePen grid(1, 0);
        grid.setType(r.integer());
        grid.setPattern(r.token());
        axis->grid = grid;
    }
    for (AxisSettings* axis : {&x, &y}) {
        axis->majorTicks = r.integer();
        axis->minorTicks = r.integer();
        axis->majorCount = r.integer(0, L::kMaxMajorCount);
        axis->minorCount = r.integer(0, L::kMaxMinorCount);
    }
    // The content holds one major and one minor length, shared by both axes.
    x.majorLength = y.majorLength = r.integer(0, L::kMaxTickLength);
    x.minorLength = y.minorLength = r.integer(0, L::kMaxTickLength);

    const std::int32_t xMode = r.integer();
    x.autoscale = r.integer();
    x.minimum = r.real();
    x.maximum = r.real();
    const std::int32_t yMode = r.integer();
    y.autoscale = r.integer();
    y.minimum = r.real();
    y.maximum = r.real();
    // The x axis is linear for code 1 and the y axis for code 2; any other code, such as the
    // writer's 4 and 8, selects logarithmic. The modes are set after both ranges are stored.
    graph.setAxisModes(true, false, xMode != 1);
    graph.setAxisModes(false, true, yMode != 2);

    graph.background() = static_cast<std::uint32_t>(r.integer());
    graph.borderVisible() = r.integer();
    graph.border().setColor(static_cast<std::uint32_t>(r.integer()));
    graph.selection().state().mode = r.integer(SM_FLASH, SM_HORIZONTAL);
}
