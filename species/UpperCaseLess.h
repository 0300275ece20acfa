#pragma once

#include <algorithm>
#include <string_view>

/// @brief Orders texts character by character after upper-casing both sides; a prefix comes
/// first. Element symbols and species names are ordered this way.
struct UpperCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            if (a[i] == b[i]) continue;
            const unsigned char x = Upper(a[i]), y = Upper(b[i]);
            if (x != y) return x < y;
        }
        return a.size() < b.size();
    }

private:
    static unsigned char Upper(char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 'a' + 'A') : u;
    }
};
