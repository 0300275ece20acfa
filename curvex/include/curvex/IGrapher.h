#pragma once

#include <cstdint>
#include <string>

#include "curvex/CurvexExport.h"
#include "curvex/IGrapherArchive.h"
#include "curvex/IGrapherNotifier.h"

class QPaintDevice;

/// @brief 32-bit result of every IGrapher operation; negative values are failures.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
inline constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
inline constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);

/// @brief Chart-wide elements as the item operations number them.
enum GrapherItem : std::int32_t {
    GI_XRANGE = 2,
    GI_YRANGE = 3,
    GI_TITLE = 4,
    GI_XLABEL = 5,
    GI_YLABEL = 6,
    GI_XFORMAT = 7,
    GI_YFORMAT = 8,
    GI_BORDER = 12,
    GI_BACKGROUND = 13,
    GI_XDIGITS = 14,
    GI_YDIGITS = 15,
    GI_XAUTOSCALE = 16,
    GI_YAUTOSCALE = 17,
    GI_XMAJORTICKS = 18,
    GI_YMAJORTICKS = 19,
    GI_XMINORTICKS = 20,
    GI_YMINORTICKS = 21,
    GI_XMAJORLABELS = 22,
    GI_YMAJORLABELS = 23,
    GI_XMINORLABELS = 24,
    GI_YMINORLABELS = 25,
    GI_XMAJORGRID = 26,
    GI_YMAJORGRID = 27,
    GI_XMINORGRID = 28,
    GI_YMINORGRID = 29,
    GI_LEGEND = 30,
    GI_MAJORTICKLENGTH = 31,
    GI_MINORTICKLENGTH = 32,
    GI_XGRIDTYPE = 33,
    GI_YGRIDTYPE = 34,
    GI_LEGENDPOSITION = 35,
};

/// @brief Axis bits of SetAxisMode and the axis argument of GetAxisMode.
enum GrapherAxis : std::int32_t { GRAPHER_AXIS_X = 1, GRAPHER_AXIS_Y = 2 };

/// @brief Axis modes of SetAxisMode and GetAxisMode.
enum GrapherAxisMode : std::int32_t { GRAPHER_LOGARITHMIC = 1, GRAPHER_LINEAR = 2 };

/// @brief Selection modes: blinking the picked curve, or a vertical or horizontal marker line.
enum GrapherSelectionMode : int { SM_FLASH = 0, SM_VERTICAL = 1, SM_HORIZONTAL = 2 };

/// @brief Line types of a LineTemplate.
enum LineType : int {
    LT_SOLID = 1,
    LT_DASH = 2,
    LT_DOT = 3,
    LT_DASHDOT = 4,
    LT_DASHDOTDOT = 5,
    LT_CUSTOM = 6,
};

/// @brief End caps of a LineTemplate; any value other than flat and square is round.
enum LineCap : int { LC_ROUND = 1, LC_FLAT = 2, LC_SQUARE = 4 };

/// @brief Description of one pen: profile lines, grid lines, the marker line and frames.
struct LineTemplate {
    /// @brief A LineType; values outside 1..6 behave like LT_CUSTOM.
    int type = LT_SOLID;
    /// @brief Width in pixels.
    int width = 1;
    /// @brief A LineCap.
    int cap = LC_ROUND;
    /// @brief Colour as 0x00BBGGRR.
    std::uint32_t color = 0;
    /// @brief Dash lengths and gaps in pixels separated by blanks, e.g. "10 5 2 5".
    std::string pattern;
};

/// @brief A rectangle in the host window's client pixels; right and bottom are exclusive.
struct GrapherRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

/// @brief The chart component: one x/y line chart drawn into a window of the caller.
///
/// Create it with CurvexCreateGrapher(), call Init with the host window, then Run; end it with
/// Shutdown, which gives the creation reference back. Texts are 8-bit Latin-1, colours
/// 0x00BBGGRR; arrays are copied. Every operation runs on the host window's thread.
class CURVEX_EXPORT IGrapher {
public:
    /// @brief Takes one more reference; returns the new count.
    virtual std::uint32_t AddRef() = 0;
    /// @brief Gives one reference back and destroys the object at zero; returns the new count.
    virtual std::uint32_t Release() = 0;

    /// @brief Takes the window with this WId as host (E_HANDLE when no live widget has it).
    virtual HRESULT Init(std::uintptr_t hostWindow) = 0;
    /// @brief Starts painting the host and receiving its mouse and key events.
    virtual HRESULT Run() = 0;
    /// @brief Lets go of the host and releases the creation reference.
    virtual HRESULT Shutdown() = 0;
    /// @brief Non-zero enables repainting after changes.
    virtual HRESULT SetRedraw(std::int32_t redraw) = 0;
    /// @brief Adds a profile; an empty name keeps it out of the legend.
    virtual HRESULT AddProfile(const char* name, std::uint32_t color, std::int32_t* key) = 0;
    /// @brief Deletes one profile, or all of them for key 0.
    virtual HRESULT DeleteProfile(std::int32_t key) = 0;
    /// @brief Sets the colour of a profile's line.
    virtual HRESULT SetProfileColor(std::int32_t key, std::uint32_t color) = 0;
    /// @brief Sets width, colour and type of a profile's line; customTemplate for LT_CUSTOM.
    virtual HRESULT SetProfileTemplate(std::int32_t key, int width, std::uint32_t color, int type,
                                       const char* customTemplate) = 0;
    /// @brief Reads the colour of a profile's line.
    virtual HRESULT GetProfileColor(std::int32_t key, std::uint32_t* color) = 0;
    /// @brief Makes a profile blink; key 0 stops blinking.
    virtual HRESULT FlashProfile(std::int32_t key) = 0;
    /// @brief Places the marker on a profile's point at x, or at (x, y) for key 0.
    virtual HRESULT SetMarkerPos(std::int32_t key, double x, double y) = 0;
    /// @brief Reads the marker position in data units.
    virtual HRESULT GetMarkerPos(double* x, double* y) = 0;
    /// @brief Reads the key of the picked profile, 0 when none.
    virtual HRESULT GetSelectedProfile(std::int32_t* key) = 0;
    /// @brief Creates a group of profiles that blink together.
    virtual HRESULT CreateGroup(std::int32_t* group) = 0;
    /// @brief Deletes a group (not its profiles).
    virtual HRESULT DeleteGroup(std::int32_t group) = 0;
    /// @brief Adds a profile to a group.
    virtual HRESULT AddProfileToGroup(std::int32_t key, std::int32_t group) = 0;
    /// @brief Makes every profile of a group blink.
    virtual HRESULT StartFlashGroup(std::int32_t group) = 0;
    /// @brief Stops the blinking of a group and shows its profiles.
    virtual HRESULT StopFlashGroup(std::int32_t group) = 0;
    /// @brief Replaces a profile's points by count points of x and y.
    virtual HRESULT SetData(std::int32_t key, const double* x, const double* y, int count) = 0;
    /// @brief Appends count points of x and y to a profile.
    virtual HRESULT AppendData(std::int32_t key, const double* x, const double* y, int count) = 0;
    /// @brief Copies a profile's first count points into x and y.
    virtual HRESULT GetData(std::int32_t key, int count, double* x, double* y) = 0;
    /// @brief Non-zero makes SetData append and the axes follow every new point.
    virtual HRESULT EnableDynamicAddData(std::int32_t dynamic) = 0;
    /// @brief Sets the text of GI_TITLE, GI_XLABEL, GI_YLABEL, GI_XFORMAT or GI_YFORMAT.
    virtual HRESULT SetString(std::int32_t item, const char* text) = 0;
    /// @brief Sets the colour of a text, the border, the background or the digits.
    virtual HRESULT SetColor(std::int32_t item, std::uint32_t color) = 0;
    /// @brief Sets the axes named by the GrapherAxis bits to a GrapherAxisMode.
    virtual HRESULT SetAxisMode(std::int32_t axis, std::int32_t mode) = 0;
    /// @brief Sets the GrapherSelectionMode and, for the marker modes, its line.
    virtual HRESULT SetSelectionMode(int mode, const LineTemplate* markerLine) = 0;
    /// @brief Sets a tick count, tick length, grid line type or the legend position.
    virtual HRESULT SetValue(std::int32_t item, int value) = 0;
    /// @brief Fixes the range of GI_XRANGE or GI_YRANGE and turns its autoscale off.
    virtual HRESULT SetAxisRange(std::int32_t item, const double* minimum,
                                 const double* maximum) = 0;
    /// @brief Moves the chart, and the host window with it, to this rectangle.
    virtual HRESULT SetTotalRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom) = 0;
    /// @brief Sets the flag of an item (visibility, autoscale, ticks, labels, grid, legend).
    virtual HRESULT EnableItem(std::int32_t item, std::int32_t enabled) = 0;
    /// @brief Sets how long a blinking curve is shown and hidden (200 to 1000 ms).
    virtual HRESULT SetFlashDuration(int showTime, int delayTime) = 0;
    /// @brief Copies the text of an item into the caller's string.
    virtual HRESULT GetString(std::int32_t item, std::string* text) = 0;
    /// @brief Reads the colour of an item.
    virtual HRESULT GetColor(std::int32_t item, std::uint32_t* color) = 0;
    /// @brief Reads the GrapherAxisMode of GRAPHER_AXIS_X or GRAPHER_AXIS_Y.
    virtual HRESULT GetAxisMode(std::int32_t axis, std::int32_t* mode) = 0;
    /// @brief Reads the GrapherSelectionMode.
    virtual HRESULT GetSelectionMode(int* mode) = 0;
    /// @brief Reads a tick count, tick length, grid line type or the legend position.
    virtual HRESULT GetValue(std::int32_t item, int* value) = 0;
    /// @brief Reads the range of GI_XRANGE or GI_YRANGE.
    virtual HRESULT GetAxisRange(std::int32_t item, double* minimum, double* maximum) = 0;
    /// @brief Gives the address of the chart's own rectangle, valid while the object lives.
    virtual HRESULT GetTotalRect(GrapherRect** rect) = 0;
    /// @brief Reads the flag of an item.
    virtual HRESULT IsEnabledItem(std::int32_t item, std::int32_t* enabled) = 0;
    /// @brief Writes the chart's appearance to a properties file (nullptr: "default.ini").
    virtual HRESULT SaveProperties(const char* fileName) = 0;
    /// @brief Reads the chart's appearance from a properties file.
    virtual HRESULT LoadProperties(const char* fileName) = 0;
    /// @brief Shows the properties dialog; S_OK when it was closed with OK.
    virtual HRESULT RunPropertiesDialog() = 0;
    /// @brief Sets the clipboard image size (tenths of a millimetre) and resolution (dpi).
    virtual HRESULT SetResolution(std::int32_t width, std::int32_t height,
                                  std::int32_t resolution) = 0;
    /// @brief Puts an image of the chart on the clipboard.
    virtual HRESULT PushClipboard() = 0;
    /// @brief Stores the chart's appearance into, or loads it from, the caller's archive.
    virtual HRESULT Serialize(IGrapherArchive* archive) = 0;
    /// @brief Paints the chart, laid out as on a host of width x height pixels, onto device and
    /// scaled to fill it (E_ABORT when nothing can paint on it). Vector devices such as
    /// QSvgGenerator and QPdfWriter keep texts as text and curves as paths.
    virtual HRESULT PaintPicture(QPaintDevice* device, std::int32_t width, std::int32_t height) = 0;
    /// @brief Chooses the autoscaled axes (GrapherAxis bits, both for a new profile) whose range
    /// a profile's points widen; a profile left out of an axis may run off the plot along it.
    virtual HRESULT SetProfileScaling(std::int32_t key, std::int32_t axes) = 0;

protected:
    virtual ~IGrapher() = default;
};

/// @brief Creates a chart holding one reference; end it with Shutdown (Release when it was
/// never initialized).
extern "C" CURVEX_EXPORT IGrapher* CurvexCreateGrapher();

/// @brief The range an autoscaled linear axis takes for data from @p minimum to @p maximum,
/// written back into both: equal ends widened by a thousandth, other ends moved out to whole
/// multiples of the power of ten near a tenth of the span. A host that sets its own label
/// formats asks for it rather than guess what the chart will draw.
extern "C" CURVEX_EXPORT void CurvexRoundRange(double* minimum, double* maximum);
