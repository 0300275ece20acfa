/*
 * Checks a species database loaded from small blocks of text: the order of its entries, their
 * identifiers and ordinals, the memory its loads take, its result codes and the exact bytes it
 * writes. Blocks() makes the input, LoadText() fills the database from it, and Saved() turns the
 * database back into a string to compare or to load again. The last test works with real files, in
 * a TempDir that is removed when the test ends. The tests build their own databases and need no
 * order among themselves. Memory is read from a counter outside the databases, so it is compared
 * with a value taken beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EngineFixtures.h"
#include "engine/MemoryInputStream.h"
#include "species/MappedPages.h"

namespace {

// Joins one block per name in the order given, duplicates included, so a test can feed names
// unsorted and see where the load puts them.
std::string Blocks(std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) text += ChemkinBlockNamed(name);
    return text;
}

std::string Saved(const CSpeciesDBEx& db, int format) {
    std::ostringstream out;
    EXPECT_EQ(db.SaveToStream(out, format, nullptr), 0);
    return out.str();
}

std::string ReadAll(const std::string& path) {
    std::string data;
    EXPECT_TRUE(MemoryInputStream::ReadFile(path, data));
    return data;
}

// Named after the process id and removed with everything in it at the end of its scope, so a
// process should have one alive at a time.
class TempDir {
public:
    TempDir()
        : m_path(std::filesystem::temp_directory_path() /
                 ("morvane-db-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace

TEST(SpeciesDBEx, KeepsNamesInCaseInsensitiveOrderWithDuplicates) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"O2", "CH4", "AR1", "ch4", "O", "Ar"})), 0);
    // Case is ignored, and a name sorts before a longer one that starts with it: Ar before AR1, O
    // before O2. CH4 and ch4 are equal here and stay in the order in which they were loaded.
    EXPECT_EQ(Names(db), (std::vector<std::string>{"Ar", "AR1", "CH4", "ch4", "O", "O2"}));
    int last = -1;
    // The result is the first of the equal names and last receives the final one, so "Ch4" gives
    // the range 2 to 3.
    EXPECT_EQ(db.FindOrdinal("Ch4", &last), 2);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(db.FindOrdinal("N2", &last), -1);
    // Of several entries with equal names, the first is the one found.
    EXPECT_EQ(db.FindSpecie("CH4"), db.GetEntry(2).species.get());
    EXPECT_EQ(db.GetOrdinal(db.GetEntry(4).identifier), 4);
    // Null means that an entry has no identifier, as after Add(), so it must not match one.
    EXPECT_EQ(db.GetOrdinal(nullptr), -1);
    for (int i = 0; i < db.GetCount(); ++i) {
        EXPECT_EQ(db.GetEntry(i).ordinal, i);
        EXPECT_EQ(db.GetEntry(i).identifier, db.GetEntry(i).species.get());
        EXPECT_TRUE(db.GetEntry(i).fromDatabaseFile);
        EXPECT_EQ(db.GetEntry(i).Source(), "test.dat");
    }
}

TEST(SpeciesDBEx, DeleteAddAndAssignKeepIdentifiersAndOrdinals) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"B", "A", "C"})), 0);
    // The identifier is the address of the record as loaded, and copies carry it on as a mark of
    // where they came from. Loading sorts B, A, C into A, B, C, which puts B at 1.
    const CSpecie* idOfB = db.GetEntry(1).identifier;
    db.SetColour(1, 0x00FF00);

    CSpeciesDBEx copy;
    EXPECT_EQ(copy.AddCopy(db.GetEntry(1)), 0);
    EXPECT_EQ(copy.GetEntry(0).identifier, idOfB);
    EXPECT_EQ(copy.GetEntry(0).colour, 0x00FF00u);
    // The copy owns a record of its own, although its identifier is still the address of the
    // record in db.
    EXPECT_NE(copy.GetEntry(0).species.get(), db.GetEntry(1).species.get());
    // Add() takes a bare species, so the new entry has no identifier and does not count as coming
    // from a database file. A sorts before B, which makes it entry 0.
    EXPECT_EQ(copy.Add(*db.GetEntry(0).species, "other.dat"), 0);
    EXPECT_EQ(copy.GetEntry(0).identifier, nullptr);
    EXPECT_FALSE(copy.GetEntry(0).fromDatabaseFile);
    // copy was never loaded itself: its source came with the entry given to AddCopy(), and adding
    // from other.dat did not change it.
    EXPECT_EQ(copy.GetSource(), "test.dat");

    CSpeciesDBEx assigned;
    assigned.Assign(db);
    // Assigning a database to itself must not clear the entries before they are copied.
    assigned.Assign(assigned);
    EXPECT_EQ(Names(assigned), Names(db));
    EXPECT_EQ(assigned.GetOrdinal(idOfB), 1);
    EXPECT_EQ(assigned.GetEntry(1).colour, 0x00FF00u);

    // Delete() returns the number of entries left. There is no entry 7, so nothing goes and three
    // remain.
    EXPECT_EQ(db.Delete(7), 3);
    EXPECT_EQ(db.Delete(0), 2);
    EXPECT_EQ(Names(db), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(db.Delete(1), 1);
    EXPECT_EQ(db.Delete(0), 0);

    // Assigning an empty database has to remove the three entries that are still here from the
    // first Assign().
    assigned.Assign(db);
    EXPECT_EQ(assigned.GetCount(), 0);
}

TEST(SpeciesDBEx, DeleteManyRemovesEachNamedEntryOnce) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"A", "B", "C", "D", "E"})), 0);
    // The ordinals are those from before the call: 0 and 3 remove A and D. The second 3, the 9 and
    // the -1 are ignored, which leaves three of five.
    EXPECT_EQ(db.DeleteMany({3, 0, 3, 9, -1}), 3);
    EXPECT_EQ(Names(db), (std::vector<std::string>{"B", "C", "E"}));
    // The entries left are renumbered without gaps; E was 4 and is now 2.
    EXPECT_EQ(db.GetEntry(2).ordinal, 2);
    EXPECT_EQ(db.Delete(-1), 3);
}

TEST(SpeciesDBEx, AddedEntriesTakeTheirPlaceBehindThoseOfTheirName) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"D", "b"})), 0);
    const SpeciesEntry* loadedD = &db.GetEntry(1);
    // The 0 is a success code and not an ordinal, since the second D lands behind the first.
    EXPECT_EQ(db.Add(*db.GetEntry(1).species, "other.dat"), 0);
    // The argument refers to an entry of db itself, so it has to stay readable while db takes in
    // the new one.
    EXPECT_EQ(db.AddCopy(db.GetEntry(0)), 0);
    EXPECT_EQ(db.Add(*db.GetEntry(0).species, "other.dat"), 0);
    EXPECT_EQ(Names(db), (std::vector<std::string>{"b", "b", "b", "D", "D"}));
    // New entries go behind those of the same name: the loaded b, its copy and the one from
    // other.dat, then the two of D. The first D has moved from ordinal 1 to 3, but its address
    // must not change.
    const std::vector<std::string> sources = {"test.dat", "test.dat", "other.dat", "test.dat",
                                              "other.dat"};
    for (int i = 0; i < db.GetCount(); ++i) EXPECT_EQ(db.GetEntry(i).Source(), sources[i]) << i;
    // Entries stay where they were made: views hold pointers to them.
    EXPECT_EQ(&db.GetEntry(3), loadedD);
}

TEST(SpeciesDBEx, ALoadsMemoryIsReusedAndGivenBackAndCopiesOutliveIt) {
    std::string text;
    for (int i = 0; i < 6000; ++i) text += ChemkinBlockNamed("S" + std::to_string(10000 + i));
    const std::size_t before = MappedPages::MappedBytes();
    CSpeciesDBEx copies;
    double cp = 0;
    std::size_t ofCopies = 0;
    {
        CSpeciesDBEx db;
        ASSERT_EQ(LoadText(db, text), 0);
        const std::size_t loaded = MappedPages::MappedBytes();
        // Records and entries of 6,000 species, in whole blocks.
        EXPECT_GT(loaded, before + 6000 * 200);
        // Loading replaces the contents, so the same text has to fit in the pages that the first
        // load took.
        ASSERT_EQ(LoadText(db, text), 0);
        EXPECT_EQ(MappedPages::MappedBytes(), loaded) << "a reload took pages of its own";
        ASSERT_EQ(LoadText(db, ChemkinBlockNamed("CH4")), 0);
        EXPECT_LT(MappedPages::MappedBytes(), loaded) << "a smaller reload kept every page";
        ASSERT_EQ(LoadText(db, text), 0);
        copies.AddCopy(db.GetEntry(7));
        // The large load just before is taken to use exactly the amount in loaded again, so
        // whatever is above it belongs to the one entry in copies.
        ofCopies = MappedPages::MappedBytes() - loaded;
        cp = db.GetEntry(7).species->GetCpR(1500.0);
    }
    // db is gone here, so only the pages of copies may remain. A copy that still pointed into db's
    // pages would read released memory below.
    EXPECT_EQ(MappedPages::MappedBytes(), before + ofCopies);
    ASSERT_EQ(copies.GetCount(), 1);
    // Exact equality is right for these doubles: the same coefficients go through the same
    // calculation at the same temperature.
    EXPECT_EQ(copies.GetEntry(0).species->GetCpR(1500.0), cp);
}

TEST(SpeciesDBEx, TextLoadsEndAsTheirCodesSay) {
    struct Case {
        std::string text;
        int code;
        std::size_t species;
    };
    // A bad line ends the load with an error but keeps the species before it, so A stays and B is
    // not read. END stops the reading too, but as a success. The string of zero bytes needs its
    // length given, or it would end at the first of them.
    const Case cases[] = {
        {"THERMO\n200 1000 6000 20000\nEND\n", 0, 0},
        {"", 0, 0},
        {Blocks({"A", "B"}) + "\n\n\n", 0, 2},
        {Blocks({"A"}) + "garbage\n" + Blocks({"B"}), 1000, 1},
        {Blocks({"A"}) + std::string("\0\0", 2), 1005, 1},
        {Blocks({"A"}) + "END\n" + Blocks({"B"}), 0, 1},
    };
    for (const Case& c : cases) {
        CSpeciesDBEx db;
        EXPECT_EQ(LoadText(db, c.text), c.code) << c.text;
        EXPECT_EQ(static_cast<std::size_t>(db.GetCount()), c.species) << c.text;
    }
}

TEST(SpeciesDBEx, EmptyDatabaseWritesTheBareFormats) {
    CSpeciesDBEx db;
    // An image starts with one marker byte and a 32-bit count, here 0. The length of 5 is given
    // because the literal contains zero bytes.
    EXPECT_EQ(Saved(db, FORMAT_BINARY_IMAGE), std::string("\xb1\0\0\0\0", 5));
    EXPECT_EQ(Saved(db, FORMAT_THERMO_TEXT),
              "!This file was created by application Movrane v2.2\r\nTHERMO\r\n"
              "200 1000 6000 20000\r\n");
    EXPECT_EQ(Saved(db, FORMAT_CHEMKIN_INPUT),
              "!This file was created by application Movrane v2.2\r\nELEMENTS\r\n\t\r\nEND\r\n"
              "SPECIES\r\n\t\r\nEND");

    // A count of zero is refused on loading, so the image of an empty database does not read back.
    std::istringstream image(std::string("\xb1\0\0\0\0", 5));
    EXPECT_EQ(db.LoadFromImageStream(image, "x", nullptr), 809);
}

TEST(SpeciesDBEx, ChemkinInputListsElementsAndSixNamesALine) {
    CSpeciesDBEx db;
    std::string text = Blocks({"S1", "S2", "S3", "S4", "S5", "S6"});
    std::string charged = ChemkinBlockNamed("CL-");
    // Overwrites the 20 characters from offset 24, which are four element fields of five
    // characters: CL with 1, E with 1 and two blank ones.
    charged.replace(24, 20, "CL  1E   1          ");
    ASSERT_EQ(LoadText(db, text + charged), 0);
    // Seven species make one line of six and one with S6 alone. CL- comes first although it was
    // loaded last, names are padded to 16 columns and elements to 5, and CL is written as Cl.
    EXPECT_EQ(Saved(db, FORMAT_CHEMKIN_INPUT),
              "!This file was created by application Movrane v2.2\r\nELEMENTS\r\n"
              "\tC    Cl   E    H    \r\nEND\r\nSPECIES\r\n"
              "\tCL-             S1              S2              S3              S4              "
              "S5              \r\n"
              "\tS6              \r\nEND");
}

TEST(SpeciesDBEx, ThermoTextUsesCrLfAndReadsBackInTheSameOrder) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"B", "a", "B"})), 0);
    const std::string text = Saved(db, FORMAT_THERMO_TEXT);
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') ++lf, crlf += i > 0 && text[i - 1] == '\r';
    EXPECT_EQ(lf, crlf);
    // Three heading lines and four lines for each of the three species make 15.
    EXPECT_EQ(lf, 3u + 3 * 4);

    CSpeciesDBEx back;
    EXPECT_EQ(LoadText(back, text), 0);
    EXPECT_EQ(Names(back), Names(db));
    for (int i = 0; i < db.GetCount(); ++i)
        EXPECT_EQ(back.GetEntry(i).species->GetText(), db.GetEntry(i).species->GetText());
}

TEST(SpeciesDBEx, BinaryImageCountsAreChecked) {
    CSpeciesDBEx db;
    ASSERT_EQ(LoadText(db, Blocks({"A", "B", "B", "C"})), 0);
    const std::string image = Saved(db, FORMAT_BINARY_IMAGE);
    // Changes only the lowest byte of the count and leaves the other three at zero. Hence -1
    // stores 255, a count far too large rather than a negative one.
    auto withCount = [&](int count) {
        std::string bytes = image;
        bytes[1] = static_cast<char>(count);
        return bytes;
    };
    struct Case {
        std::string bytes;
        int code;
        int count;
    };
    // A wrong or absent first byte gives 805, a count that does not fit the records 809. With
    // three bytes the marker is right but the count is cut off. A failed load leaves the database
    // empty, even where four whole records could be read.
    const Case cases[] = {
        {image, 0, 4},
        {withCount(5), 0, 4},  // one record short still counts as whole
        {withCount(6), 809, 0},
        {withCount(0), 809, 0},
        {withCount(-1), 809, 0},
        {"\xb0" + image.substr(1), 805, 0},
        {"", 805, 0},
        {image.substr(0, 3), 809, 0},
    };
    for (const Case& c : cases) {
        CSpeciesDBEx back;
        std::istringstream in(c.bytes);
        EXPECT_EQ(back.LoadFromImageStream(in, "image", nullptr), c.code);
        EXPECT_EQ(back.GetCount(), c.count);
    }
    CSpeciesDBEx back;
    std::istringstream in(image);
    ASSERT_EQ(back.LoadFromImageStream(in, "image", nullptr), 0);
    EXPECT_EQ(Names(back), (std::vector<std::string>{"A", "B", "B", "C"}));
    // Equal bytes after loading and saving show that the image loses nothing and keeps the order
    // of duplicates.
    EXPECT_EQ(Saved(back, FORMAT_BINARY_IMAGE), image);
}

TEST(SpeciesDBEx, FilesAreReadAndWrittenWholeOrNotAtAll) {
    TempDir dir;
    CSpeciesDBEx db;
    // 800 stands for an argument refused outright, such as an empty path or format 7 below, and
    // 801 for a path that cannot be opened.
    EXPECT_EQ(db.LoadFromText("", nullptr), 800);
    EXPECT_EQ(db.LoadFromText(dir.File("missing.dat"), nullptr), 801);
    EXPECT_EQ(db.SaveToFile("", FORMAT_THERMO_TEXT, nullptr), 800);
    EXPECT_EQ(db.SaveToFile(dir.File("x"), 7, nullptr), 800);
    // Missing folders are not created on the way.
    EXPECT_EQ(db.SaveToFile(dir.File("no/such/folder/x"), FORMAT_THERMO_TEXT, nullptr), 801);

    ASSERT_EQ(LoadText(db, Blocks({"A", "B"})), 0);
    const std::string image = dir.File("db.bin");
    ASSERT_EQ(db.SaveToFile(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    EXPECT_EQ(ReadAll(image), Saved(db, FORMAT_BINARY_IMAGE));
    CSpeciesDBEx back;
    EXPECT_EQ(back.LoadFromImage(image, nullptr), 0);
    EXPECT_EQ(back.GetSource(), image);
    EXPECT_EQ(back.LoadFromText(image, nullptr), 1000);  // not text, and no zero byte first

    // Nothing but the target is left behind.
    std::size_t files = 0;
    // An empty name gives the folder itself. One file is expected, db.bin: the refused save to "x"
    // must not have created anything.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("")))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1u);
}
