#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "curvex/IGrapher.h"

class Graph;

/// @brief The chart component behind IGrapher.
///
/// Every operation follows the same rules: it needs Init and Run first (E_FAIL otherwise),
/// null out-arguments give E_POINTER, item numbers an operation does not know give
/// E_INVALIDARG, and a failure of the chart is shown to the user under the caption "Grapher"
/// and answered with a result code.
class Grapher : public IGrapher {
public:
    /// @brief A chart with default settings, one reference held, not yet initialized.
    Grapher();

    /// @brief The chart model, for the library's own tests and tools.
    Graph& graph() { return *m_graph; }
    /// @brief The message shown for an unforeseen failure of operation.
    static std::string unexpectedMessage(const char* operation);

    /// @name IGrapher
    /// @{
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    HRESULT Init(std::uintptr_t hostWindow) override;
    HRESULT Run() override;
    HRESULT Shutdown() override;
    HRESULT SetRedraw(std::int32_t redraw) override;
    HRESULT AddProfile(const char* name, std::uint32_t color, std::int32_t* key) override;
    HRESULT DeleteProfile(std::int32_t key) override;
    HRESULT SetProfileColor(std::int32_t key, std::uint32_t color) override;
    HRESULT SetProfileTemplate(std::int32_t key, int width, std::uint32_t color, int type,
                               const char* customTemplate) override;
    HRESULT GetProfileColor(std::int32_t key, std::uint32_t* color) override;
    HRESULT FlashProfile(std::int32_t key) override;
    HRESULT SetMarkerPos(std::int32_t key, double x, double y) override;
    HRESULT GetMarkerPos(double* x, double* y) override;
    HRESULT GetSelectedProfile(std::int32_t* key) override;
    HRESULT CreateGroup(std::int32_t* group) override;
    HRESULT DeleteGroup(std::int32_t group) override;
    HRESULT AddProfileToGroup(std::int32_t key, std::int32_t group) override;
    HRESULT StartFlashGroup(std::int32_t group) override;
    HRESULT StopFlashGroup(std::int32_t group) override;
    HRESULT SetData(std::int32_t key, const double* x, const double* y, int count) override;
    HRESULT AppendData(std::int32_t key, const double* x, const double* y, int count) override;
    HRESULT GetData(std::int32_t key, int count, double* x, double* y) override;
    HRESULT EnableDynamicAddData(std::int32_t dynamic) override;
    HRESULT SetString(std::int32_t item, const char* text) override;
    HRESULT SetColor(std::int32_t item, std::uint32_t color) override;
    HRESULT SetAxisMode(std::int32_t axis, std::int32_t mode) override;
    HRESULT SetSelectionMode(int mode, const LineTemplate* markerLine) override;
    HRESULT SetValue(std::int32_t item, int value) override;
    HRESULT SetAxisRange(std::int32_t item, const double* minimum, const double* maximum) override;
    HRESULT SetTotalRect(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom) override;
    HRESULT EnableItem(std::int32_t item, std::int32_t enabled) override;
    HRESULT SetFlashDuration(int showTime, int delayTime) override;
    HRESULT GetString(std::int32_t item, std::string* text) override;
    HRESULT GetColor(std::int32_t item, std::uint32_t* color) override;
    HRESULT GetAxisMode(std::int32_t axis, std::int32_t* mode) override;
    HRESULT GetSelectionMode(int* mode) override;
    HRESULT GetValue(std::int32_t item, int* value) override;
    HRESULT GetAxisRange(std::int32_t item, double* minimum, double* maximum) override;
    HRESULT GetTotalRect(GrapherRect** rect) override;
    HRESULT IsEnabledItem(std::int32_t item, std::int32_t* enabled) override;
    HRESULT SaveProperties(const char* fileName) override;
    HRESULT LoadProperties(const char* fileName) override;
    HRESULT RunPropertiesDialog() override;
    HRESULT SetResolution(std::int32_t width, std::int32_t height,
                          std::int32_t resolution) override;
    HRESULT PushClipboard() override;
    HRESULT Serialize(IGrapherArchive* archive) override;
    HRESULT PaintPicture(QPaintDevice* device, std::int32_t width, std::int32_t height) override;
    HRESULT SetProfileScaling(std::int32_t key, std::int32_t axes) override;
    /// @}

protected:
    ~Grapher() override;

private:
    template <class Body>
    HRESULT guarded(const char* operation, Body&& body, HRESULT onChartError = E_UNEXPECTED,
                    HRESULT onOtherError = E_UNEXPECTED);
    void report(const std::string& text);
    HRESULT paintClipboard();

    std::atomic<std::uint32_t> m_references{1};
    std::unique_ptr<Graph> m_graph;
    bool m_initialized = false;
    bool m_running = false;
    std::int32_t m_imageWidth = 800;
    std::int32_t m_imageHeight = 600;
    std::int32_t m_imageResolution = 300;
};
