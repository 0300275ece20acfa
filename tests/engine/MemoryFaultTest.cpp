// Allocation failures anywhere in a load end it with 802 and never escape: the allocation
// functions of this program fail on request, after a given number of allocations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "engine/DatabaseCodes.h"
#include "engine/EngineCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/species/NasaTestSupport.h"

namespace {

// Allocations left before the next one fails; negative for no limit.
long g_allocationsLeft = -1;
// Allocations of this size or more fail.
std::size_t g_largest = static_cast<std::size_t>(-1);

// Null when the planned failure is due; counts the allocation otherwise.
void* TryAllocate(std::size_t size, std::size_t alignment = 0) {
    if (g_allocationsLeft == 0 || size >= g_largest) return nullptr;
    if (g_allocationsLeft > 0) --g_allocationsLeft;
    if (size == 0) size = 1;
    if (alignment == 0) return std::malloc(size);
    void* p = nullptr;
    return ::posix_memalign(&p, std::max(alignment, sizeof(void*)), size) == 0 ? p : nullptr;
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (void* p = TryAllocate(size, alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

// Every form of the allocation functions is replaced, so that what one form allocates is freed
// by the same allocator, whichever form the library or the standard library calls (a sanitizer's
// runtime brings its own forms for those left out). The forms that do not throw fail on request
// as well: the library's own default forms go through the throwing one.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryAllocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

struct Outcome {
    int code;
    int count;
    bool failed;  // whether the planned failure happened inside the load
};

// Runs @p load on @p bytes with allocation number @p n (from 0) failing; the stream and the log
// are made before.
template <class Load>
Outcome LoadFailingAt(long n, const std::string& bytes, Load load) {
    CSpeciesDBEx db;
    MemoryInputStream in(bytes);
    std::ostringstream log;
    log << std::string(4096, ' ');  // room for the log lines: these allocations never fail
    log.seekp(0);
    g_allocationsLeft = n;
    const int code = load(db, in, log);
    const bool failed = g_allocationsLeft == 0;
    g_allocationsLeft = -1;
    return {code, db.GetCount(), failed};
}

// Fails every allocation of the load in turn; each run must end with 802, or with the whole
// database when the failure fell where nothing depended on it.
template <class Load>
void SweepAllocations(const std::string& bytes, int expectedCount, Load load) {
    // The first use sets up the registries and buffers.
    ASSERT_EQ(LoadFailingAt(-1, bytes, load).code, 0);
    long n = 0;
    long faults = 0;
    for (;; ++n) {
        const Outcome outcome = LoadFailingAt(n, bytes, load);
        if (!outcome.failed) {
            EXPECT_EQ(outcome.code, 0);
            EXPECT_EQ(outcome.count, expectedCount);
            break;
        }
        if (outcome.code == DB_MEMORY_FAULT) {
            ++faults;
        } else {
            EXPECT_EQ(outcome.code, 0) << "allocation " << n;
            EXPECT_EQ(outcome.count, expectedCount) << "allocation " << n;
        }
    }
    // The sweep did reach into the load (records and entries come from the database's arena,
    // which takes whole pages from the system: the heap sees the list and the texts around them).
    EXPECT_GT(faults, 2) << "of " << n << " allocations";
}

std::string MixedText() {
    return "! remark\n\nTHERMO\n   300.000  1000.000  5000.000\n" + ChemkinBlockNamed("CH4") +
           nasa_test::Join(nasa_test::kHO2) + nasa_test::Join(nasa_test::kIon) + "END\n";
}

}  // namespace

TEST(MemoryFault, EveryAllocationOfATextLoadEndsItWith802) {
    for (int mode : {LOG_DISABLE, LOG_DEBUG}) {
        SCOPED_TRACE(mode);
        LogModeScope scope(mode);
        SweepAllocations(
            MixedText(), 3, [&](CSpeciesDBEx& db, std::istream& in, std::ostream& log) {
                return db.LoadFromTextStream(in, "text", mode == LOG_DISABLE ? nullptr : &log);
            });
    }
}

TEST(MemoryFault, EveryAllocationOfAnImageLoadEndsItWith802) {
    CSpeciesDBEx source;
    ASSERT_EQ(LoadText(source, MixedText()), 0);
    std::ostringstream image;
    ASSERT_EQ(source.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    SweepAllocations(image.str(), 3, [&](CSpeciesDBEx& db, std::istream& in, std::ostream& log) {
        return db.LoadFromImageStream(in, "image", &log);
    });
}

TEST(MemoryFault, AFileTooLargeForMemoryIs802WithItsMessage) {
    const std::string path = ::testing::TempDir() + "memory_fault_file.dat";
    std::ofstream(path) << MixedText();
    CSpeciesDBEx db;
    std::ostringstream log;
    // The file's buffer is the one allocation that fails, as with a file larger than memory.
    g_largest = MixedText().size();
    const int code = db.LoadFromText(path, &log);
    g_largest = static_cast<std::size_t>(-1);
    EXPECT_EQ(code, DB_MEMORY_FAULT);
    EXPECT_NE(log.str().find("CSpeciesDBEx: Memory fault"), std::string::npos) << log.str();
    std::remove(path.c_str());
}
