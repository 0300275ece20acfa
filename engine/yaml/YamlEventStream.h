#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

/// @brief The events of a YAML text, one at a time, read with libyaml's parser: nothing of the
/// document is kept but what an anchor names.
///
/// An alias is answered with the events of the node its anchor named, so a reader sees the
/// document as if every alias were written out; an alias that names no anchor, and aliases that
/// would repeat more events than a budget allows, end the stream with an error.
class YamlEventStream {
public:
    enum Kind {
        SCALAR,
        SEQUENCE_START,
        SEQUENCE_END,
        MAPPING_START,
        MAPPING_END,
        /// The end of the first document: the stream has no more events.
        END,
    };

    /// @brief A parser over @p text, which must outlive it.
    explicit YamlEventStream(std::string_view text);
    ~YamlEventStream();

    /// @brief Steps to the next event; false on a parse error (see Error) or at END.
    bool Next();
    Kind GetKind() const { return m_kind; }
    /// @brief The text of a SCALAR event, valid until the next step.
    std::string_view Scalar() const { return m_scalar; }
    /// @brief True when the scalar was written without quotes (a plain "~" or nothing is null).
    bool IsPlain() const { return m_plain; }
    /// @brief After a SEQUENCE_START or MAPPING_START, steps to its end; after a SCALAR, does
    /// nothing. False on a parse error.
    bool SkipNode();
    /// @brief True when the stream ended on a parse error.
    bool Failed() const { return !m_error.empty(); }
    /// @brief "line L, column C: " and the parser's reason; empty while nothing failed.
    const std::string& Error() const { return m_error; }

    YamlEventStream(const YamlEventStream&) = delete;
    YamlEventStream& operator=(const YamlEventStream&) = delete;

private:
    struct State;

    bool ParseNext();
    void Deliver(Kind kind, std::string_view scalar, bool plain);

    std::unique_ptr<State> m_state;
    Kind m_kind = END;
    std::string_view m_scalar;
    bool m_plain = false;
    std::string m_error;
};
