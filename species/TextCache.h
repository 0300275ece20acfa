#pragma once

#include <string>

/// @brief Text a record derives from its fields, built on first request and then kept.
///
/// A record never changes after creation, so what was built stays right; a writer of a whole
/// database takes the text with Make, which leaves nothing behind in a cache that was empty.
class TextCache {
public:
    /// @brief The text, built by @p build (a callable returning it) on the first request.
    template <class Build>
    const std::string& Get(const Build& build) const {
        if (m_text.empty()) m_text = build();
        return m_text;
    }
    /// @brief The same text for the caller, kept only if it was kept before.
    template <class Build>
    std::string Make(const Build& build) const {
        return m_text.empty() ? build() : m_text;
    }

private:
    mutable std::string m_text;
};
