/*
 * Renders a chart into an image measured in tenths of a millimetre and hands it to the clipboard.
 * A null image is how render tells push that there is nothing to copy.
 */
#include "ClipboardImage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "ColorRef.h"
#include "Graph.h"
#include "LayoutRestorer.h"

namespace {

constexpr double kInchesPerMetre = 39.37007933;

}  // namespace

QImage ClipboardImage::render(Graph& graph, std::int32_t width, std::int32_t height,
                              std::int32_t resolution) {
    // An inch is 254 tenths of a millimetre: 1000 at 300 dpi gives 1181.1, cut to 1181 pixels.
    const double cx = std::trunc(double(resolution) * width / 254);
    const double cy = std::trunc(double(resolution) * height / 254);
    if (!(cx >= 1 && cy >= 1 && cx <= kMaxSide && cy <= kMaxSide)) return QImage();
    QImage image(static_cast<int>(cx), static_cast<int>(cy), QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(colorFromRef(graph.background()));
    QSize screen(image.width(), image.height());
    QWidget* host = graph.host();
    if (QScreen* s = host && host->screen() ? host->screen() : QGuiApplication::primaryScreen())
        screen = s->size();
    {
        LayoutRestorer restorer(graph);
        // The chart grows no larger than the screen; an image 2480 wide on a 1920 screen keeps 560
        // columns of plain background on the right.
        graph.totalRect() = {0, 0, std::min(screen.width(), image.width()),
                             std::min(screen.height(), image.height())};
        QPainter painter(&image);
        graph.paint(painter, host ? host->font() : QFont());
    }
    // 300 dpi becomes 11811 dots per metre, which carries the print size along with the pixels.
    const int dotsPerMetre = static_cast<int>(std::trunc(resolution * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    return image;
}

bool ClipboardImage::push(Graph& graph, std::int32_t width, std::int32_t height,
                          std::int32_t resolution) {
    const QImage image = render(graph, width, height, resolution);
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}
