#pragma once

#include <iosfwd>
#include <string>

class CGenericFactory;

// The four functions a plug-in library exports, unmangled, for the viewer and morvane-cli to
// find by name. A plug-in includes this header so that its definitions are checked against the
// declarations the program calls through, and links against libmorvane_core so that the run-time
// type of CSpecie is one and the same on both sides.

#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

/// @brief Marks a plug-in's exported function.
#define MORVANE_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))

/// @brief How well the text at the stream position fits the plug-in's class; 0 or less: no match.
/// Leaves the stream's position and state unchanged.
MORVANE_PLUGIN_EXPORT int plgEstimate(std::istream& in, std::ostream* log);
/// @brief Builds the object the last plgEstimate recognised and moves past it, or consumes text
/// and returns null with @p error 0, or returns null with a code of its own.
MORVANE_PLUGIN_EXPORT CGenericFactory* plgCreate(std::istream& in, int* error, std::ostream* log);
/// @brief Reads one binary record of the class, or returns null without consuming anything.
MORVANE_PLUGIN_EXPORT CGenericFactory* plgLoad(std::istream& in, std::ostream* log);
/// @brief The class description for log lines and the plug-in list; lives as long as the library.
MORVANE_PLUGIN_EXPORT const std::string& plgID();
/// @brief Optional: the file type of the plug-in's databases for the viewer's Open dialog, as a
/// description and extension patterns, "Burcat's database (*.thr)"; lives as long as the library.
/// A plug-in without it is loaded all the same.
MORVANE_PLUGIN_EXPORT const std::string& plgFileTypes();

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

/// @brief The export names, in the order the loader looks them up.
inline constexpr const char* kPluginExports[] = {"plgEstimate", "plgCreate", "plgLoad", "plgID"};
/// @brief The optional export of the Open dialog's file type.
inline constexpr const char kPluginFileTypesExport[] = "plgFileTypes";
