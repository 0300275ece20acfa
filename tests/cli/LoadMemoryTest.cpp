// morvane-cli under a memory limit and the peak memory of a load, measured on child processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/Sanitized.h"

namespace {

// What is known of a finished child process. The defaults describe a run that could not be started
// or waited for.
struct Measured {
    bool exited = false;  // ended by exit rather than by a signal
    int status = -1;
    long peakKiB = 0;  // largest resident set
    std::string err;
};

// Runs morvane-cli with @p arguments, its address space limited to @p limitKiB (0: no limit).
Measured RunCli(const std::vector<std::string>& arguments, rlim_t limitKiB) {
    const std::string errFile =
        ::testing::TempDir() + "load-memory-err-" + std::to_string(getpid());
    Measured result;
    const pid_t child = fork();
    if (child == 0) {
        // The limit is set in the child, so the test process keeps its own, and it stays in force
        // across execv. setrlimit takes bytes, hence the factor 1024.
        if (limitKiB > 0) {
            const rlimit limit{limitKiB * 1024, limitKiB * 1024};
            setrlimit(RLIMIT_AS, &limit);
        }
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = open("/dev/null", O_WRONLY);
        dup2(err, STDERR_FILENO);
        dup2(null, STDOUT_FILENO);
        std::vector<char*> argv{const_cast<char*>(MORVANE_CLI)};
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(MORVANE_CLI, argv.data());
        // Reached just when execv fails. _exit leaves without running the exit handlers or
        // flushing the buffers copied from the test process.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so an earlier run with a higher peak does not
    // show in the figure. Linux gives ru_maxrss in KiB.
    if (child > 0 && wait4(child, &status, 0, &usage) == child) {
        result.exited = WIFEXITED(status);
        result.status = result.exited ? WEXITSTATUS(status) : -1;
        result.peakKiB = usage.ru_maxrss;
    }
    std::ifstream err(errFile);
    result.err.assign(std::istreambuf_iterator<char>(err), {});
    std::filesystem::remove(errFile);
    return result;
}

// A file of @p bytes zero bytes that takes no disk space.
std::string ZeroFile(const std::string& name, std::uintmax_t bytes) {
    const std::string path = ::testing::TempDir() + name;
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(path).close();
    std::filesystem::resize_file(path, bytes);
    return path;
}

// A file of 300 MiB is 307200 KiB: two copies of it (614400) stay under this limit, three (921600)
// do not.
constexpr rlim_t kLimitKiB = 700000;

}  // namespace

TEST(LoadMemory, ALargeFileUnderAMemoryLimitEndsWithAMessageNotAnAbort) {
#ifdef MORVANE_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    const std::string path = ZeroFile("zeros-300MB.dat", 300u << 20);
    const Measured run = RunCli({"info", path}, kLimitKiB);
    std::filesystem::remove(path);
    // An abort ends the process by a signal, which leaves exited false. The search for "terminate"
    // below looks for the message the C++ runtime prints on an uncaught exception.
    EXPECT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("binary"), std::string::npos) << run.err;
}

TEST(LoadMemory, AnEndlessDeviceIsAMemoryFault) {
#ifdef MORVANE_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than the limit allows";
#endif
    // The device never reports an end, so reading on must run into the limit.
    const Measured run = RunCli({"info", "/dev/zero"}, kLimitKiB);
    EXPECT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("CSpeciesDBEx: Memory fault"), std::string::npos) << run.err;
}

TEST(LoadMemory, ALoadWithoutSpeciesPeaksAtAboutTheFileSize) {
#ifdef MORVANE_SANITIZED
    GTEST_SKIP() << "a sanitizer's shadow memory hides the program's own";
#endif
    // One line without an end: every reader looks at it, none takes it.
    constexpr std::size_t kBytes = 64u << 20;
    const std::string path = ::testing::TempDir() + "one-long-line.dat";
    {
        std::ofstream out(path, std::ios::binary);
        const std::string chunk(1 << 20, 'x');
        for (std::size_t written = 0; written < kBytes; written += chunk.size()) out << chunk;
    }
    const std::string small = ::testing::TempDir() + "one-short-line.dat";
    std::ofstream(small) << "xxxx";
    // The run on four bytes measures the program itself. Subtracting its peak leaves what the
    // large file adds.
    const Measured base = RunCli({"info", small}, 0);
    const Measured big = RunCli({"info", path}, 0);
    std::filesystem::remove(path);
    std::filesystem::remove(small);
    ASSERT_TRUE(big.exited) << big.err;
    EXPECT_EQ(big.status, 1) << big.err;
    const long fileKiB = static_cast<long>(kBytes / 1024);
    RecordProperty("PeakOverBaseKiB", std::to_string(big.peakKiB - base.peakKiB));
    // The file is 65536 KiB and an eighth is 8192, so at most 73728 KiB may be added. A second
    // full copy in memory would take 131072 KiB and fail.
    EXPECT_LE(big.peakKiB - base.peakKiB, fileKiB + fileKiB / 8)
        << "peak " << big.peakKiB << " KiB, base " << base.peakKiB << " KiB";
}
