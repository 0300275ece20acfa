/*
 * Turns libyaml's parser into a stream of scalars and of starts and ends of lists and mappings, in
 * which an alias shows up as the events of the node it names. An anchored node is recorded while
 * it passes, and an alias starts a replay of that recording, which Next serves before it parses
 * on. Parsed and replayed events both go through Deliver, so a node that contains an alias is
 * recorded with the repeated events in it. Recording and replay draw on one budget, and going
 * beyond it is an error.
 */
#include "engine/yaml/YamlEventStream.h"

#include <yaml.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// What aliases may add: each recorded or repeated event costs a few dozen bytes, and no Cantera
// file needs a fraction of this. A document of nested aliases ("billion laughs") stops here.
constexpr std::size_t kEventBudget = std::size_t(1) << 18;

struct RecordedEvent {
    YamlEventStream::Kind kind;
    std::string scalar;
    bool plain;
};

struct Recording {
    std::vector<RecordedEvent> events;
    bool complete = false;
};

struct ActiveRecording {
    std::shared_ptr<Recording> recording;
    int depth = 0;
};

struct Replay {
    std::shared_ptr<const Recording> recording;
    std::size_t next = 0;
};

std::string Position(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1) + ": ";
}

}  // namespace

struct YamlEventStream::State {
    yaml_parser_t parser;
    yaml_event_t event;
    bool holdsEvent = false;
    bool ended = false;
    // A view, and the parser reads the same characters in place: the caller's text has to outlive
    // the stream.
    std::string_view text;
    // An anchor name used again replaces the earlier recording, so an alias means the latest node
    // of that name before it.
    std::unordered_map<std::string, std::shared_ptr<Recording>> anchors;
    std::vector<ActiveRecording> recording;
    std::vector<Replay> replays;
    std::size_t spent = 0;

    void Release() {
        if (holdsEvent) yaml_event_delete(&event);
        holdsEvent = false;
    }
};

YamlEventStream::YamlEventStream(std::string_view text) : m_state(std::make_unique<State>()) {
    m_state->text = text;
    if (!yaml_parser_initialize(&m_state->parser)) throw std::bad_alloc();
    yaml_parser_set_input_string(&m_state->parser,
                                 reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

YamlEventStream::~YamlEventStream() {
    m_state->Release();
    yaml_parser_delete(&m_state->parser);
}

bool YamlEventStream::Next() {
    State& state = *m_state;
    if (Failed() || state.ended) return false;
    // Parsing waits until the replay is used up. Recordings hold no aliases, only the events these
    // stood for, so at most one replay is open at a time.
    while (!state.replays.empty()) {
        Replay& replay = state.replays.back();
        if (replay.next == replay.recording->events.size()) {
            state.replays.pop_back();
            continue;
        }
        if (++state.spent > kEventBudget) {
            m_error = "aliases repeat more than " + std::to_string(kEventBudget) + " events";
            return false;
        }
        // The reference stays valid during Deliver: a replayed recording is complete, so Deliver
        // adds nothing to it.
        const RecordedEvent& event = replay.recording->events[replay.next++];
        Deliver(event.kind, event.scalar, event.plain);
        return true;
    }
    return ParseNext();
}

bool YamlEventStream::ParseNext() {
    State& state = *m_state;
    for (;;) {
        state.Release();
        if (!yaml_parser_parse(&state.parser, &state.event)) {
            const yaml_parser_t& parser = state.parser;
            // Thrown rather than put in m_error, so that CanteraYamlReader reports a memory fault
            // and not a parse error.
            if (parser.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
            std::string where;
            if (parser.error == YAML_READER_ERROR) {
                // The reader gives a byte offset only.
                const std::string_view before =
                    state.text.substr(0, std::min(parser.problem_offset, state.text.size()));
                const std::size_t lineStart = before.rfind('\n');
                const std::size_t line =
                    static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
                where = Position(line, lineStart == std::string_view::npos
                                           ? before.size()
                                           : before.size() - lineStart - 1);
            } else {
                where = Position(parser.problem_mark.line, parser.problem_mark.column);
            }
            m_error = where + (parser.problem ? parser.problem : "the text is not YAML");
            if (parser.context) m_error += std::string(", ") + parser.context;
            return false;
        }
        state.holdsEvent = true;
        const yaml_event_t& event = state.event;
        const yaml_char_t* anchor = nullptr;
        Kind kind;
        switch (event.type) {
            case YAML_SCALAR_EVENT:
                kind = SCALAR;
                anchor = event.data.scalar.anchor;
                break;
            case YAML_SEQUENCE_START_EVENT:
                kind = SEQUENCE_START;
                anchor = event.data.sequence_start.anchor;
                break;
            case YAML_MAPPING_START_EVENT:
                kind = MAPPING_START;
                anchor = event.data.mapping_start.anchor;
                break;
            case YAML_SEQUENCE_END_EVENT:
                kind = SEQUENCE_END;
                break;
            case YAML_MAPPING_END_EVENT:
                kind = MAPPING_END;
                break;
            case YAML_ALIAS_EVENT: {
                const std::string name(reinterpret_cast<const char*>(event.data.alias.anchor));
                const auto found = state.anchors.find(name);
                const std::string where = Position(event.start_mark.line, event.start_mark.column);
                if (found == state.anchors.end()) {
                    m_error = where + "the alias *" + name + " names no anchor";
                    return false;
                }
                // The node is still open here, and replaying it into itself would never end.
                if (!found->second->complete) {
                    m_error = where + "the alias *" + name + " stands inside the node it names";
                    return false;
                }
                state.replays.push_back({found->second, 0});
                return Next();
            }
            case YAML_DOCUMENT_END_EVENT:
            case YAML_STREAM_END_EVENT:
                // Only the first document is read, as a file holds one.
                state.ended = true;
                m_kind = END;
                return false;
            default:
                // Stream and document starts carry nothing for the caller; this goes on with the
                // loop, not the switch.
                continue;
        }
        if (anchor) {
            // Set up before Deliver, so that the node's own first event is recorded, and entered
            // in anchors while incomplete, so that an alias inside the node is found and refused.
            auto recording = std::make_shared<Recording>();
            state.anchors[reinterpret_cast<const char*>(anchor)] = recording;
            state.recording.push_back({std::move(recording), 0});
        }
        if (kind == SCALAR)
            Deliver(kind,
                    std::string_view(reinterpret_cast<const char*>(event.data.scalar.value),
                                     event.data.scalar.length),
                    event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE);
        else
            Deliver(kind, std::string_view(), false);
        return !Failed();
    }
}

void YamlEventStream::Deliver(Kind kind, std::string_view scalar, bool plain) {
    m_kind = kind;
    m_scalar = scalar;
    m_plain = plain;
    State& state = *m_state;
    if (state.recording.empty()) return;
    const int step = kind == SEQUENCE_START || kind == MAPPING_START ? 1
                     : kind == SEQUENCE_END || kind == MAPPING_END   ? -1
                                                                     : 0;
    for (ActiveRecording& active : state.recording) {
        // An event costs one for each open recording: inside two nested anchored nodes it costs
        // two.
        if (++state.spent > kEventBudget) {
            m_error = "anchored nodes hold more than " + std::to_string(kEventBudget) + " events";
            return;
        }
        active.recording->events.push_back({kind, std::string(scalar), plain});
        active.depth += step;
        // For [1, 2] the depth runs 1, 1, 1, 0 and the closing event completes the recording; an
        // anchored scalar stays at 0 and is complete at once.
        if (active.depth == 0) active.recording->complete = true;
    }
    state.recording.erase(
        std::remove_if(state.recording.begin(), state.recording.end(),
                       [](const ActiveRecording& active) { return active.recording->complete; }),
        state.recording.end());
}

// Leaves the stream at the node's last event; a scalar is its own last event, so nothing moves.
// The events still pass through Next, so anchors inside a skipped node serve later aliases.
bool YamlEventStream::SkipNode() {
    if (m_kind != SEQUENCE_START && m_kind != MAPPING_START) return !Failed();
    for (int depth = 1; depth > 0;) {
        if (!Next()) return false;
        if (m_kind == SEQUENCE_START || m_kind == MAPPING_START)
            ++depth;
        else if (m_kind == SEQUENCE_END || m_kind == MAPPING_END)
            --depth;
    }
    return true;
}
