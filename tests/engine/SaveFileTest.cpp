// Saving a database: through symbolic links, keeping the file's mode and group, whole or not at
// all, and never a THERMO record that would not read back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <streambuf>

#include "engine/DatabaseCodes.h"
#include "engine/DatabaseWriter.h"
#include "engine/EngineCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/ReplacingFile.h"
#include "tests/HeapUse.h"
#include "tests/Sanitized.h"
#include "tests/engine/EngineFixtures.h"
#include "tests/engine/FileSizeLimit.h"
#include "tests/species/NasaTestSupport.h"

namespace fs = std::filesystem;

namespace {

// A folder of the test's own, named after the process id so that test programs running side by
// side do not meet. Two objects alive at once in one process would share it: the second
// constructor would empty it, and the first destructor would remove it for both.
class ScratchFolder {
public:
    ScratchFolder()
        : m_path(fs::temp_directory_path() / ("morvane-save-" + std::to_string(getpid()))) {
        // A run that died may have left a folder under the same process id, and its remains would
        // show up in Entries().
        fs::remove_all(m_path);
        fs::create_directories(m_path / "a");
        fs::create_directories(m_path / "b");
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    // Every entry below the folder, relative to it.
    std::vector<std::string> Entries() const {
        // Folders are listed as well as files, so "a" and "b" belong in every expected list, and a
        // temporary file left beside a target would be noticed.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(m_path))
            names.push_back(entry.path().lexically_relative(m_path).string());
        // Directory iteration has no fixed order; sorting lets the tests compare the whole list
        // exactly.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path m_path;
};

std::string Contents(const std::string& path) {
    std::string data;
    EXPECT_TRUE(MemoryInputStream::ReadFile(path, data)) << path;
    return data;
}

// Gives the text that the stream writer makes of db. It is the reference for a saved file, which
// must hold the same bytes.
std::string Thermo(const CSpeciesDBEx& db) {
    std::ostringstream out;
    db.SaveToStream(out, FORMAT_THERMO_TEXT, nullptr);
    return out.str();
}

CSpeciesDBEx& Loaded(CSpeciesDBEx& db, const std::string& text) {
    EXPECT_EQ(LoadText(db, text), 0);
    return db;
}

}  // namespace

TEST(SaveFile, WritesThroughASymbolicLinkToItsTarget) {
    ScratchFolder folder;
    CSpeciesDBEx db;
    Loaded(db, ChemkinBlockNamed("A"));
    std::ofstream(folder.File("b/target.dat")) << "old";
    // A relative link is resolved from the folder that holds it, not from the working directory:
    // "../b/target.dat" seen from a/ is b/target.dat.
    fs::create_symlink("../b/target.dat", folder.File("a/link.dat"));
    fs::create_symlink("link.dat", folder.File("a/link2.dat"));  // a link to a link

    // The save has to follow two steps, a/link2.dat to a/link.dat to b/target.dat. Replacing the
    // path as given would turn a link into a regular file and leave the target old.
    EXPECT_EQ(db.SaveToFile(folder.File("a/link2.dat"), FORMAT_THERMO_TEXT, nullptr), 0);
    EXPECT_TRUE(fs::is_symlink(folder.File("a/link.dat")));
    EXPECT_TRUE(fs::is_symlink(folder.File("a/link2.dat")));
    EXPECT_EQ(Contents(folder.File("b/target.dat")), Thermo(db));
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"a", "a/link.dat", "a/link2.dat", "b", "b/target.dat"}));

    // A link whose target does not exist yet: the target is created, the link kept.
    fs::create_symlink("../b/new.dat", folder.File("a/dangling.dat"));
    EXPECT_EQ(db.SaveToFile(folder.File("a/dangling.dat"), FORMAT_BINARY_IMAGE, nullptr), 0);
    EXPECT_TRUE(fs::is_symlink(folder.File("a/dangling.dat")));
    EXPECT_TRUE(fs::is_regular_file(folder.File("b/new.dat")));
}

TEST(SaveFile, KeepsTheModeAndGroupOfTheFileItReplaces) {
    ScratchFolder folder;
    CSpeciesDBEx db;
    Loaded(db, ChemkinBlockNamed("A"));
    const std::string path = folder.File("a/db.dat");
    // 0444 has no write bit, so an ordinary user could not open the old file for writing, yet the
    // save must still return 0 and put the new contents in place.
    for (mode_t mode : {0600, 0640, 0664, 0755, 0444}) {
        SCOPED_TRACE(mode);
        fs::remove(path);
        std::ofstream(path) << "old";
        // chmod sets the bits exactly, whereas the mode asked for when a file is created is
        // reduced by the umask.
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_EQ(db.SaveToFile(path, FORMAT_THERMO_TEXT, nullptr), 0);
        struct stat status;
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // The mask drops the file type from st_mode and keeps the permission, set-id and sticky
        // bits.
        EXPECT_EQ(status.st_mode & 07777, mode);
        EXPECT_EQ(Contents(path), Thermo(db));
    }

    // The group, where the user may set it (any group for root, one's own groups otherwise).
    gid_t groups[64];
    // With more than 64 groups the call fails and returns -1; the choice below then falls back to
    // the effective group, which ends in the skip.
    const int count = getgroups(64, groups);
    const gid_t other = getuid() == 0 ? 65534 : (count > 1 ? groups[count - 1] : getegid());
    // An owner of -1 leaves the owner as it is. The effective group is no use here, because a new
    // file would normally get it without anything being kept. The mode checks above have run by
    // the time this skips.
    if (other == getegid() || chown(path.c_str(), static_cast<uid_t>(-1), other) != 0)
        GTEST_SKIP() << "no second group to give the file";
    EXPECT_EQ(db.SaveToFile(path, FORMAT_THERMO_TEXT, nullptr), 0);
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_gid, other);
}

TEST(SaveFile, AFailurePartWayLeavesThePreviousFileAndNothingElse) {
    ScratchFolder folder;
    std::string text;
    // Fifty species take every format past the limit of 300 bytes. Even the Chemkin input, which
    // lists names only, needs 16 columns for a name and so 800 bytes for the names alone.
    for (int i = 0; i < 50; ++i) text += ChemkinBlockNamed("S" + std::to_string(i));
    CSpeciesDBEx db;
    Loaded(db, text);
    const std::string path = folder.File("a/db.dat");
    std::ofstream(path) << "previous";
    for (int format : {FORMAT_BINARY_IMAGE, FORMAT_THERMO_TEXT, FORMAT_CHEMKIN_INPUT}) {
        SCOPED_TRACE(format);
        // Declared outside the inner block so that the limit is destroyed before the checks below
        // run, while the code outlives it.
        int code;
        {
            FileSizeLimit full(300);  // the disk fills after 300 bytes
            code = db.SaveToFile(path, format, nullptr);
        }
        EXPECT_EQ(code, DB_STREAM_ERROR);
        EXPECT_EQ(Contents(path), "previous");
        // The exact list shows that the half-written output was removed as well, not just kept
        // away from db.dat.
        EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a", "a/db.dat", "b"}));
    }
}

namespace {

// The database of @p text with the 32-bit element count that follows the symbol @p symbol in
// the binary record of species @p name replaced by @p count, loaded back from that image.
void LoadWithCount(CSpeciesDBEx& db, const std::string& text, const std::string& symbol,
                   std::int32_t count) {
    CSpeciesDBEx source;
    Loaded(source, text);
    std::ostringstream image;
    ASSERT_EQ(source.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    std::string bytes = image.str();
    // A symbol is written as its 32-bit length and its letters, then comes its count.
    const std::string field =
        std::string(1, static_cast<char>(symbol.size())) + std::string(3, '\0') + symbol;
    // For "H" the field is the bytes 01 00 00 00 48, so the count starts five bytes after the
    // match. Only the first match is changed: the species meant must sort before the others that
    // hold the same element, as CH4 does before ZGOOD.
    const std::size_t at = bytes.find(field);
    ASSERT_NE(at, std::string::npos);
    std::memcpy(&bytes[at + field.size()], &count, sizeof count);  // little-endian machine
    MemoryInputStream in(bytes);
    ASSERT_EQ(db.LoadFromImageStream(in, "image", nullptr), 0);
}

}  // namespace

TEST(SaveFile, ThermoTextRefusesCountsItsFieldsCannotHoldAndWritesTheRest) {
    struct Case {
        const char* what;
        std::string block;
        const char* symbol;
        std::int32_t count;
        bool refused;
    };
    const std::string chemkin = ChemkinBlockNamed("CH4");
    const std::string nasa = nasa_test::Join(nasa_test::kHO2);
    // The limits are those of three characters: -99 and 999 fit, while -100 and 1000 need four.
    // The smallest int has no positive counterpart, so a check that first took the absolute value
    // would overflow on it.
    const Case cases[] = {
        {"Chemkin, smallest int", chemkin, "H", INT_MIN, true},
        {"Chemkin, -100", chemkin, "H", -100, true},
        {"Chemkin, -99", chemkin, "H", -99, false},
        {"Chemkin, 999", chemkin, "H", 999, false},
        {"Chemkin, 1000", chemkin, "H", 1000, true},
        {"NASA, 1000", nasa, "O", 1000, true},
        {"NASA, 999", nasa, "O", 999, false},
        {"NASA, -100", nasa, "O", -100, true},
        {"NASA, largest int", nasa, "O", INT_MAX, true},
    };
    // The cases share one path, so from the second case on the text save replaces the binary image
    // with which the case before ended.
    ScratchFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSpeciesDBEx db;
        LoadWithCount(db, c.block + ChemkinBlockNamed("ZGOOD"), c.symbol, c.count);
        // An ASSERT inside LoadWithCount() returns from that helper only. The test must stop here
        // itself if the altered image did not load.
        ASSERT_EQ(db.GetCount(), 2);
        const CSpecie& odd = *db.GetEntry(0).species;
        // TextRefusal() returns the reason why a record cannot be written as text, and an empty
        // string when it can. It has to agree with what SaveToFile() does below.
        EXPECT_EQ(DatabaseWriter::TextRefusal(odd).empty(), !c.refused)
            << DatabaseWriter::TextRefusal(odd);

        const std::string path = folder.File("a/out.dat");
        std::ostringstream log;
        const int code = db.SaveToFile(path, FORMAT_THERMO_TEXT, &log);
        CSpeciesDBEx back;
        // Read back in both outcomes. A refused record is left out and reported by the code, but
        // unlike a stream error it does not stop the new file from being put in place.
        ASSERT_EQ(back.LoadFromText(path, nullptr), 0);
        if (c.refused) {
            EXPECT_EQ(code, DB_SPECIE_NOT_SAVED);
            EXPECT_NE(log.str().find("Specie \"" + odd.GetName() + "\" not written: the count " +
                                     std::to_string(c.count) + " of element " + c.symbol),
                      std::string::npos)
                << log.str();
            EXPECT_NE(log.str().find("1 specie was not written"), std::string::npos) << log.str();
            EXPECT_EQ(Names(back), std::vector<std::string>{"ZGOOD"});
        } else {
            EXPECT_EQ(code, 0) << log.str();
            ASSERT_EQ(back.GetCount(), 2);
            EXPECT_EQ(*back.GetEntry(0).species->GetComposition(), *odd.GetComposition());
        }
        // The binary image holds any count.
        EXPECT_EQ(db.SaveToFile(path, FORMAT_BINARY_IMAGE, nullptr), 0);
    }
}

TEST(SaveFile, ThermoTextRefusesNamesThatWouldReadAsSomethingElse) {
    CSpeciesDBEx db;
    // Names only a binary image can carry: the end marker, and a name a reader cuts short.
    Loaded(db, ChemkinBlockNamed("XND") + ChemkinBlockNamed("AB"));
    std::ostringstream image;
    ASSERT_EQ(db.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    std::string bytes = image.str();
    // Both replacements are as long as the names they replace, so the lengths stored in the image
    // still hold and it loads without error.
    bytes.replace(bytes.find("XND"), 3, "END");
    bytes.replace(bytes.find("AB"), 2, "A!");
    MemoryInputStream in(bytes);
    CSpeciesDBEx odd;
    ASSERT_EQ(odd.LoadFromImageStream(in, "image", nullptr), 0);
    ASSERT_EQ(odd.GetCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(DatabaseWriter::TextRefusal(*odd.GetEntry(i).species).empty())
            << odd.GetEntry(i).species->GetName();
}

namespace {

// Takes every byte and keeps none.
class DiscardingBuffer : public std::streambuf {
protected:
    // Returning end-of-file would mean failure and set the stream's badbit; not_eof() gives some
    // other value whatever c is.
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    // Claiming all n characters as written keeps the stream good; a smaller number would count as
    // a failed write.
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

TEST(SaveFile, ThermoTextLeavesTheRecordsAsSmallAsBefore) {
#ifdef MORVANE_SANITIZED
    GTEST_SKIP() << "a sanitizer's allocator does not tell the heap in use";
#endif
    // A viewer writes every text-loaded database out once; the records must not keep their
    // blocks' text afterwards.
    constexpr int kCount = 2000;
    struct Case {
        const char* family;
        // A plain function pointer can hold both ChemkinBlockNamed and the lambda below, because
        // the lambda captures nothing.
        std::string (*block)(const std::string& name);
    };
    const Case cases[] = {
        {"Chemkin", ChemkinBlockNamed},
        {"NASA",
         [](const std::string& name) {
             std::vector<std::string> lines = nasa_test::kHO2;
             lines[0].replace(0, 3, name);
             return nasa_test::Join(lines);
         }},
    };
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < kCount; ++i) text += c.block("X" + std::to_string(10000 + i));
        CSpeciesDBEx db;
        ASSERT_EQ(LoadText(db, text), 0) << c.family;
        ASSERT_EQ(db.GetCount(), kCount) << c.family;
        // A string stream would keep the output on the heap, at least 2,000 times 320 bytes, and
        // drown what is being measured.
        DiscardingBuffer discard;
        std::ostream out(&discard);
        // Taken after the load, so the difference holds only what the save leaves behind. The
        // bound below is 2,000 times 16, or 32,000 bytes; records that kept their blocks would add
        // 640,000 or more.
        const std::size_t before = HeapInUseBytes();
        ASSERT_EQ(db.SaveToStream(out, FORMAT_THERMO_TEXT, nullptr), 0) << c.family;
        const std::size_t after = HeapInUseBytes();
        // A block is 320 bytes or more; a few bytes per record allow for the allocator's own.
        EXPECT_LT(after, before + kCount * 16)
            << c.family << ": " << (after - before) / kCount << " more bytes per record";
    }
}
