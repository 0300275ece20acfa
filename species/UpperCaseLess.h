#pragma once

#include <algorithm>
#include <string_view>

/// @brief Orders texts character by character after upper-casing both sides; a prefix comes
/// first. Element symbols and species names are ordered this way.
struct UpperCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), Less);
    }

private:
    static bool Less(char x, char y) { return Upper(x) < Upper(y); }
    static unsigned char Upper(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    }
};
