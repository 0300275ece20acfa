#pragma once

#include <atomic>
#include <iosfwd>
#include <mutex>
#include <string>

class CGenericFactory;

/// @brief The four class-level functions every loadable class supplies to the loading engine.
using EstimateFunction = int (*)(std::istream& in, std::ostream* log);
using CreateFunction = CGenericFactory* (*)(std::istream& in, int* error, std::ostream* log);
using LoadFunction = CGenericFactory* (*)(std::istream& in, std::ostream* log);
using DescribeFunction = const std::string& (*)();

/// @brief Common base of every object the loading engine creates, and the engine itself.
///
/// The engine turns a stream of unknown layout into objects one unit at a time: every registered
/// class estimates how well the text at the stream position fits it, and the single best one
/// builds the object. Its operations and state are class-level and process-wide; they live in
/// engine/ while the class itself stays with the species records that derive from it.
class CGenericFactory {
public:
    virtual ~CGenericFactory();

    /// @brief Appends a class to the registry; 1001 (nothing registered) if any function is null.
    static int RegisterClass(EstimateFunction estimate, CreateFunction create, LoadFunction load,
                             DescribeFunction describe);
    /// @brief Registers a plug-in's class after the plug-ins registered so far and before every
    /// built-in class, whenever it is called; 1001 if any function is null.
    static int RegisterPluginClass(EstimateFunction estimate, CreateFunction create,
                                   LoadFunction load, DescribeFunction describe);
    /// @brief Removes the classes described by @p describe, before the library that holds them
    /// is released.
    static void UnregisterClass(DescribeFunction describe);
    /// @brief The next object of a text stream, or null with the reason in @p error.
    static CGenericFactory* CreateObject(std::istream& in, int* error, std::ostream* log);
    /// @brief The next object of a binary stream, or null.
    static CGenericFactory* LoadObject(std::istream& in, std::ostream* log);
    /// @brief The description of the plug-in class that made an object of @p object's own class,
    /// or null when no plug-in class has made one (the built-in classes are known by name).
    static const std::string* DescribePluginObject(const CGenericFactory& object);

    /// @brief Adds a message for a code; a code already present keeps its first text.
    static void RegisterError(int code, const std::string& text);
    /// @brief The registered text, or that of 9000000 for an unknown code.
    static std::string GetErrorText(int code);
    /// @brief Writes the code's text and a line end to @p log when given; returns @p code.
    static int ReportError(int code, std::ostream* log);
    /// @brief From a class's Create: a warning about the object it builds (read, but not quite
    /// as written), for the log of the load in every log mode but Disable. Create's own log is
    /// given in Debug mode only.
    static void LogWarning(const std::string& text);
    /// @brief True when LogWarning writes somewhere: a warning costly to word may be skipped.
    static bool LogsWarnings();

    /// @brief The lock a whole load holds, so that only one load is inside the engine at a time
    /// (the classes keep what they estimated in process-wide storage). Recursive, since a load
    /// calls the engine's own operations, which take it too.
    static std::recursive_mutex& EngineLock();

    /// @brief 0 Disable, 1 Normal, 2 Debug.
    static std::atomic<int> LogMode;
    /// @brief True while a smart load steps over lines no class recognises.
    static std::atomic<bool> SkipUnrecognisedLines;
};

/// @brief LogMode values.
enum : int { LOG_DISABLE = 0, LOG_NORMAL = 1, LOG_DEBUG = 2 };
