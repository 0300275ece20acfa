/*
 * Writes a chart to a PNG, SVG or PDF file by having it paint itself on the matching Qt paint
 * device. SaveAs asks for the path and type and hands them to Save, which settles the format and
 * calls one writer. The writers all give PaintPicture the size in screen pixels, so the layout
 * stays the one on the screen and the device's resolution does the rest. A failure travels back as
 * a text, with an empty one for success, and SaveAs shows it.
 */
#include "plots/PictureSaver.h"

#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include <cmath>

#include "curvex/IGrapher.h"
#include "plots/IUserDialogs.h"

namespace {

const char kPngScreen[] = "PNG image, screen resolution (*.png)";
const char kPng300[] = "PNG image, 300 dpi (*.png)";
const char kPng600[] = "PNG image, 600 dpi (*.png)";
const char kSvg[] = "SVG drawing (*.svg)";
const char kPdf[] = "PDF document (*.pdf)";
constexpr double kInchesPerMetre = 39.3700787;
constexpr double kPointsPerInch = 72.0;
// Larger images would not be made at all; printers need nothing near this.
constexpr double kMaxImageSide = 16384;

QString Failed(const QString& path) {
    return QStringLiteral("The picture could not be written to %1.").arg(path);
}

QString SavePng(IGrapher& chart, const QSize& size, const QString& path, double dpi,
                double screenDpi) {
    // At 600 dpi on a 96 dpi screen the scale is 6.25: a chart 400 pixels wide becomes 2500 wide,
    // and 2621 is the widest that stays within kMaxImageSide.
    const double scale = dpi / screenDpi;
    const QSize pixels(static_cast<int>(std::lround(size.width() * scale)),
                       static_cast<int>(std::lround(size.height() * scale)));
    if (pixels.width() > kMaxImageSide || pixels.height() > kMaxImageSide)
        return QStringLiteral("The picture would be too large at %1 dpi.").arg(dpi);
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull()) return QStringLiteral("There is not enough memory for the picture.");
    // A new QImage holds undefined pixels, so whatever the chart leaves unpainted would come out
    // as noise.
    image.fill(Qt::white);
    // PNG stores its resolution per metre: 600 dpi becomes 23622. It is set before painting
    // because text sized in points is scaled by the image's resolution.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi * kInchesPerMetre));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    if (chart.PaintPicture(&image, size.width(), size.height()) != S_OK || !image.save(path, "PNG"))
        return Failed(path);
    return QString();
}

QString SaveSvg(IGrapher& chart, const QSize& size, const QString& path, double screenDpi) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size);
    // A view box equal to the size makes one drawing unit one screen pixel.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(static_cast<int>(std::lround(screenDpi)));
    generator.setTitle(QFileInfo(path).completeBaseName());
    generator.setDescription(QStringLiteral("Chart drawn by Morvane"));
    return chart.PaintPicture(&generator, size.width(), size.height()) == S_OK ? QString()
                                                                               : Failed(path);
}

QString SavePdf(IGrapher& chart, const QSize& size, const QString& path, double screenDpi) {
    QPdfWriter writer(path);
    writer.setCreator(QStringLiteral("Morvane"));
    writer.setTitle(QFileInfo(path).completeBaseName());
    writer.setResolution(static_cast<int>(std::lround(screenDpi)));
    // One page exactly the size of the chart as it is seen on the screen.
    const QSizeF points(size.width() * kPointsPerInch / screenDpi,
                        size.height() * kPointsPerInch / screenDpi);
    // At 96 dpi a chart 400 pixels wide gives a page 300 points wide. ExactMatch keeps Qt from
    // taking a standard paper size that comes close.
    writer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    return chart.PaintPicture(&writer, size.width(), size.height()) == S_OK ? QString()
                                                                            : Failed(path);
}

}  // namespace

QString CPictureSaver::Filter() {
    // Save compares the chosen type with these same constants, so offered and compared texts must
    // stay identical. The first entry is also what SaveFilePath falls back to when the dialog
    // reports no type.
    return QStringList{kPngScreen, kPng300, kPng600, kSvg, kPdf}.join(QStringLiteral(";;"));
}

QString CPictureSaver::Save(IGrapher& chart, const QSize& size, const QString& path,
                            const QString& filter, double screenDpi) {
    // The negated comparison refuses NaN as well as zero and negative values; the writers divide
    // by screenDpi or round it.
    if (size.width() < 1 || size.height() < 1 || !(screenDpi > 0))
        return QStringLiteral("The chart has no size to draw a picture of.");
    // A path from SaveFilePath has been through this already; it matters for callers that pass
    // their own.
    const QString target = IUserDialogs::WithTypeSuffix(path, filter);
    QString suffix = QFileInfo(target).suffix().toLower();
    // An extension of its own names no picture type: the chosen type decides what is written.
    if (suffix != "png" && suffix != "svg" && suffix != "pdf")
        suffix = filter == kSvg ? "svg" : filter == kPdf ? "pdf" : "png";
    if (suffix == "svg") return SaveSvg(chart, size, target, screenDpi);
    if (suffix == "pdf") return SavePdf(chart, size, target, screenDpi);
    // Only two types name a resolution of their own. A .png name typed while SVG or PDF is chosen
    // is written at the screen's.
    const double dpi = filter == kPng600 ? 600 : filter == kPng300 ? 300 : screenDpi;
    return SavePng(chart, size, target, dpi, screenDpi);
}

void CPictureSaver::SaveAs(IGrapher& chart, QWidget& view, IUserDialogs& dialogs,
                           const QString& folder) {
    // A chart of no document starts where the last picture went.
    static QString lastFolder;
    QString filter = kPngScreen;
    const QString path =
        dialogs.SaveFilePath(&view, QStringLiteral("Save picture as"),
                             folder.isEmpty() ? lastFolder : folder, Filter(), &filter);
    if (path.isEmpty()) return;
    // Shared by all charts for the rest of the run, and set before Save, so a failed write moves
    // it too.
    lastFolder = QFileInfo(path).absolutePath();
    const QString error = Save(chart, view.size(), path, filter, view.logicalDpiX());
    if (!error.isEmpty())
        dialogs.Message(&view, QStringLiteral("Save picture as"), error, IUserDialogs::Warning);
}
