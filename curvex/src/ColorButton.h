#pragma once

#include <QToolButton>
#include <cstdint>
#include <functional>

/// @brief A button that shows a colour and lets the user pick another from its drop-down
/// palette, or any colour through "More...".
///
/// In swatch mode the button shows a filled rectangle of its colour; in text mode it shows its
/// own caption written in its colour, in whatever font it was given.
class ColorButton : public QToolButton {
public:
    enum Mode { Swatch, Text };

    /// @brief A black button of this mode.
    explicit ColorButton(Mode mode, QWidget* parent = nullptr);

    /// @brief The colour as 0x00BBGGRR.
    std::uint32_t color() const { return m_color; }
    /// @brief Shows color; does not call the change callback.
    void setColor(std::uint32_t color);
    /// @brief Called after the user picked a colour.
    std::function<void()> onPicked;

private:
    void pick(std::uint32_t color);
    void showColor();

    Mode m_mode;
    std::uint32_t m_color = 0;
};
