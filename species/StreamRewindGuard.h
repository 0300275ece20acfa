#pragma once

#include <istream>

/// @brief Puts a stream back where it was, state bits included, unless committed.
///
/// Readers that look ahead (estimators, binary records that may turn out malformed) hold one so
/// that every early return leaves the stream as they found it.
class StreamRewindGuard {
public:
    explicit StreamRewindGuard(std::istream& in);
    ~StreamRewindGuard();
    StreamRewindGuard(const StreamRewindGuard&) = delete;
    StreamRewindGuard& operator=(const StreamRewindGuard&) = delete;

    /// @brief Keeps the stream where it is now.
    void Commit() { m_committed = true; }
    /// @brief Where the stream stood when the guard was made; -1 when it was not good.
    std::streampos Start() const { return m_position; }

private:
    std::istream& m_in;
    std::streampos m_position;
    std::ios::iostate m_state;
    bool m_committed = false;
};
