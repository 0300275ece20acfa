#pragma once

#include <QImage>

class CMainFrame;

/// @brief A picture of @p frame with the floating chart window, the check windows and the open
/// filter and plug-in dialogs drawn where they stand over it, and a message box the frame waits
/// on drawn in its middle.
QImage WindowPicture(CMainFrame& frame);
