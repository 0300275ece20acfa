/*
 * Runs a step repeatedly on its own thread, pausing between runs. One mutex guards the flags and
 * the generation, and one condition variable carries both the requests to the thread and its
 * answer that a step has ended.
 */
#include "FlashWorker.h"

#include <chrono>

namespace {

constexpr int kFallbackPause = 300;

}  // namespace

FlashWorker::FlashWorker(std::function<int()> step) : m_step(std::move(step)) {
    m_thread = std::thread([this] { run(); });
}

FlashWorker::~FlashWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void FlashWorker::start() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stopped) return;
        m_stopped = false;
        // After a quick stop and start a sleeping thread finds m_stopped false again; only the
        // changed generation ends its old pause.
        ++m_generation;
    }
    m_wake.notify_all();
}

void FlashWorker::stop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_stopped) return;
    m_stopped = true;
    m_wake.notify_all();
    // Must not be reached from inside the step, which would then wait for its own end.
    m_wake.wait(lock, [this] { return !m_inStep; });
}

bool FlashWorker::stopped() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopped;
}

void FlashWorker::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ending) {
        if (m_stopped) {
            m_wake.wait(lock, [this] { return m_ending || !m_stopped; });
            continue;
        }
        const unsigned generation = m_generation;
        m_inStep = true;
        // The step runs unlocked, so other threads can still call stop() or stopped() meanwhile.
        lock.unlock();
        int pause = kFallbackPause;
        try {
            pause = m_step();
        } catch (...) {
            // A step that failed is simply retried after a pause; the thread must not die.
        }
        lock.lock();
        m_inStep = false;
        m_wake.notify_all();
        m_wake.wait_for(lock, std::chrono::milliseconds(pause),
                        [&] { return m_ending || m_stopped || m_generation != generation; });
    }
}
