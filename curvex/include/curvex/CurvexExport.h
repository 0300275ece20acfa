#pragma once

/// @brief Marks the declarations that libcurvex.so exports; everything else stays hidden.
#define CURVEX_EXPORT __attribute__((visibility("default")))
