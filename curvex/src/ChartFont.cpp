#include "ChartFont.h"

#include <QString>
#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kDefaultPixelSize = 13;

}  // namespace

ChartFont::ChartFont(const std::string& face, int height) : m_face(face), m_height(height) {}

void ChartFont::setFace(const std::string& face) {
    m_face = face;
    m_font.reset();
    m_metrics.reset();
}

void ChartFont::setHeight(int height) {
    m_height = height;
    m_font.reset();
    m_metrics.reset();
}

const QFont& ChartFont::font() const {
    if (!m_font) build();
    return *m_font;
}

const QFontMetrics& ChartFont::metrics() const {
    if (!m_metrics) build();
    return *m_metrics;
}

void ChartFont::build() const {
    QFont font(QString::fromLatin1(m_face.data(), static_cast<int>(m_face.size())));
    font.setWeight(QFont::Normal);
    const int height = std::abs(m_height);
    font.setPixelSize(height == 0 ? kDefaultPixelSize : height);
    if (m_height > 0) {
        // Qt's pixel size is the character height; shrink until the whole cell fits.
        const int cell = QFontMetrics(font).height();
        if (cell > m_height) font.setPixelSize(std::max(1, m_height * m_height / cell));
    }
    m_font = font;
    m_metrics.emplace(font);
}
