#include "species/StreamRewindGuard.h"

StreamRewindGuard::StreamRewindGuard(std::istream& in)
    : m_in(in), m_position(in.good() ? in.tellg() : std::streampos(-1)), m_state(in.rdstate()) {}

StreamRewindGuard::~StreamRewindGuard() {
    if (m_committed) return;
    m_in.clear();
    if (m_in.good() && m_position != std::streampos(-1)) m_in.seekg(m_position);
    m_in.clear();
    m_in.setstate(m_state);
}
