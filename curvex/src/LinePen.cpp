#include "LinePen.h"

#include <algorithm>
#include <cstdlib>

#include "ColorRef.h"

namespace {

// Platform pens accept at most this many user dash entries; longer patterns are refused.
constexpr int kMaxDashEntries = 16;
// Longer dashes than this are no longer dashes on any screen; capping keeps the sum finite.
constexpr long kMaxDashLength = 100000;
// Below this width a round join looks like any other, and costs several times as much to draw.
constexpr int kRoundJoinWidth = 4;

Qt::PenCapStyle capStyle(int cap) {
    if (cap == LC_FLAT) return Qt::FlatCap;
    if (cap == LC_SQUARE) return Qt::SquareCap;
    return Qt::RoundCap;
}

}  // namespace

LinePen::LinePen(int width, std::uint32_t color, int type) {
    m_template.width = width;
    m_template.color = color;
    m_template.type = type;
    if (const char* text = standardPattern(type)) m_template.pattern = text;
    rebuild();
}

const char* LinePen::standardPattern(int type) {
    switch (type) {
        case LT_DASH:
            return "35 20";
        case LT_DOT:
            return "2 2";
        case LT_DASHDOT:
            return "35 20 7 20";
        case LT_DASHDOTDOT:
            return "35 20 7 15 7 20";
        default:
            return nullptr;
    }
}

QVector<qreal> LinePen::parsePattern(const std::string& text) {
    // One entry per token: a decimal number read like atoi, the rest of the token skipped.
    QVector<qreal> lengths;
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        while (pos < size && text[pos] == ' ') ++pos;
        if (pos >= size) break;
        bool negative = false;
        if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
        long value = 0;
        while (pos < size && text[pos] >= '0' && text[pos] <= '9') {
            value = std::min(kMaxDashLength, value * 10 + (text[pos] - '0'));
            ++pos;
        }
        while (pos < size && text[pos] != ' ') ++pos;
        if (negative && value > 0) return {};
        if (lengths.size() == kMaxDashEntries) return {};
        lengths.append(static_cast<qreal>(value));
    }
    qreal sum = 0;
    for (qreal length : lengths) sum += length;
    if (sum <= 0) return {};
    return lengths;
}

void LinePen::setType(int type) {
    m_template.type = type;
    if (const char* text = standardPattern(type)) m_template.pattern = text;
    rebuild();
}

void LinePen::setPattern(const std::string& pattern) {
    m_template.pattern = pattern;
    if (m_template.type >= LT_DASH && m_template.type <= LT_CUSTOM) rebuild();
}

void LinePen::setWidth(int width) {
    m_template.width = width;
    rebuild();
}

void LinePen::setColor(std::uint32_t color) {
    m_template.color = color;
    rebuild();
}

void LinePen::setCap(int cap) {
    m_template.cap = cap;
    rebuild();
}

void LinePen::assign(const LineTemplate& source) {
    m_template = source;
    if (const char* text = standardPattern(source.type)) m_template.pattern = text;
    rebuild();
}

void LinePen::rebuild() {
    const int width = std::max(1, m_template.width);
    QPen pen(colorFromRef(m_template.color), width, Qt::SolidLine, capStyle(m_template.cap),
             width >= kRoundJoinWidth ? Qt::RoundJoin : Qt::BevelJoin);
    if (m_template.type != LT_SOLID) {
        QVector<qreal> lengths = parsePattern(m_template.pattern);
        if (lengths.isEmpty()) return;
        // Dash and gap alternate through a pattern of odd length, so it repeats twice per cycle.
        if (lengths.size() % 2 != 0) lengths += QVector<qreal>(lengths);
        // The pattern is in pixels whatever the width, while Qt counts in pen widths.
        for (qreal& length : lengths) length /= width;
        pen.setDashPattern(lengths);
    }
    m_pen = pen;
}
