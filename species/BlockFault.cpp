/*
 * Keeps one fault per thread: the first Note after a Clear wins, and later ones are dropped until
 * the next Clear.
 */
#include "species/BlockFault.h"

namespace {

struct Fault {
    bool noted = false;
    std::streamoff line = -1;
    std::string reason;
    std::string symbol;
};

Fault& Current() {
    thread_local Fault fault;
    return fault;
}

}  // namespace

void BlockFault::Note(std::streamoff lineStart, std::string reason, std::string symbol) {
    Fault& fault = Current();
    if (fault.noted) return;
    fault.noted = true;
    fault.line = lineStart;
    fault.reason = std::move(reason);
    fault.symbol = std::move(symbol);
}

void BlockFault::Clear() {
    // Only the flag is reset; the line, reason and symbol keep their old values, so ask Noted
    // before using them.
    Current().noted = false;
}

bool BlockFault::Noted() {
    return Current().noted;
}

std::streamoff BlockFault::Line() {
    return Current().line;
}

const std::string& BlockFault::Reason() {
    return Current().reason;
}

const std::string& BlockFault::Symbol() {
    return Current().symbol;
}
