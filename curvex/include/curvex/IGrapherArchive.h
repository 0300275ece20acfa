#pragma once

#include <cstdint>

#include "curvex/CurvexExport.h"

/// @brief A caller's binary archive that a chart stores its properties into or loads them from.
///
/// The caller owns the object and decides the direction; the chart only moves bytes.
class CURVEX_EXPORT IGrapherArchive {
public:
    /// @brief True when the chart is to write into the archive, false when it is to read.
    virtual bool IsStoring() const = 0;
    /// @brief Reads up to size bytes into buffer; returns how many were read (0 at the end).
    virtual std::uint32_t Read(void* buffer, std::uint32_t size) = 0;
    /// @brief Appends size bytes; false when they could not all be written.
    virtual bool Write(const void* data, std::uint32_t size) = 0;

protected:
    ~IGrapherArchive() = default;
};
