#pragma once

#include <QSize>
#include <QString>

class IGrapher;
class IUserDialogs;
class QWidget;

/// @brief Saves a chart as a picture for papers and reports: PNG at the screen's resolution or
/// at 300 or 600 dpi, SVG, or PDF. In SVG and PDF texts stay texts and curves stay paths.
class CPictureSaver {
public:
    /// @brief The file types offered, as a file dialog filter.
    static QString Filter();
    /// @brief Writes a picture of @p chart laid out at @p size to @p path.
    /// @param filter the file type chosen in the dialog; a path without an extension gets the
    /// type's, and an extension that names another picture type wins over it.
    /// @param screenDpi the resolution the chart is seen at, in dots per inch.
    /// @return empty on success, else the reason for the user.
    static QString Save(IGrapher& chart, const QSize& size, const QString& path,
                        const QString& filter, double screenDpi);
    /// @brief Asks for a file through @p dialogs and saves @p view's chart to it; a failure is
    /// shown through @p dialogs as well.
    /// @param folder where the dialog starts; without one, where the last picture went.
    static void SaveAs(IGrapher& chart, QWidget& view, IUserDialogs& dialogs,
                       const QString& folder = QString());
};
