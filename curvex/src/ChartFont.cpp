#include "ChartFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "ValueLimits.h"

namespace {

constexpr int kDefaultPixelSize = 13;

// Qt's pixel size is about the character height, so the line of a font is taller than its
// pixel size by a margin that depends on the face and does not grow in proportion. Line heights
// grow with the pixel size, so the largest size whose line fits is found by bisection.
int fittingPixelSize(QFont font, int lineHeight) {
    auto lineOf = [&font](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetrics(font).height();
    };
    if (lineOf(lineHeight) <= lineHeight) return lineHeight;
    int fits = 1;
    int tooTall = lineHeight;
    while (tooTall - fits > 1) {
        const int middle = fits + (tooTall - fits) / 2;
        if (lineOf(middle) <= lineHeight)
            fits = middle;
        else
            tooTall = middle;
    }
    return fits;
}

// A family that several foundries make is named "Family [Foundry]"; the family name alone
// finds it, and a properties file cannot keep the bracket.
QString withoutFoundry(const QString& family) {
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    return foundry > 0 ? family.left(foundry) : family;
}

}  // namespace

ChartFont::ChartFont(const std::string& face, int height) : m_face(face), m_height(height) {}

QStringList ChartFont::systemFamilies() {
    QStringList families;
    for (const QString& listed : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(listed)) continue;
        const QString family = withoutFoundry(listed);
        const bool storable =
            !family.isEmpty() && family.size() <= ValueLimits::kMaxTokenLength &&
            !family.contains(QLatin1Char(']')) &&
            std::all_of(family.begin(), family.end(), [](QChar c) { return c.unicode() <= 0xFF; });
        if (storable && !families.contains(family)) families << family;
    }
    families.sort(Qt::CaseInsensitive);
    return families;
}

QString ChartFont::drawnFamily(const std::string& face) {
    return withoutFoundry(
        QFontInfo(QFont(QString::fromLatin1(face.data(), static_cast<int>(face.size())))).family());
}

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
    if (m_height > 0) font.setPixelSize(fittingPixelSize(font, m_height));
    m_font = font;
    m_metrics.emplace(font);
}
