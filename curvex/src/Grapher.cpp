/*
 * Answers IGrapher calls by checking arguments, handing the work to the Graph in m_graph and
 * turning exceptions into a result code plus a message for the user. Init binds a host window and
 * Run hooks it and sets m_running; until then guarded refuses the operations routed through it,
 * while SetRedraw, Serialize and Shutdown need only Init. Creating, deleting and filling groups
 * holds the graph's data mutex; saving, loading and serializing hold its properties mutex.
 * Shutdown unhooks the host and gives up one reference, and the Release that reaches zero deletes
 * the object.
 */
#include "Grapher.h"

#include <QWidget>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "ArchiveTransfer.h"
#include "ChartPicture.h"
#include "ClipboardImage.h"
#include "Graph.h"
#include "GraphException.h"
#include "GraphItems.h"
#include "GraphPropSheet.h"
#include "Notifier.h"
#include "ProfileException.h"
#include "PropertiesFile.h"
#include "Selection.h"

namespace {

const char* const kCaption = "Grapher";
// Coordinates beyond this are not a place on any screen; they would overflow the layout.
constexpr std::int32_t kMaxCoordinate = 1000000;

// Both limits are included: 1000000 passes and 1000001 does not. Two accepted coordinates differ
// by at most 2000000, so the width and height computed in SetTotalRect fit an int32.
bool inReach(std::int32_t value) {
    return value >= -kMaxCoordinate && value <= kMaxCoordinate;
}

}  // namespace

Grapher::Grapher() : m_graph(std::make_unique<Graph>()) {}

// Defined here because the header only forward-declares Graph, and the unique_ptr needs the
// complete type to delete it.
Grapher::~Grapher() = default;

// A null name, or one of 128 characters or more, gives the general text. "SetData" becomes
// "SetData: unexpected exception!".
std::string Grapher::unexpectedMessage(const char* operation) {
    if (!operation || std::strlen(operation) >= 128) return "Grapher: unexpected exception!";
    return std::string(operation) + ": unexpected exception!";
}

// The message belongs to the host window when there is one. Before a host is set, or after Init
// has failed to find one, the owner is 0.
void Grapher::report(const std::string& text) {
    QWidget* host = m_graph->host();
    Notifier::show(host ? host->winId() : 0, kCaption, text);
}

// Runs body and passes its result through unchanged, so an argument check that returns E_POINTER
// or E_INVALIDARG shows no message. Only an exception is reported to the user, and the operation
// chooses the code that then goes back to the caller. Locks taken inside body are released by
// unwinding before a handler runs, so the message is not shown while this call holds a graph
// mutex.
template <class Body>
HRESULT Grapher::guarded(const char* operation, Body&& body, HRESULT onChartError,
                         HRESULT onOtherError) {
    // Run alone sets m_running and it requires Init, so this one test covers both steps. The
    // refusal is silent.
    if (!m_running) return E_FAIL;
    try {
        return body();
    } catch (const GraphException& e) {
        report(e.what());
        return onChartError;
    } catch (const ProfileException& e) {
        report(e.what());
        return onChartError;
    } catch (...) {
        // GroupException and standard exceptions end here, since they are unrelated to the two
        // types above. Their own text is dropped in favour of one built from the operation name.
        report(unexpectedMessage(operation));
        return onOtherError;
    }
}

std::uint32_t Grapher::AddRef() {
    return ++m_references;
}

std::uint32_t Grapher::Release() {
    // The count is kept in a local because members are gone after the delete. The atomic decrement
    // gives each caller its own value, so just one of several threads sees 0.
    const std::uint32_t left = --m_references;
    if (left == 0) delete this;
    return left;
}

HRESULT Grapher::Init(std::uintptr_t hostWindow) {
    // QWidget::find knows only windows of this process that belong to a Qt widget; any other
    // handle ends as E_HANDLE, with the present host left in place.
    QWidget* host = hostWindow ? QWidget::find(static_cast<WId>(hostWindow)) : nullptr;
    if (!host) return E_HANDLE;
    try {
        // Calling Init again with the same host skips this block, so a running chart keeps
        // running. A different host needs the old hook removed first, while the graph still refers
        // to the old window.
        if (host != m_graph->host() && m_graph->hooked()) {
            // A chart that moves to another window waits for Run there.
            m_graph->unhook();
            m_running = false;
        }
        m_graph->setHost(host);
    } catch (const GraphException& e) {
        report(e.what());
        return E_UNEXPECTED;
    }
    m_initialized = true;
    return S_OK;
}

HRESULT Grapher::Run() {
    if (!m_initialized) return E_FAIL;
    try {
        // Hooking comes before m_running is set, so a first Run that fails here leaves the guarded
        // operations closed.
        m_graph->hook();
    } catch (const GraphException& e) {
        report(e.what());
        return E_UNEXPECTED;
    }
    m_running = true;
    m_graph->requestRepaint();
    return S_OK;
}

HRESULT Grapher::Shutdown() {
    if (!m_initialized) return E_FAIL;
    m_graph->unhook();
    m_initialized = false;
    m_running = false;
    // Gives up the reference the object was created with. With no further AddRef the count goes
    // from 1 to 0 and the object is deleted here, so nothing after this line may touch a member.
    Release();
    return S_OK;
}

// Bypasses guarded, so redrawing can be switched between Init and Run as well.
HRESULT Grapher::SetRedraw(std::int32_t redraw) {
    if (!m_initialized) return E_FAIL;
    m_graph->setRedraw(redraw);
    return S_OK;
}

HRESULT Grapher::AddProfile(const char* name, std::uint32_t color, std::int32_t* key) {
    return guarded("AddProfile", [&] {
        // The key is written only after the profile has been added; on a failure the caller's
        // variable keeps its old value.
        if (!name || !key) return E_POINTER;
        *key = m_graph->addProfile(name, color);
        return S_OK;
    });
}

HRESULT Grapher::DeleteProfile(std::int32_t key) {
    return guarded("DeleteProfile", [&] {
        m_graph->deleteProfile(key);
        return S_OK;
    });
}

HRESULT Grapher::SetProfileColor(std::int32_t key, std::uint32_t color) {
    return guarded("SetProfileColor", [&] {
        m_graph->findProfile(key).line().setColor(color);
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::SetProfileTemplate(std::int32_t key, int width, std::uint32_t color, int type,
                                    const char* customTemplate) {
    return guarded("SetProfileTemplate", [&] {
        // Both checks come before the pen is touched, so a rejected call changes nothing.
        // customTemplate is needed for LT_CUSTOM only and is ignored for other types, where it may
        // be null.
        if (width <= 0) return E_INVALIDARG;
        if (type == LT_CUSTOM && !customTemplate) return E_POINTER;
        LinePen& line = m_graph->findProfile(key).line();
        line.setColor(color);
        line.setType(type);
        line.setWidth(width);
        if (type == LT_CUSTOM) line.setPattern(customTemplate);
        m_graph->requestRepaint();
        return S_OK;
    });
}

// Failures of the chart give E_FAIL here instead of the default E_UNEXPECTED; a null color is
// still E_POINTER.
HRESULT Grapher::GetProfileColor(std::int32_t key, std::uint32_t* color) {
    return guarded(
        "GetProfileColor",
        [&] {
            if (!color) return E_POINTER;
            *color = m_graph->findProfile(key).line().color();
            return S_OK;
        },
        E_FAIL, E_FAIL);
}

HRESULT Grapher::FlashProfile(std::int32_t key) {
    return guarded("FlashProfile", [&] {
        m_graph->selection().flashProfile(key);
        return S_OK;
    });
}

HRESULT Grapher::SetMarkerPos(std::int32_t key, double x, double y) {
    return guarded("SetMarkerPos", [&] {
        m_graph->selection().setMarkerPos(key, x, y);
        return S_OK;
    });
}

HRESULT Grapher::GetMarkerPos(double* x, double* y) {
    return guarded("GetMarkerPos", [&] {
        if (!x || !y) return E_POINTER;
        *x = m_graph->selection().state().markerX;
        *y = m_graph->selection().state().markerY;
        return S_OK;
    });
}

HRESULT Grapher::GetSelectedProfile(std::int32_t* key) {
    return guarded("GetSelectedProfile", [&] {
        if (!key) return E_POINTER;
        *key = m_graph->selection().state().selectedKey;
        return S_OK;
    });
}

HRESULT Grapher::CreateGroup(std::int32_t* group) {
    return guarded("CreateGroup", [&] {
        if (!group) return E_POINTER;
        // The group table has no lock of its own, so the calls that change it take the graph's
        // data mutex.
        std::lock_guard<std::mutex> lock(m_graph->dataMutex());
        *group = m_graph->groups().createGroup();
        return S_OK;
    });
}

// An exception is still shown to the user, but the caller gets S_OK. E_FAIL is returned only while
// the chart is not running.
HRESULT Grapher::DeleteGroup(std::int32_t group) {
    return guarded(
        "DeleteGroup",
        [&] {
            std::lock_guard<std::mutex> lock(m_graph->dataMutex());
            m_graph->groups().deleteGroup(group);
            return S_OK;
        },
        S_OK, S_OK);
}

// For a group without entries GroupTable::addProfile throws GroupException, which reaches the
// catch-all of guarded: the user sees "AddProfileToGroup: unexpected exception!" and the caller
// gets S_OK. The result therefore does not tell whether the profile joined.
HRESULT Grapher::AddProfileToGroup(std::int32_t key, std::int32_t group) {
    return guarded(
        "AddProfileToGroup",
        [&] {
            std::lock_guard<std::mutex> lock(m_graph->dataMutex());
            m_graph->groups().addProfile(key, group);
            return S_OK;
        },
        S_OK, S_OK);
}

HRESULT Grapher::StartFlashGroup(std::int32_t group) {
    return guarded(
        "StartFlashGroup",
        [&] {
            switch (m_graph->selection().startFlashGroup(group)) {
                case Selection::GroupStart::AlreadyFlashing:
                    // S_FALSE counts as success in a SUCCEEDED test, so callers must compare the
                    // value to notice that nothing was started.
                    return S_FALSE;
                case Selection::GroupStart::NotFound:
                    // No exception is involved, so the message is shown directly; it reads "group
                    // not found!: unexpected exception!".
                    report(unexpectedMessage("group not found!"));
                    return E_INVALIDARG;
                case Selection::GroupStart::Started:
                    break;
            }
            return S_OK;
        },
        E_FAIL, E_FAIL);
}

HRESULT Grapher::StopFlashGroup(std::int32_t group) {
    return guarded(
        "StopFlashGroup",
        [&] {
            m_graph->selection().stopFlashGroup(group);
            return S_OK;
        },
        S_OK, S_OK);
}

HRESULT Grapher::SetData(std::int32_t key, const double* x, const double* y, int count) {
    return guarded("SetData", [&] {
        // Null arrays are refused even when count is 0.
        if (!x || !y) return E_POINTER;
        m_graph->setData(key, x, y, count);
        return S_OK;
    });
}

HRESULT Grapher::AppendData(std::int32_t key, const double* x, const double* y, int count) {
    return guarded("AppendData", [&] {
        if (!x || !y) return E_POINTER;
        m_graph->appendData(key, x, y, count);
        return S_OK;
    });
}

HRESULT Grapher::GetData(std::int32_t key, int count, double* x, double* y) {
    return guarded("GetData", [&] {
        if (!x || !y) return E_POINTER;
        const Profile& profile = m_graph->findProfile(key);
        // Copies the first count points, so both buffers need room for count doubles. For a
        // profile of 5 points, 3 copies indexes 0 to 2, 0 copies nothing and 6 is refused.
        if (count < 0 || count > profile.count()) return E_INVALIDARG;
        std::copy(profile.x().begin(), profile.x().begin() + count, x);
        std::copy(profile.y().begin(), profile.y().begin() + count, y);
        return S_OK;
    });
}

HRESULT Grapher::EnableDynamicAddData(std::int32_t dynamic) {
    return guarded("EnableDynamicAddData", [&] {
        // Any nonzero argument is stored as 1, so -1 and 5 both switch it on.
        m_graph->dynamicAddData() = dynamic != 0 ? 1 : 0;
        return S_OK;
    });
}

HRESULT Grapher::SetString(std::int32_t item, const char* text) {
    return guarded("SetString", [&] {
        if (!text) return E_POINTER;
        return GraphItems::setString(*m_graph, item, text) ? S_OK : E_INVALIDARG;
    });
}

HRESULT Grapher::SetColor(std::int32_t item, std::uint32_t color) {
    return guarded("SetColor", [&] {
        if (!GraphItems::setColor(*m_graph, item, color)) return E_INVALIDARG;
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::SetAxisMode(std::int32_t axis, std::int32_t mode) {
    return guarded("SetAxisMode", [&] {
        // axis is a bit mask, so one call can set both axes. At least one of the two bits must be
        // present; further bits are ignored.
        const bool x = (axis & GRAPHER_AXIS_X) != 0;
        const bool y = (axis & GRAPHER_AXIS_Y) != 0;
        if ((!x && !y) || (mode != GRAPHER_LOGARITHMIC && mode != GRAPHER_LINEAR))
            return E_INVALIDARG;
        m_graph->setAxisModes(x, y, mode == GRAPHER_LOGARITHMIC);
        return S_OK;
    });
}

HRESULT Grapher::SetSelectionMode(int mode, const LineTemplate* markerLine) {
    return guarded("SetSelectionMode", [&] {
        return m_graph->selection().setSelectionMode(mode, markerLine) ? S_OK : E_INVALIDARG;
    });
}

HRESULT Grapher::SetValue(std::int32_t item, int value) {
    return guarded("SetValue", [&] {
        if (!GraphItems::setValue(*m_graph, item, value)) return E_INVALIDARG;
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::SetAxisRange(std::int32_t item, const double* minimum, const double* maximum) {
    return guarded("SetAxisRange", [&] {
        if (!minimum || !maximum) return E_POINTER;
        if (item != GI_XRANGE && item != GI_YRANGE) return E_INVALIDARG;
        (item == GI_XRANGE ? m_graph->xAxis() : m_graph->yAxis()).autoscale = 0;
        // The exception is replaced so that it misses the GraphException handler of guarded. The
        // user then reads "SetAxisRange: unexpected exception!" and the caller gets E_UNEXPECTED.
        try {
            m_graph->setRange(item, *minimum, *maximum);
        } catch (const GraphException&) {
            // Reported as a failure of this operation, not with the range's own text.
            throw std::invalid_argument("range");
        }
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::SetTotalRect(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
    return guarded("SetTotalRect", [&] {
        if (!inReach(left) || !inReach(top) || !inReach(right) || !inReach(bottom))
            return E_INVALIDARG;
        // Stored before the host is moved, because the resize event makes HostHook::resize compute
        // right and bottom from the stored left and top. With left 10 and right 510 the host
        // becomes 500 wide, and the hook arrives at 10 + 500 = 510 again.
        m_graph->totalRect() = {left, top, right, bottom};
        if (QWidget* host = m_graph->host()) {
            host->setGeometry(left, top, right - left, bottom - top);
            host->show();
        }
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::EnableItem(std::int32_t item, std::int32_t enabled) {
    return guarded("EnableItem", [&] {
        if (!GraphItems::enable(*m_graph, item, enabled)) return E_INVALIDARG;
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::SetFlashDuration(int showTime, int delayTime) {
    return guarded("SetFlashDuration", [&] {
        m_graph->selection().setFlashDuration(showTime, delayTime);
        return S_OK;
    });
}

HRESULT Grapher::GetString(std::int32_t item, std::string* text) {
    return guarded(
        "GetString",
        [&] {
            if (!text) return E_POINTER;
            return GraphItems::string(*m_graph, item, *text) ? S_OK : E_INVALIDARG;
        },
        E_FAIL, E_FAIL);
}

HRESULT Grapher::GetColor(std::int32_t item, std::uint32_t* color) {
    return guarded("GetColor", [&] {
        if (!color) return E_POINTER;
        return GraphItems::color(*m_graph, item, *color) ? S_OK : E_INVALIDARG;
    });
}

HRESULT Grapher::GetAxisMode(std::int32_t axis, std::int32_t* mode) {
    return guarded("GetAxisMode", [&] {
        if (!mode) return E_POINTER;
        // Unlike SetAxisMode, exactly one axis must be named, since a single mode is returned and
        // the two axes may differ.
        if (axis != GRAPHER_AXIS_X && axis != GRAPHER_AXIS_Y) return E_INVALIDARG;
        const AxisSettings& settings = axis == GRAPHER_AXIS_X ? m_graph->xAxis() : m_graph->yAxis();
        *mode = settings.logarithmic ? GRAPHER_LOGARITHMIC : GRAPHER_LINEAR;
        return S_OK;
    });
}

HRESULT Grapher::GetSelectionMode(int* mode) {
    return guarded("GetSelectionMode", [&] {
        if (!mode) return E_POINTER;
        *mode = m_graph->selection().state().mode;
        return S_OK;
    });
}

HRESULT Grapher::GetValue(std::int32_t item, int* value) {
    return guarded("GetValue", [&] {
        if (!value) return E_POINTER;
        return GraphItems::value(*m_graph, item, *value) ? S_OK : E_INVALIDARG;
    });
}

HRESULT Grapher::GetAxisRange(std::int32_t item, double* minimum, double* maximum) {
    return guarded("GetAxisRange", [&] {
        if (!minimum || !maximum) return E_POINTER;
        if (item != GI_XRANGE && item != GI_YRANGE) return E_INVALIDARG;
        const AxisSettings& axis = item == GI_XRANGE ? m_graph->xAxis() : m_graph->yAxis();
        *minimum = axis.minimum;
        *maximum = axis.maximum;
        return S_OK;
    });
}

// Hands out a pointer to the graph's own rectangle, not a copy. It shows later changes by
// SetTotalRect or a host resize, writing through it changes the chart without a repaint, and it
// must not be used once the chart is deleted.
HRESULT Grapher::GetTotalRect(GrapherRect** rect) {
    return guarded("GetTotalRect", [&] {
        if (!rect) return E_POINTER;
        *rect = &m_graph->totalRect();
        return S_OK;
    });
}

HRESULT Grapher::IsEnabledItem(std::int32_t item, std::int32_t* enabled) {
    return guarded("IsEnabledItem", [&] {
        if (!enabled) return E_POINTER;
        // The local flag keeps the caller's variable unchanged when the item is unknown.
        int flag = 0;
        if (!GraphItems::isEnabled(*m_graph, item, flag)) return E_INVALIDARG;
        *enabled = flag;
        return S_OK;
    });
}

HRESULT Grapher::SaveProperties(const char* fileName) {
    return guarded("SaveProperties", [&] {
        // LoadProperties and Serialize take the same mutex, so these transfers never overlap on
        // one chart.
        std::lock_guard<std::mutex> lock(m_graph->propertiesMutex());
        PropertiesFile::save(*m_graph, fileName);
        return S_OK;
    });
}

HRESULT Grapher::LoadProperties(const char* fileName) {
    return guarded("LoadProperties", [&] {
        if (!fileName) return E_POINTER;
        {
            // The inner block ends the lock before the repaint is requested.
            std::lock_guard<std::mutex> lock(m_graph->propertiesMutex());
            PropertiesFile::load(*m_graph, fileName);
        }
        m_graph->requestRepaint();
        return S_OK;
    });
}

HRESULT Grapher::RunPropertiesDialog() {
    return guarded("RunPropertiesDialog", [&] {
        CGraphPropSheet sheet(*m_graph, m_graph->host());
        // Closing the dialog without accepting is not an error: it gives S_FALSE, which is still a
        // success code.
        return sheet.run() == QDialog::Accepted ? S_OK : S_FALSE;
    });
}

HRESULT Grapher::SetResolution(std::int32_t width, std::int32_t height, std::int32_t resolution) {
    return guarded("SetResolution", [&] {
        // The three values are stored together or not at all. Only PushClipboard uses them;
        // PaintPicture gets its size from its arguments.
        if (width <= 0 || height <= 0 || resolution <= 0) return E_INVALIDARG;
        m_imageWidth = width;
        m_imageHeight = height;
        m_imageResolution = resolution;
        return S_OK;
    });
}

HRESULT Grapher::PushClipboard() {
    return guarded("PushClipboard", [&] {
        return ClipboardImage::push(*m_graph, m_imageWidth, m_imageHeight, m_imageResolution)
                   ? S_OK
                   : E_ABORT;
    });
}

// The archive decides the direction through IsStoring. Exceptions of every type are reported with
// the general text, while a transfer that returns false gives E_FAIL without a message.
HRESULT Grapher::Serialize(IGrapherArchive* archive) {
    if (!m_initialized) return E_FAIL;
    if (!archive) return E_POINTER;
    bool done = false;
    try {
        std::lock_guard<std::mutex> lock(m_graph->propertiesMutex());
        done = archive->IsStoring() ? ArchiveTransfer::store(*m_graph, *archive)
                                    : ArchiveTransfer::load(*m_graph, *archive);
    } catch (...) {
        report(unexpectedMessage("Serialize"));
        return E_FAIL;
    }
    // Only loading changes the chart, so storing needs no repaint. The lock has already ended with
    // the try block.
    if (done && !archive->IsStoring()) m_graph->requestRepaint();
    return done ? S_OK : E_FAIL;
}

HRESULT Grapher::PaintPicture(QPaintDevice* device, std::int32_t width, std::int32_t height) {
    return guarded("PaintPicture", [&] {
        if (!device) return E_POINTER;
        // A side of exactly kMaxSide is still accepted.
        if (width <= 0 || height <= 0 || width > ChartPicture::kMaxSide ||
            height > ChartPicture::kMaxSide)
            return E_INVALIDARG;
        return ChartPicture::paint(*m_graph, *device, width, height) ? S_OK : E_ABORT;
    });
}

HRESULT Grapher::SetProfileScaling(std::int32_t key, std::int32_t axes) {
    return guarded("SetProfileScaling", [&] {
        // Bits other than the two axes are refused, whereas SetAxisMode ignores them. An axes
        // value of 0 passes.
        if (axes & ~(GRAPHER_AXIS_X | GRAPHER_AXIS_Y)) return E_INVALIDARG;
        m_graph->setProfileScaling(key, axes);
        m_graph->requestRepaint();
        return S_OK;
    });
}

// Exceptions must not cross the C interface, so a failed construction gives null. Otherwise the
// caller owns the one reference and ends it through Release or Shutdown; the protected destructor
// rules out a plain delete.
extern "C" IGrapher* CurvexCreateGrapher() {
    try {
        return new Grapher();
    } catch (...) {
        return nullptr;
    }
}
