#pragma once

#include <QString>

class IGrapher;
class IGrapherNotifier;
class QPainter;
class QWidget;

/// @brief The chart library, loaded once at run time; the viewer never links against it.
///
/// The library is looked for, in this order, at the path given by SetLibraryPath, at the path in
/// the environment variable MORVANE_CURVEX_LIBRARY, beside the program, in the program's
/// ../curvex (the build tree), in the installed library folder relative to the program, and in
/// the library folder of the configured install prefix.
class CCurvexLibrary {
public:
    /// @brief Sets the first place to look; no effect once the library is loaded.
    static void SetLibraryPath(const QString& path);
    /// @brief Loads the library when that was not yet tried; true when it is loaded.
    static bool Load();
    /// @brief A new chart holding one reference, or null when the library is not loaded.
    static IGrapher* CreateGrapher();
    /// @brief The range a chart's autoscale makes of data from @p minimum to @p maximum (the
    /// library's own rounding); left as it is when the library is not loaded.
    static void RoundRange(double& minimum, double& maximum);
    /// @brief Routes the chart messages of every chart to @p notifier (null: message boxes).
    static void SetNotifier(IGrapherNotifier* notifier);
    /// @brief Why the library could not be loaded; empty when it was.
    static QString ErrorText();
    /// @brief Paints the note that stands in a chart's place when the library is missing.
    static void PaintMissing(QWidget& host, QPainter& painter);
};
