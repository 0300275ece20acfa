#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class CSpecie;

/// @brief Reads the species of a Cantera YAML file (an input file or a species file).
///
/// The file is a YAML mapping whose "species" key holds a list of entries with name,
/// composition and thermo. NASA7 thermo with one or two ranges becomes a Chemkin record
/// (CChemkinSpecieLite, CChemkinSpecie), NASA9 thermo with one to three ranges a NASA record
/// (CNASASpecie1 to CNASASpecie3). Entries of other thermo models, or that cannot be read, are
/// skipped, each with a log line that names it and says why. Species lists of other sections
/// that the file's phases take species from are read too.
///
/// The text is read as parser events, record by record, with no tree of the document: the
/// top-level entries it does not need (reactions, and the rest) are stepped over unparsed when the
/// text's layout lets them be found by their lines, and stepped over event by event otherwise.
/// A species takes its phase from the file's phases, its name or its phase key (CanteraPhases).
class CanteraYamlReader {
public:
    /// @brief The text does not parse as YAML.
    static constexpr int kParseError = 820;
    /// @brief The text parses, but its top level is not a mapping with a species list.
    static constexpr int kNoSpeciesList = 821;

    /// @brief A species read, and its whole note when the record holds only part of it.
    struct Item {
        std::unique_ptr<CSpecie> species;
        std::string note;
    };

    /// @brief True when the text looks like a YAML mapping with a top-level "species" or
    /// "phases" key: a line that starts with "species:" or "phases:". Cheap; says nothing about
    /// whether the text parses.
    static bool Recognises(std::string_view data);

    /// @brief Reads the species of @p data into @p species, in file order.
    ///
    /// Writes one name line per species read and one line per entry skipped to @p log.
    /// @param detail receives, for kParseError, the parser's line, column and message.
    /// @return 0; 1007 when entries were skipped; kParseError or kNoSpeciesList, with nothing
    /// read; DB_MEMORY_FAULT when memory ran out.
    static int Read(std::string_view data, std::vector<Item>& species, std::ostream* log,
                    std::string* detail);
};
