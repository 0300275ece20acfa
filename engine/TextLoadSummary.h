#pragma once

#include <ostream>
#include <string>

#include "engine/TextLoadReport.h"

class CSpeciesDBEx;
class LineCounter;

/// @brief Completes the report of a text load once it has ended and puts it into words: for the
/// loading log, the command-line tool's messages and the viewer's boxes alike.
class TextLoadSummary {
public:
    /// @brief Numbers the lines the report names and fills in their texts; finds the names of
    /// more than one entry and the declared species without thermo data in @p database.
    /// @param code the load's result: a report of where it stopped is kept only for a failure.
    static void Finish(TextLoadReport& report, LineCounter& lines, const CSpeciesDBEx& database,
                       int code);

    /// @brief "line 12: REASON: "TEXT"": where the load stopped and why; empty when it did not.
    static std::string StopDetail(const TextLoadReport& report);
    /// @brief What a smart load stepped over, the first block-like line with its number and
    /// text; empty when it stepped over nothing.
    static std::string SmartSummary(const TextLoadReport& report);
    /// @brief One line per name of more than one entry: "NAME at line 40 repeats line 12".
    static std::string DuplicateLine(const DuplicateEntry& duplicate);

    /// @brief Writes SmartSummary as lines of the log, when there is something to say.
    static void WriteSmartSummary(const TextLoadReport& report, std::ostream& log);
    /// @brief Writes where the load stopped, the names of more than one entry and the declared
    /// species without thermo data.
    static void WriteNotes(const TextLoadReport& report, std::ostream& log);
};
