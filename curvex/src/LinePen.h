#pragma once

#include <QPen>
#include <QVector>
#include <cstdint>
#include <string>

#include "curvex/IGrapher.h"

/// @brief A LineTemplate together with the QPen built from it.
///
/// The pen is rebuilt whenever a field that shapes it changes. A template whose dash pattern
/// cannot make a pen (empty, all zero, negative, too many entries) keeps its previous pen.
class LinePen {
public:
    /// @brief A SOLID pen of the given width and colour with a round cap.
    explicit LinePen(int width = 1, std::uint32_t color = 0, int type = LT_SOLID);

    /// @brief The template's fields as they stand.
    const LineTemplate& lineTemplate() const { return m_template; }
    /// @brief The pen last built successfully.
    const QPen& pen() const { return m_pen; }

    /// @name Fields of the template
    /// @{
    int type() const { return m_template.type; }
    int width() const { return m_template.width; }
    std::uint32_t color() const { return m_template.color; }
    const std::string& pattern() const { return m_template.pattern; }
    /// @}

    /// @brief Sets the type; types 2 to 5 take their pattern text from the fixed table.
    void setType(int type);
    /// @brief Stores the text; the pen is rebuilt only for types 2 to 6.
    void setPattern(const std::string& pattern);
    /// @brief Sets the width in pixels and rebuilds the pen.
    void setWidth(int width);
    /// @brief Sets the colour and rebuilds the pen.
    void setColor(std::uint32_t color);
    /// @brief Sets the LineCap and rebuilds the pen.
    void setCap(int cap);
    /// @brief Copies every field of a caller's template and rebuilds the pen.
    void assign(const LineTemplate& source);

    /// @brief The fixed pattern text of types 2 to 5, nullptr for any other type.
    static const char* standardPattern(int type);
    /// @brief Dash and gap lengths in pixels read from a pattern text; an empty list when the
    /// text makes no usable pattern.
    static QVector<qreal> parsePattern(const std::string& text);

private:
    void rebuild();

    LineTemplate m_template;
    QPen m_pen;
};
