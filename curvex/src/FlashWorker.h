#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// @brief The thread that makes a chart's curves blink.
///
/// It repeats a step and sleeps for the time the step returns. It is paused on a condition
/// variable, never suspended, so it cannot be stopped while it holds a lock of the chart: stop()
/// waits until a running step has finished and returns with the thread idle.
class FlashWorker {
public:
    /// @brief Starts the thread, stopped; step does one blink and returns the pause in ms.
    explicit FlashWorker(std::function<int()> step);
    /// @brief Ends the thread and waits for it.
    ~FlashWorker();
    FlashWorker(const FlashWorker&) = delete;
    FlashWorker& operator=(const FlashWorker&) = delete;

    /// @brief Lets a stopped worker run; the first step follows at once.
    void start();
    /// @brief Stops a running worker; no step runs after this returns until start().
    void stop();
    /// @brief Whether the worker is stopped (or was never started).
    bool stopped() const;

private:
    void run();

    std::function<int()> m_step;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = true;
    bool m_inStep = false;
    bool m_ending = false;
    // Tells a sleeping worker that it was restarted, so it does not finish the old pause.
    unsigned m_generation = 0;
    std::thread m_thread;
};
