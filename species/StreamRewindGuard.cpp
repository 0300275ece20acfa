#include "species/StreamRewindGuard.h"

// Straight to the buffer: every estimator of every class takes one of these per block, and the
// stream's own tellg/seekg add a sentry each time for nothing.
StreamRewindGuard::StreamRewindGuard(std::istream& in)
    : m_in(in),
      m_position(in.good() && in.rdbuf() ? in.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in)
                                         : std::streampos(-1)),
      m_state(in.rdstate()) {}

StreamRewindGuard::~StreamRewindGuard() {
    if (m_committed) return;
    m_in.clear();
    if (m_position != std::streampos(-1) && m_in.rdbuf())
        m_in.rdbuf()->pubseekpos(m_position, std::ios::in);
    m_in.setstate(m_state);
}
