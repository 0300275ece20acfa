#include "app/PluginProbe.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

#include "engine/PluginExports.h"
#include "species/GenericFactory.h"

namespace {

constexpr char kComplete[] = "OK";

// Runs in the child: what loading the library comes to, as one line for the parent.
std::string TryOut(const std::string& path) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        return std::string("not a library: ") + (error ? error : "unknown error");
    }
    std::string result = kComplete;
    for (const char* name : kPluginExports)
        if (!::dlsym(handle, name)) {
            result = std::string("no export \"") + name + "\"";
            break;
        }
    if (result == kComplete) {
        try {
            reinterpret_cast<DescribeFunction>(::dlsym(handle, "plgID"))();
        } catch (...) {
            result = "\"plgID\" threw an exception";
        }
    }
    ::dlclose(handle);
    for (char& c : result)
        if (c == '\n') c = ' ';
    return result;
}

// Never returns nor lets an exception out: the child is a copy of the program, and unwinding
// past here would run the program's own code in it (a library's initialiser that throws ends
// the child, as a crash). Whether an exception passes through dlopen depends on the build: it
// does through a sanitizer's.
[[noreturn]] void RunChild(const std::vector<std::string>& paths, std::size_t first,
                           int out) noexcept {
    // A crash ends the child with its own signal: a handler the program installed (a crash
    // reporter's, a sanitizer's) would take the library's crash for the program's own, and take
    // its time to report it.
    for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(crash, SIG_DFL);
    // What a library prints while it loads is not the program's output.
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
    }
    for (std::size_t i = first; i < paths.size(); ++i) {
        const std::string line = TryOut(paths[i]) + '\n';
        if (::write(out, line.data(), line.size()) != static_cast<ssize_t>(line.size())) ::_exit(1);
    }
    ::_exit(0);
}

}  // namespace

bool PluginProbe::HasElfHeader(const std::string& path) {
    char magic[4] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(magic, sizeof magic) && std::memcmp(magic,
                                                       "\x7f"
                                                       "ELF",
                                                       4) == 0;
}

std::string PluginProbe::Problem(const std::string& path) const {
    if (!HasElfHeader(path)) return "not a library (no ELF header)";
    return Problems({path}).front();
}

std::vector<std::string> PluginProbe::Problems(const std::vector<std::string>& paths) const {
    std::vector<std::string> problems(paths.size());
    for (std::size_t next = 0; next < paths.size();) next = TryInChild(paths, next, problems);
    return problems;
}

std::size_t PluginProbe::TryInChild(const std::vector<std::string>& paths, std::size_t first,
                                    std::vector<std::string>& problems) const {
    int pipe[2];
    const pid_t child = ::pipe2(pipe, O_CLOEXEC) == 0 ? ::fork() : -1;
    if (child < 0) {
        const std::string reason = std::string("cannot be tried out: ") + std::strerror(errno);
        for (std::size_t i = first; i < paths.size(); ++i) problems[i] = reason;
        return paths.size();
    }
    if (child == 0) {
        ::close(pipe[0]);
        RunChild(paths, first, pipe[1]);
    }
    ::close(pipe[1]);

    // Each finished library answers with one line; the time-out starts again after each.
    using Clock = std::chrono::steady_clock;
    std::size_t current = first;
    std::string pending;
    bool timedOut = false;
    auto deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    while (current < paths.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd wait{pipe[0], POLLIN, 0};
        const int ready = left > 0 ? ::poll(&wait, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            timedOut = true;
            break;
        }
        char buffer[1024];
        const ssize_t n = ready < 0 ? -1 : ::read(pipe[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (current < paths.size()) problems[current++] = line == kComplete ? "" : line;
            deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
        }
    }
    ::close(pipe[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (current >= paths.size()) return current;

    // The child stopped at this library: it is the one to blame.
    if (timedOut)
        problems[current] = "did not finish loading within " + std::to_string(m_timeoutMs) + " ms";
    else if (WIFSIGNALED(status))
        problems[current] =
            std::string("crashed while loading (") + ::strsignal(WTERMSIG(status)) + ")";
    else
        problems[current] = "ended the program while loading (exit status " +
                            std::to_string(WEXITSTATUS(status)) + ")";
    return current + 1;
}
