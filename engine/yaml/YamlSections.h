#pragma once

#include <string>
#include <string_view>
#include <vector>

/// @brief Splits a YAML document whose top level is a block mapping with plain keys into its
/// top-level entries, by the lines that start in the first column, without parsing it.
///
/// A reader that needs a few entries of a large file (a Cantera input file's species, not its
/// reactions) parses those alone, each as a document of its own. The split is a guess made from
/// the text: a reader takes it only when every entry it parses parses, and otherwise parses the
/// whole document, whose errors are the ones to tell.
class YamlSections {
public:
    struct Section {
        /// @brief The key as written.
        std::string_view key;
        /// @brief The entry's text: its key line up to the next entry's.
        std::string_view text;
    };

    /// @brief The top-level entries of @p text in file order; false when a line in the first
    /// column is anything but a plain key, a "- " entry of a list, a comment or blank (a
    /// directive, a document marker, a quoted or flow key, a tab), or the text starts indented.
    static bool Split(std::string_view text, std::vector<Section>& sections);
};
