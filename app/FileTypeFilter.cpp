/*
 * Reads file dialog filters such as "Binary (*.bin)" and matches file names to them. Everything
 * rests on two reductions: a filter becomes its list of patterns, and a pattern becomes a plain
 * extension, or nothing if it holds wildcards. An empty extension therefore means "no opinion",
 * and the functions that complete or change a path then return it as it came. Only the text is
 * looked at, not the disk.
 */
#include "app/FileTypeFilter.h"

#include <algorithm>
#include <cctype>

namespace {

std::string FileName(const std::string& path) {
    // A path that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The extension of a file name without the dot; empty when it has none.
std::string Extension(const std::string& name) {
    // Leading dots mark a hidden file, not an extension.
    const std::size_t start = name.find_first_not_of('.');
    if (start == std::string::npos) return std::string();
    // For ".profile" the last dot lies before the first other character, so there is no extension;
    // ".a.txt" gives "txt". A trailing dot, as in "run.", also gives an empty result.
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || dot < start) return std::string();
    return name.substr(dot + 1);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The plain extension a pattern stands for: "*.bin" gives "bin", "*" or "*.[ch]" nothing.
std::string PatternSuffix(const std::string& pattern) {
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0) return std::string();
    const std::string suffix = pattern.substr(2);
    if (suffix.find_first_of("*?[]/") != std::string::npos) return std::string();
    return suffix;
}

}  // namespace

std::vector<std::string> FileTypeFilter::Patterns(const std::string& filter) {
    std::string list = filter;
    const std::size_t close = filter.find_last_of(')');
    // The last pair of parentheses counts: "Data (old) (*.bin *.dat)" gives "*.bin" and "*.dat".
    // Without a pair the whole text is taken as the list.
    const std::size_t open =
        close == std::string::npos ? std::string::npos : filter.find_last_of('(', close);
    if (open != std::string::npos) list = filter.substr(open + 1, close - open - 1);
    std::vector<std::string> patterns;
    std::size_t at = 0;
    while (at < list.size()) {
        const std::size_t begin = list.find_first_not_of(" \t;", at);
        if (begin == std::string::npos) break;
        // When no separator follows, the search returns npos, the largest value, and the minimum
        // turns it into the end of the list.
        const std::size_t end = std::min(list.find_first_of(" \t;", begin), list.size());
        patterns.push_back(list.substr(begin, end - begin));
        at = end;
    }
    return patterns;
}

std::string FileTypeFilter::Suffix(const std::string& filter) {
    const std::vector<std::string> patterns = Patterns(filter);
    return patterns.empty() ? std::string() : PatternSuffix(patterns.front());
}

bool FileTypeFilter::HasExtension(const std::string& path) {
    return !Extension(FileName(path)).empty();
}

std::string FileTypeFilter::WithSuffix(const std::string& path, const std::string& filter) {
    const std::string name = FileName(path);
    const std::string suffix = Suffix(filter);
    // A name of dots only is "." or ".." or no name a type could finish.
    if (suffix.empty() || name.find_first_not_of('.') == std::string::npos || HasExtension(path))
        return path;
    // A name that already ends in a dot gets no second one: "run." and "run" both become
    // "run.bin".
    return path.back() == '.' ? path + suffix : path + '.' + suffix;
}

int FileTypeFilter::IndexFor(const std::string& path, const std::vector<std::string>& filters) {
    const std::string extension = Lower(Extension(FileName(path)));
    // Without this test an empty extension would equal the empty suffix of a pattern like "*" and
    // match it.
    if (extension.empty()) return -1;
    for (std::size_t i = 0; i < filters.size(); ++i)
        for (const std::string& pattern : Patterns(filters[i]))
            if (Lower(PatternSuffix(pattern)) == extension) return static_cast<int>(i);
    return -1;
}

std::string FileTypeFilter::ForType(const std::string& path,
                                    const std::vector<std::string>& filters, int chosen) {
    if (chosen < 0 || chosen >= static_cast<int>(filters.size())) return path;
    const int named = IndexFor(path, filters);
    const std::string suffix = Suffix(filters[chosen]);
    // Only an extension that belongs to another listed type is replaced, so "run.v2" stays as it
    // is if no filter names "v2".
    if (named < 0 || named == chosen || suffix.empty()) return path;
    // Only the extension is cut off and the dot stays: "a/run.TXT" loses three characters and
    // becomes "a/run.bin".
    return path.substr(0, path.size() - Extension(FileName(path)).size()) + suffix;
}

bool FileTypeFilter::IsPlainType(const std::string& filter) {
    const std::size_t open = filter.find(" (");
    // The order matters: an empty filter is caught by the npos test before back() is called. The
    // last test lets no parenthesis stand between the opening one and the final character.
    if (open == 0 || open == std::string::npos || filter.back() != ')' ||
        filter.find_first_of("()", open + 2) != filter.size() - 1)
        return false;
    for (std::size_t i = 0; i < open; ++i) {
        const unsigned char c = static_cast<unsigned char>(filter[i]);
        if (c < ' ' || c == 0x7F || c == '(' || c == ')' || c == ';') return false;
    }
    const std::vector<std::string> patterns = Patterns(filter.substr(open + 1));
    if (patterns.empty()) return false;
    for (const std::string& pattern : patterns) {
        const std::string suffix = PatternSuffix(pattern);
        if (suffix.empty() || suffix.size() > 16 ||
            !std::all_of(suffix.begin(), suffix.end(),
                         [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
            return false;
    }
    return true;
}
