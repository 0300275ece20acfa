/*
 * Compares small databases by name and checks the listed rows, the database of differing species
 * and the file it is saved to. Rows give the names that the second database lacks, then those that
 * the first lacks, while the difference database holds clones of the same species merged in name
 * order. Names match regardless of case but must otherwise be equal. A comparison object can be
 * used again: a new Compare replaces the result of the last, and references to the difference stay
 * usable.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestSpecies.h"
#include "app/DatabaseComparison.h"
#include "engine/EngineFixtures.h"

namespace {

// A database of Chemkin blocks with these names, loaded from a file called @p source.
void Load(CSpeciesDBEx& db, std::initializer_list<const char*> names, const std::string& source) {
    // The blocks go through the text loader from memory. The source is a mere label here, and no
    // file of that name exists.
    std::string text;
    for (const char* name : names) text += ChemkinBlockNamed(name);
    std::istringstream in(text);
    ASSERT_EQ(db.LoadFromTextStream(in, source, nullptr), 0);
}

// Joins name and both column texts with tabs, so that one string stands for a whole row and a
// failed comparison prints readably.
std::vector<std::string> RowTexts(const DatabaseComparison& comparison) {
    std::vector<std::string> rows;
    for (const ComparisonRow& row : comparison.GetRows())
        rows.push_back(row.name + "\t" + row.FirstText() + "\t" + row.SecondText());
    return rows;
}

}  // namespace

TEST(DatabaseComparison, ListsMissingNamesFirstOfAThenOfB) {
    struct Case {
        std::initializer_list<const char*> a, b;
        std::vector<std::string> rows;
        std::vector<std::string> difference;  // in name order
    };
    // CO2 meets co2 and drops out, and Ar does not meet AR1, since a shared beginning is not
    // enough. A name held twice gives two rows. In the case with b and C, the difference puts b
    // first, which plain character order would not: there capitals come before small letters.
    const Case cases[] = {
        {{"CO2", "O2", "CH4"},
         {"co2", "N2"},
         {"CH4\tPresent\tNot present", "O2\tPresent\tNot present", "N2\tNot present\tPresent"},
         {"CH4", "N2", "O2"}},
        {{"CH4", "CH4"},
         {},
         {"CH4\tPresent\tNot present", "CH4\tPresent\tNot present"},
         {"CH4", "CH4"}},
        {{"Ar"}, {"AR1"}, {"Ar\tPresent\tNot present", "AR1\tNot present\tPresent"}, {"Ar", "AR1"}},
        {{"b", "A"},
         {"C", "a"},
         {"b\tPresent\tNot present", "C\tNot present\tPresent"},
         {"b", "C"}},
        {{}, {}, {}, {}},
        {{"H2", "O2"}, {"o2", "h2"}, {}, {}},
    };
    for (const Case& c : cases) {
        CSpeciesDBEx a, b;
        Load(a, c.a, "a.dat");
        Load(b, c.b, "b.dat");
        DatabaseComparison comparison;
        comparison.Compare(a, b);
        EXPECT_EQ(RowTexts(comparison), c.rows);
        EXPECT_EQ(Names(comparison.GetDifference()), c.difference);
        // Comparing takes nothing out of either database, repeated names included.
        EXPECT_EQ(a.GetCount(), static_cast<int>(c.a.size()));
        EXPECT_EQ(b.GetCount(), static_cast<int>(c.b.size()));
    }
}

TEST(DatabaseComparison, ADatabaseAgainstItselfHasNoDifference) {
    CSpeciesDBEx a;
    // CH4 and ch4 are one name to the comparison, so the input also holds a repeated name. Passing
    // the same object for both sides is allowed.
    Load(a, {"CH4", "ch4", "O2"}, "a.dat");
    DatabaseComparison comparison;
    comparison.Compare(a, a);
    EXPECT_TRUE(comparison.GetRows().empty());
    EXPECT_EQ(comparison.GetDifference().GetCount(), 0);
}

TEST(DatabaseComparison, EachComparisonStartsAfreshAndKeepsTheSourceNames) {
    CSpeciesDBEx a, b;
    Load(a, {"CH4", "O2"}, "a.dat");
    Load(b, {"N2"}, "b.dat");
    DatabaseComparison comparison;
    comparison.Compare(a, b);
    const CSpeciesDBEx& difference = comparison.GetDifference();
    EXPECT_EQ(difference.GetSource(), "a.dat");
    ASSERT_EQ(Names(difference), (std::vector<std::string>{"CH4", "N2", "O2"}));
    EXPECT_EQ(difference.GetEntry(0).Source(), "a.dat");
    EXPECT_EQ(difference.GetEntry(1).Source(), "b.dat");
    EXPECT_FALSE(difference.GetEntry(1).fromDatabaseFile);
    // Clones: the difference outlives nothing of the compared databases.
    EXPECT_NE(difference.GetEntry(0).species.get(), a.GetEntry(0).species.get());

    comparison.Compare(b, a);
    EXPECT_EQ(RowTexts(comparison),
              (std::vector<std::string>{"N2\tPresent\tNot present", "CH4\tNot present\tPresent",
                                        "O2\tNot present\tPresent"}));
    // The reference was taken before this second comparison and shows its result. The difference
    // takes its source name from whichever database is passed first.
    EXPECT_EQ(difference.GetCount(), 3);
    EXPECT_EQ(difference.GetSource(), "b.dat");

    comparison.Compare(a, a);
    EXPECT_TRUE(comparison.GetRows().empty());
    EXPECT_EQ(difference.GetCount(), 0);
}

TEST(DatabaseComparison, TheSavedDifferenceReadsBackToTheSameSpecies) {
    ScratchDir dir("compare-save");
    CSpeciesDBEx a, b;
    Load(a, {"CH4", "O2", "CO"}, "a.dat");
    Load(b, {"co", "N2", "AR"}, "b.dat");
    DatabaseComparison comparison;
    comparison.Compare(a, b);
    ASSERT_EQ(comparison.SaveDifference(dir.File("Compare.thdb")), 0);

    CSpeciesDBEx back;
    ASSERT_EQ(back.LoadFromText(dir.File("Compare.thdb"), nullptr), 0);
    const CSpeciesDBEx& difference = comparison.GetDifference();
    // Both databases are in name order, so equal indexes below mean the same species. CO is
    // missing because the other side has it as co.
    ASSERT_EQ(Names(back), (std::vector<std::string>{"AR", "CH4", "N2", "O2"}));
    for (int i = 0; i < back.GetCount(); ++i) {
        const CSpecie& read = *back.GetEntry(i).species;
        const CSpecie& kept = *difference.GetEntry(i).species;
        EXPECT_EQ(*read.GetComposition(), *kept.GetComposition());
        for (double t : {300.0, 999.0, 1000.0, 4500.0}) {
            EXPECT_DOUBLE_EQ(read.GetCpR(t), kept.GetCpR(t)) << read.GetName() << " " << t;
            EXPECT_DOUBLE_EQ(read.GetHRT(t), kept.GetHRT(t)) << read.GetName() << " " << t;
            EXPECT_DOUBLE_EQ(read.GetSR(t), kept.GetSR(t)) << read.GetName() << " " << t;
        }
    }
    const std::string bytes = ReadBytes(dir.File("Compare.thdb"));
    // The first line feed must belong to the first CR LF pair. A file without line breaks fails as
    // well: there the right side wraps round to 0 and the left side is npos.
    EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
}

TEST(DatabaseComparison, SavingWithoutDifferenceWritesAnEmptyDatabase) {
    ScratchDir dir("compare-empty");
    DatabaseComparison comparison;
    // Saving works before anything was compared. Such a file still has three lines of frame, the
    // same as after a comparison without differences, and reads back as a valid database of no
    // species.
    ASSERT_EQ(comparison.SaveDifference(dir.File("before.thdb")), 0);
    CSpeciesDBEx a;
    Load(a, {"O2"}, "a.dat");
    comparison.Compare(a, a);
    ASSERT_EQ(comparison.SaveDifference(dir.File("none.thdb")), 0);
    for (const char* file : {"before.thdb", "none.thdb"}) {
        EXPECT_EQ(Lines(ReadBytes(dir.File(file))).size(), 3u) << file;
        CSpeciesDBEx back;
        EXPECT_EQ(back.LoadFromText(dir.File(file), nullptr), 0) << file;
        EXPECT_EQ(back.GetCount(), 0) << file;
    }
    // Unlike a silent dialog, the caller learns that the file was not written.
    EXPECT_NE(comparison.SaveDifference(dir.File("missing/x.thdb")), 0);
}
