#pragma once

#include <stdexcept>
#include <string>

/// @brief A failure of a group operation, such as a group that was never created.
///
/// The three chart exception types are unrelated on purpose: a handler of one never catches
/// another, so each interface operation decides separately how to report them.
class GroupException : public std::runtime_error {
public:
    /// @brief An exception carrying the message text shown to the user.
    explicit GroupException(const std::string& text) : std::runtime_error(text) {}
};
