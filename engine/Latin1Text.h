#pragma once

#include <string>
#include <string_view>

/// @brief The core's texts are 8-bit Latin-1 bytes; files such as YAML and the terminal speak
/// UTF-8.
namespace Latin1Text {

/// @brief Latin-1 bytes as UTF-8.
inline std::string ToUtf8(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

/// @brief UTF-8 as Latin-1 bytes; a character Latin-1 lacks becomes '?'.
inline std::string FromUtf8(std::string_view text) {
    std::string latin1;
    latin1.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            latin1 += text[i++];
            continue;
        }
        std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < text.size())
            latin1 += static_cast<char>(((byte & 0x03) << 6) |
                                        (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        else
            latin1 += '?';
        i += length;
    }
    return latin1;
}

}  // namespace Latin1Text
