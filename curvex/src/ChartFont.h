#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <optional>
#include <string>

/// @brief A font named by face and logical height, built on first use and dropped on change.
///
/// A positive height is the height of the whole text cell, a negative one the height of the
/// characters alone, as logical font heights have always been counted; 0 asks for a default.
/// For a positive height the font is the largest size of the face whose line height does not
/// exceed it, so text never spills out of the cell the layout gave it.
class ChartFont {
public:
    /// @brief A font of this face and logical height, not built yet.
    ChartFont(const std::string& face, int height);

    /// @brief Face name, 8-bit Latin-1.
    const std::string& face() const { return m_face; }
    /// @brief Logical height as stored.
    int height() const { return m_height; }
    /// @brief Changes the face; the font is built again on next use.
    void setFace(const std::string& face);
    /// @brief Changes the height; the font is built again on next use.
    void setHeight(int height);

    /// @brief The font families of the system that a properties file can keep (8-bit names
    /// without "]"), sorted, each once.
    static QStringList systemFamilies();
    /// @brief The family that text in face is drawn with: face itself when the system has it,
    /// else the family the system puts in its place.
    static QString drawnFamily(const std::string& face);

    /// @brief The font, normal weight (built now when needed).
    const QFont& font() const;
    /// @brief Metrics of font().
    const QFontMetrics& metrics() const;
    /// @brief Height of one line of text in pixels as the layout counts it: the logical height
    /// itself when positive, else the line height of the font built for it.
    int cellHeight() const { return m_height > 0 ? m_height : metrics().height(); }

private:
    void build() const;

    std::string m_face;
    int m_height;
    mutable std::optional<QFont> m_font;
    mutable std::optional<QFontMetrics> m_metrics;
};
