#pragma once

#include <memory>
#include <string>

/// @brief Text a record derives from its fields, built on first request and then kept.
///
/// A record never changes after creation, so what was built stays right; a writer of a whole
/// database takes the text with Make, which leaves nothing behind in a cache that was empty.
/// Most records of a large database are never shown, so an empty cache is one pointer.
class TextCache {
public:
    TextCache() = default;
    TextCache(const TextCache& other) { *this = other; }
    TextCache& operator=(const TextCache& other) {
        if (this != &other)
            m_text = other.m_text ? std::make_unique<std::string>(*other.m_text) : nullptr;
        return *this;
    }

    /// @brief The text, built by @p build (a callable returning it) on the first request.
    template <class Build>
    const std::string& Get(const Build& build) const {
        if (!m_text) m_text = std::make_unique<std::string>(build());
        return *m_text;
    }
    /// @brief The same text for the caller, kept only if it was kept before.
    template <class Build>
    std::string Make(const Build& build) const {
        return m_text ? *m_text : build();
    }

private:
    mutable std::unique_ptr<std::string> m_text;
};
