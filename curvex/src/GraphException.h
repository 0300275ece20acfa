#pragma once

#include <stdexcept>
#include <string>

/// @brief A chart-level failure: a profile that is not found, a bad range, a properties file.
///
/// The three chart exception types are unrelated on purpose: a handler of one never catches
/// another, so each interface operation decides separately how to report them.
class GraphException : public std::runtime_error {
public:
    /// @brief An exception carrying the message text shown to the user.
    explicit GraphException(const std::string& text) : std::runtime_error(text) {}
};
