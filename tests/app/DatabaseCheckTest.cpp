/*
 * Runs the database check over small YAML lists with known faults and over two public databases,
 * and compares its findings with values worked out by hand. The Check helper loads a list into a
 * temporary database and returns the findings, which come in name order and, within a name, in the
 * order the records were read. Pieces builds several records of one solid, so that range handling
 * can be tested apart from everything else. Ordinals in findings count from 0, while the entry
 * numbers in their texts count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "CheckFixtures.h"
#include "app/DatabaseCheck.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/SpeciesDBEx.h"
#include "species/NumberText.h"

namespace {

// The database is local and gone when the findings return, so callers compare a finding's
// identifier with null but do not follow it. A failed load is reported without stopping, and the
// check then runs on whatever was read.
std::vector<CheckFinding> Check(const char* yaml, const CheckThresholds& thresholds = {}) {
    CSpeciesDBEx db;
    EXPECT_EQ(db.LoadFromYamlText(yaml, "check.yaml", nullptr), 0);
    return DatabaseCheck(thresholds).Run(db);
}

}  // namespace

TEST(DatabaseCheck, CleanDatabaseHasNoFinding) {
    const auto findings = Check(check_fixtures::kClean);
    for (const CheckFinding& f : findings) ADD_FAILURE() << f.species << ": " << f.what;
}

// The amounts follow from the fits. Cp jumps by 0.1, which over the smaller 3.5 gives 0.0286, and
// times R gives 0.831 J/(mol K). H/RT jumps by 0.01, so 0.01 / 3.5 = 0.00286. S/R is 3.5 ln 1000 +
// 5 = 29.18, so 0.05 / (29.18 + 3.5) = 0.00153.
TEST(DatabaseCheck, FindsOnePlantedFaultOfEachKind) {
    struct Expected {
        const char* species;
        CheckKind kind;
        CheckSeverity severity;
        const char* where;
        const char* amount;  // its beginning
    };
    // Name order: CH3, CO, H, H2, He, N2, N2, O2, OH.
    const Expected expected[] = {
        {"CH3", CHECK_FORMULA, CHECK_WARNING, "composition CH2", "the name reads C1 H3"},
        {"CO", CHECK_BOUNDS, CHECK_FAULT, "1000, 300, 3000 K", "each bound must be above"},
        {"H", CHECK_CP_ABOVE_LIMIT, CHECK_WARNING, "at 300 K", "Cp/R 4 > 2.5 + 1 for 1 atom, 33.3"},
        {"H2", CHECK_H_JUMP, CHECK_FAULT, "at 1000 K", "0.00286 (limit 0.001), 0.0831 kJ/mol"},
        {"He", CHECK_CP_NOT_POSITIVE, CHECK_FAULT, "at 300 K", "Cp/R -0.5, -4.16 J/(mol K)"},
        {"N2", CHECK_DUPLICATE, CHECK_FAULT, "same name as N2 (entry 6)", "in Chemkin-based codes"},
        {"O2", CHECK_CP_JUMP, CHECK_FAULT, "at 1000 K", "0.0286 (limit 0.01), 0.831 J/(mol K)"},
        {"OH", CHECK_S_JUMP, CHECK_FAULT, "at 1000 K", "0.00153 (limit 0.001), 0.416 J/(mol K)"},
    };
    const auto findings = Check(check_fixtures::kFaults);
    // A fatal assertion, because the loop below indexes the expected array by finding.
    ASSERT_EQ(findings.size(), std::size(expected));
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const CheckFinding& f = findings[i];
        SCOPED_TRACE(f.species + ": " + f.what + " " + f.where + " " + f.amount);
        EXPECT_EQ(f.species, expected[i].species);
        EXPECT_EQ(f.kind, expected[i].kind);
        EXPECT_EQ(f.severity, expected[i].severity);
        EXPECT_EQ(f.where, expected[i].where);
        // The text must start with the expected words; what follows them is left open.
        EXPECT_EQ(f.amount.rfind(expected[i].amount, 0), 0u);
        EXPECT_NE(f.identifier, nullptr);
    }
    // The nine records sort so that the two N2 stand at ordinals 5 and 6. The finding belongs to
    // the later one, ordinal 6, while its text names the earlier one as entry 6, counted from 1.
    EXPECT_EQ(findings[5].ordinal, 6);
}

TEST(DatabaseCheck, ThresholdsAreOptions) {
    CheckThresholds loose;
    // The largest planted jump is 0.0286, so a limit of 0.05 silences the three jump findings. The
    // margin of 2 lifts the limit of one atom to 2.5 + 2 = 4.5, above the 4.0 of H. The four
    // findings that depend on none of these thresholds remain.
    loose.cp = loose.h = loose.s = 0.05;
    loose.cpLimitMargin = 2.0;
    std::vector<CheckKind> kinds;
    for (const CheckFinding& f : Check(check_fixtures::kFaults, loose)) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, (std::vector<CheckKind>{CHECK_FORMULA, CHECK_BOUNDS, CHECK_CP_NOT_POSITIVE,
                                             CHECK_DUPLICATE}));
}

// Runs with the default thresholds. The public file is optional, so its absence skips the test
// instead of failing it. A Cp above the classical limit is let pass beside the jumps.
TEST(DatabaseCheck, PublicGriDatabase) {
    const std::string gri = MORVANE_SHARED_DATA_DIR "/gri30_thermo.dat";
    if (!std::filesystem::exists(gri)) GTEST_SKIP() << "public databases not present";
    CSpeciesDBEx db;
    ASSERT_EQ(db.LoadFromText(gri, nullptr), 0);
    const auto findings = DatabaseCheck().Run(db);
    // Real fits: no record is plainly wrong (bounds, Cp, names, composition); the faults are
    // jumps at the common temperature.
    for (const CheckFinding& f : findings)
        EXPECT_TRUE(f.kind == CHECK_CP_JUMP || f.kind == CHECK_H_JUMP || f.kind == CHECK_S_JUMP ||
                    f.kind == CHECK_CP_ABOVE_LIMIT)
            << f.species << ": " << f.what << " " << f.where << " " << f.amount;
}

// No atoms count like one atom. The values for 2 and 5 atoms both fit 3n - 1.5, the limit of a
// linear molecule: 4.5 and 13.5. A bent molecule of 5 atoms would reach 13, so the linear value
// serves as an upper bound for either shape.
TEST(DatabaseCheck, ClassicalLimit) {
    EXPECT_EQ(DatabaseCheck::ClassicalCpLimit(0), 2.5);
    EXPECT_EQ(DatabaseCheck::ClassicalCpLimit(1), 2.5);
    EXPECT_EQ(DatabaseCheck::ClassicalCpLimit(2), 4.5);
    EXPECT_EQ(DatabaseCheck::ClassicalCpLimit(5), 13.5);
}

TEST(DatabaseCheck, NamesThatDifferInCaseOnlyAreAWarning) {
    const char* const yaml =
        "species:\n"
        "- {name: CO, composition: {C: 1, O: 1}, thermo: {model: NASA7,\n"
        "   temperature-ranges: [300, 5000], data: [[3.5, 0, 0, 0, 0, -14000, 4]]}}\n"
        "- {name: Co, composition: {Co: 1}, thermo: {model: NASA7,\n"
        "   temperature-ranges: [300, 5000], data: [[2.5, 0, 0, 0, 0, 50000, 4]]}}\n";
    const auto findings = Check(yaml);
    // The names are equal once upper-cased, so the record read second carries the finding. Cp/R of
    // 3.5 for two atoms and 2.5 for one stay within the limits and add no finding of their own.
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].species, "Co");
    EXPECT_EQ(findings[0].what, "Name differs only in case");
    EXPECT_EQ(findings[0].severity, CHECK_WARNING);
}

namespace {

// A YAML list of records of one solid, each over the range of a piece of @p ranges (low, high),
// in that order; constant Cp/R, so that nothing but the ranges can draw a finding.
std::string Pieces(std::initializer_list<std::pair<double, double>> ranges) {
    // Seventeen significant digits bring a double back unchanged, which the tolerance cases need:
    // 1200.0004 and 1200.002 must arrive as given. Cp/R of 10 lies below the 13.5 allowed for five
    // atoms, and a single interval has no inner bound at which a jump could arise.
    std::string yaml = "species:\n";
    for (const auto& [low, high] : ranges)
        yaml +=
            "- {name: Al2O3(a), composition: {Al: 2, O: 3}, thermo: {model: NASA7,\n"
            "   temperature-ranges: [" +
            FormatGeneral(low, 17) + ", " + FormatGeneral(high, 17) +
            "], data: [[10, 0, 0, 0, 0, -200000, -50]]}}\n";
    return yaml;
}

}  // namespace

// NASA gives a condensed phase as several records over adjacent ranges: one species, a note.
TEST(DatabaseCheck, RecordsOfOneNameOverAdjacentRangesAreOneSpecies) {
    // A note on joined ranges carries ordinal 0 even when that record holds the upper range: it
    // goes to the first record read, while its text lists the ranges by rising temperature.
    struct Expected {
        int ordinal;
        CheckKind kind;
        CheckSeverity severity;
        const char* what;
        const char* where;
        const char* amount;
    };
    struct Case {
        const char* description;
        std::string yaml;
        std::vector<Expected> expected;
    };
    // A millionth of 1200 K is 0.0012 K. Bounds 0.0004 K apart therefore count as meeting, and
    // bounds 0.002 K apart leave a gap. Faults name their two entries in reading order, whichever
    // range is the lower.
    const Case cases[] = {
        {"adjacent, in order",
         Pieces({{200, 1200}, {1200, 2327}}),
         {{0, CHECK_RANGES, CHECK_NOTE, "2 records over adjacent ranges", "200-1200, 1200-2327 K",
           "read as one species over 200-2327 K"}}},
        {"adjacent, out of order",
         Pieces({{1200, 2327}, {200, 1200}}),
         {{0, CHECK_RANGES, CHECK_NOTE, "2 records over adjacent ranges", "200-1200, 1200-2327 K",
           "read as one species over 200-2327 K"}}},
        // Bounds meet within a millionth of their size: less than the thousandth of a kelvin
        // that the layouts print.
        {"adjacent within the tolerance",
         Pieces({{298.15, 1200.0004}, {1200, 2327}}),
         {{0, CHECK_RANGES, CHECK_NOTE, "2 records over adjacent ranges",
           "298.15-1200, 1200-2327 K", "read as one species over 298.15-2327 K"}}},
        {"three pieces, in any order",
         Pieces({{600, 1200}, {1200, 2327}, {200, 600}}),
         {{0, CHECK_RANGES, CHECK_NOTE, "3 records over adjacent ranges",
           "200-600, 600-1200, 1200-2327 K", "read as one species over 200-2327 K"}}},
        {"overlap",
         Pieces({{200, 1300}, {1200, 2327}}),
         {{1, CHECK_RANGES, CHECK_FAULT, "Ranges of one name overlap", "between 1200 and 1300 K",
           "entries 1 (200-1300 K) and 2 (1200-2327 K)"}}},
        {"gap",
         Pieces({{1300, 2327}, {200, 1200}}),
         {{1, CHECK_RANGES, CHECK_FAULT, "Gap between ranges of one name",
           "between 1200 and 1300 K", "entries 1 (1300-2327 K) and 2 (200-1200 K)"}}},
        {"gap just beyond the tolerance",
         Pieces({{200, 1200}, {1200.002, 2327}}),
         {{1, CHECK_RANGES, CHECK_FAULT, "Gap between ranges of one name",
           "between 1200 and 1200.002 K", "entries 1 (200-1200 K) and 2 (1200.002-2327 K)"}}},
        // A range inside another overlaps it; so does the next piece that meets the inner one.
        {"nested",
         Pieces({{200, 3000}, {600, 1200}, {1200, 2327}}),
         {{1, CHECK_RANGES, CHECK_FAULT, "Ranges of one name overlap", "between 600 and 1200 K",
           "entries 1 (200-3000 K) and 2 (600-1200 K)"},
          {2, CHECK_RANGES, CHECK_FAULT, "Ranges of one name overlap", "between 1200 and 2327 K",
           "entries 1 (200-3000 K) and 3 (1200-2327 K)"}}},
        {"identical ranges",
         Pieces({{200, 1200}, {200, 1200}}),
         {{1, CHECK_DUPLICATE, CHECK_FAULT, "Duplicate name", "same name as Al2O3(a) (entry 1)",
           "in Chemkin-based codes this later record shadows the earlier"}}},
        // The copy is a duplicate; the other two still read as one species.
        {"identical ranges beside an adjacent one",
         Pieces({{200, 1200}, {1200, 2327}, {200, 1200}}),
         {{0, CHECK_RANGES, CHECK_NOTE, "2 records over adjacent ranges", "200-1200, 1200-2327 K",
           "read as one species over 200-2327 K"},
          {2, CHECK_DUPLICATE, CHECK_FAULT, "Duplicate name", "same name as Al2O3(a) (entry 1)",
           "in Chemkin-based codes this later record shadows the earlier"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto findings = Check(c.yaml.c_str());
        ASSERT_EQ(findings.size(), c.expected.size());
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const CheckFinding& f = findings[i];
            const Expected& e = c.expected[i];
            EXPECT_EQ(f.species, "Al2O3(a)");
            EXPECT_EQ(f.ordinal, e.ordinal);
            EXPECT_EQ(f.kind, e.kind);
            EXPECT_EQ(f.severity, e.severity);
            EXPECT_EQ(f.what, e.what);
            EXPECT_EQ(f.where, e.where);
            EXPECT_EQ(f.amount, e.amount);
        }
    }
}

// Bounds that place a record nowhere leave it a plain duplicate beside its own bounds fault.
TEST(DatabaseCheck, RecordOfBoundsOutOfOrderStaysADuplicate) {
    // The third record runs from 2327 down to 1500 K, so it cannot join the others. The first two
    // still give their note, and the third gets two findings, the bounds fault before the
    // duplicate.
    const std::string yaml = Pieces({{200, 1200}, {1200, 2327}, {2327, 1500}});
    std::vector<std::pair<CheckKind, int>> found;
    for (const CheckFinding& f : Check(yaml.c_str())) found.emplace_back(f.kind, f.ordinal);
    EXPECT_EQ(found, (std::vector<std::pair<CheckKind, int>>{
                         {CHECK_RANGES, 0}, {CHECK_BOUNDS, 2}, {CHECK_DUPLICATE, 2}}));
}

// NASA's own database writes several solids so; each reads as one species, none is a fault.
TEST(DatabaseCheck, PublicCeaDatabaseHasNoDuplicateName) {
    const std::string cea = MORVANE_SHARED_DATA_DIR "/cea_thermo.inp";
    if (!std::filesystem::exists(cea)) GTEST_SKIP() << "public databases not present";
    // Records of fractional composition stop a plain load; the smart one steps over them.
    DatabaseFileLoader loader;
    // The loader takes in the file first and then parses it into the database. The result of the
    // smart load is not checked; the count of more than 2000 species shows that it got through the
    // file.
    ASSERT_EQ(loader.ReadFile(cea), 0);
    DatabaseLoadOptions options;
    options.smart = true;
    CSpeciesDBEx db;
    loader.Load(db, options);
    ASSERT_GT(db.GetCount(), 2000);
    int notes = 0;
    for (const CheckFinding& f : DatabaseCheck().Run(db)) {
        // A ranges finding could also be a gap or an overlap, so its severity is what shows that
        // the pieces join. The count at the end keeps the test from passing when no such species
        // was found at all.
        if (f.kind == CHECK_RANGES) {
            EXPECT_EQ(f.severity, CHECK_NOTE) << f.species << ": " << f.what << " " << f.where;
            ++notes;
        }
        EXPECT_NE(f.what, "Duplicate name") << f.species;
    }
    EXPECT_GE(notes, 10);
}
