#pragma once

#include <stdexcept>
#include <string>

/// @brief A failure of a profile's data: a bad count or index, an empty profile.
///
/// The three chart exception types are unrelated on purpose: a handler of one never catches
/// another, so each interface operation decides separately how to report them.
class ProfileException : public std::runtime_error {
public:
    /// @brief An exception carrying the message text shown to the user.
    explicit ProfileException(const std::string& text) : std::runtime_error(text) {}
};
