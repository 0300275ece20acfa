/*
 * Serializes a chart's appearance into one string by appending fields in a fixed order. The three
 * private functions each append one kind of value to the string that write() owns and returns. No
 * field carries a name or number, so adding, dropping or moving a write shifts everything after
 * it, and PropertiesReader::apply() must change in step.
 */
#include "PropertiesWriter.h"

#include <cstring>

#include "Graph.h"
#include "Selection.h"
#include "ValueLimits.h"

void PropertiesWriter::token(const std::string& text) {
    // The format has no escape for "]" and no room for longer texts: such a text is written
    // without its brackets and cut to length, so the file always reads back.
    m_out += '[';
    std::size_t written = 0;
    for (char c : text) {
        if (c == ']') continue;
        // The count is compared before it grows, so exactly kMaxTokenLength characters are kept.
        // Dropped brackets do not count towards it: "a]b" becomes "[ab]".
        if (written++ == static_cast<std::size_t>(ValueLimits::kMaxTokenLength)) break;
        m_out += c;
    }
    m_out += ']';
}

void PropertiesWriter::integer(std::int32_t value) {
    // Shifting the unsigned form gives the same bytes on every platform: 258 is written as 02 01
    // 00 00 and -1 as four FF bytes.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) m_out += static_cast<char>((bits >> shift) & 0xFF);
}

void PropertiesWriter::real(double value) {
    std::uint64_t bits = 0;
    // Copying the bits keeps the value exact, with no rounding through text: 1.0 becomes six zero
    // bytes, then F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) m_out += static_cast<char>((bits >> shift) & 0xFF);
}

std::string PropertiesWriter::write(Graph& graph) {
    std::string out;
    PropertiesWriter w(out);
    const TextItem& title = graph.title();
    const TextItem& xLabel = graph.xLabel();
    const TextItem& yLabel = graph.yLabel();
    const AxisSettings& x = graph.xAxis();
    const AxisSettings& y = graph.yAxis();
    const LegendSettings& legend = graph.legend();

    w.token("graph header");
    w.integer(title.visible);
    w.token(title.text);
    // The cast keeps all 32 bits of the colour, and the reader casts them back.
    w.integer(static_cast<std::int32_t>(title.color));
    w.token(title.font.face());
    w.integer(title.font.height());
    w.integer(xLabel.visible);
    w.integer(static_cast<std::int32_t>(xLabel.color));
    w.integer(yLabel.visible);
    w.integer(static_cast<std::int32_t>(yLabel.color));
    w.token(xLabel.font.face());
    w.integer(xLabel.font.height());
    w.token(yLabel.font.face());
    w.integer(yLabel.font.height());
    for (const AxisSettings* axis : {&x, &y}) {
        w.integer(axis->majorLabels);
        w.integer(axis->minorLabels);
        w.token(axis->format);
        w.integer(static_cast<std::int32_t>(axis->digitsColor));
    }
    for (const AxisSettings* axis : {&x, &y}) {
        w.token(axis->digitsFont.face());
        w.integer(axis->digitsFont.height());
    }
    w.integer(legend.visible);
    w.integer(legend.position);
    w.token(legend.font.face());
    w.integer(legend.font.height());
    w.integer(legend.sampleLength);
    w.integer(x.majorGrid);
    w.integer(x.minorGrid);
    w.integer(y.majorGrid);
    w.integer(y.minorGrid);
    for (const AxisSettings* axis : {&x, &y}) {
        w.integer(axis->grid.type());
        w.token(axis->grid.pattern());
    }
    for (const AxisSettings* axis : {&x, &y}) {
        w.integer(axis->majorTicks);
        w.integer(axis->minorTicks);
        w.integer(axis->majorCount);
        w.integer(axis->minorCount);
    }
    // Only the x axis's lengths are stored; on reading they go to both axes.
    w.integer(x.majorLength);
    w.integer(x.minorLength);
    // The mode codes differ by axis: 1 or 4 here, 2 or 8 for y. The reader compares with the
    // linear code of each axis, so the two sets cannot be swapped.
    w.integer(x.logarithmic ? 4 : 1);
    w.integer(x.autoscale);
    w.real(x.minimum);
    w.real(x.maximum);
    w.integer(y.logarithmic ? 8 : 2);
    w.integer(y.autoscale);
    w.real(y.minimum);
    w.real(y.maximum);
    w.integer(static_cast<std::int32_t>(graph.background()));
    w.integer(graph.borderVisible());
    w.integer(static_cast<std::int32_t>(graph.border().color()));
    w.integer(graph.selection().state().mode);
    return out;
}
