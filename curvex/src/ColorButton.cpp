/*
 * Builds a drop-down of fixed colours plus a free choice, and shows the current colour either as
 * an icon or as the colour of the caption. Menu choices go through pick, which stores the colour
 * and then notifies the owner, while setColor only stores and redraws. Colours are held as
 * 0x00BBGGRR and become QColor just for drawing and for the dialog.
 */
#include "ColorButton.h"

#include <QColorDialog>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

#include "ColorRef.h"

namespace {

struct NamedColor {
    const char* name;
    std::uint32_t ref;
};

// The colours most charts want, as 0x00BBGGRR.
const NamedColor kPalette[] = {
    {"Black", 0x000000},    {"Dark grey", 0x404040}, {"Grey", 0x808080},
    {"Silver", 0xC0C0C0},   {"White", 0xFFFFFF},     {"Red", 0x0000FF},
    {"Dark red", 0x000080}, {"Orange", 0x0080FF},    {"Yellow", 0x00FFFF},
    {"Olive", 0x008080},    {"Green", 0x00FF00},     {"Dark green", 0x008000},
    {"Cyan", 0xFFFF00},     {"Teal", 0x808000},      {"Blue", 0xFF0000},
    {"Navy", 0x800000},     {"Magenta", 0xFF00FF},   {"Purple", 0x800080},
};

// The inverse of colorFromRef, with alpha dropped: red 255, green 128, blue 0 gives 0x0080FF.
std::uint32_t refFromColor(const QColor& color) {
    return static_cast<std::uint32_t>(color.red()) |
           static_cast<std::uint32_t>(color.green()) << 8 |
           static_cast<std::uint32_t>(color.blue()) << 16;
}

// The outline of drawRect reaches one pixel past the given size, hence the - 1: a 16 x 12 swatch
// ends at column 15 and row 11.
QIcon swatch(const QColor& color, const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

}  // namespace

ColorButton::ColorButton(Mode mode, QWidget* parent) : QToolButton(parent), m_mode(mode) {
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(mode == Swatch ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    if (mode == Swatch) setIconSize(QSize(36, 14));
    auto* menu = new QMenu(this);
    for (const NamedColor& entry : kPalette) {
        QAction* action = menu->addAction(swatch(colorFromRef(entry.ref), QSize(16, 12)),
                                          QString::fromLatin1(entry.name));
        const std::uint32_t ref = entry.ref;
        connect(action, &QAction::triggered, this, [this, ref] { pick(ref); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("More...")), &QAction::triggered, this, [this] {
        const QColor chosen = QColorDialog::getColor(colorFromRef(m_color), this);
        // A cancelled dialog returns an invalid colour; the button then keeps its colour and
        // onPicked stays silent.
        if (chosen.isValid()) pick(refFromColor(chosen));
    });
    setMenu(menu);
    showColor();
}

void ColorButton::setColor(std::uint32_t color) {
    m_color = color & 0xFFFFFF;
    showColor();
}

// The colour is stored before the callback runs, so onPicked can already read the new value
// through color().
void ColorButton::pick(std::uint32_t color) {
    setColor(color);
    if (onPicked) onPicked();
}

void ColorButton::showColor() {
    const QColor color = colorFromRef(m_color);
    if (m_mode == Swatch) {
        setIcon(swatch(color, iconSize()));
        return;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, color);
    setPalette(palette);
}
