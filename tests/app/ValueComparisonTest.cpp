/*
 * Checks the comparison of two species databases by the values of their thermodynamic functions,
 * and the table built from it. The tests write records as Chemkin text from Block values, load
 * them into databases, and compare the largest deviations found with closed forms from the
 * fixtures. The same records are used to check how partners are chosen, how a temperature window
 * narrows the range, and how pairs without a common range are treated. ValueComparisonTable then
 * sets several such comparisons side by side against one reference database and writes them as
 * text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "TestSpecies.h"
#include "ValueFixtures.h"
#include "app/ValueComparison.h"
#include "app/ValueComparisonTable.h"
#include "engine/EngineFixtures.h"

using namespace value_fixtures;

namespace {

// The count check catches a block that was dropped or merged on loading, which matters for the
// tests that hold one name twice. ASSERT macros need a void function, and a failure returns from
// this helper, not from the test that called it.
void Load(CSpeciesDBEx& db, std::initializer_list<Block> blocks) {
    std::string text;
    for (const Block& b : blocks) text += Text(b);
    ASSERT_EQ(LoadText(db, text), 0);
    ASSERT_EQ(db.GetCount(), static_cast<int>(blocks.size()));
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the pairing.
std::vector<std::string> Pairs(const std::vector<ValueComparisonRow>& rows) {
    std::vector<std::string> pairs;
    for (const ValueComparisonRow& row : rows) pairs.push_back(row.nameA + "=" + row.nameB);
    return pairs;
}

ValueComparison::Options Window(double from, double to, ValueMatch match = MATCH_NAME) {
    ValueComparison::Options options;
    options.match = match;
    options.from = from;
    options.to = to;
    return options;
}

// The relative tolerance scales with the expected value, and the small absolute part keeps it
// above zero when that value is 0. The temperature gets no such slack: the maximum has to be found
// at the expected point, up to the last few bits.
void ExpectDeviation(const ValueDeviation& d, double value, double t, const char* what) {
    EXPECT_NEAR(d.value, value, 1e-6 * std::fabs(value) + 1e-9) << what;
    EXPECT_DOUBLE_EQ(d.temperature, t) << what;
}

}  // namespace

TEST(ValueComparison, FindsTheLargestDeviationsWhereTheyAreInClosedForm) {
    CSpeciesDBEx a, b;
    Load(a, {{"CH4"}});
    Load(b, {{"ch4", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3}});
    // Default options match names without regard to case, so CH4 meets ch4, and use the whole
    // range the two records share.
    const std::vector<ValueComparisonRow> rows = ValueComparison().Compare(a, b);
    ASSERT_EQ(rows.size(), 1u);
    const ValueComparisonRow& row = rows[0];
    EXPECT_EQ(row.nameA, "CH4");
    EXPECT_EQ(row.nameB, "ch4");
    EXPECT_TRUE(row.common);
    EXPECT_EQ(row.tmin, 200);
    EXPECT_EQ(row.tmax, 2000);
    // The deviation is B minus A, and its largest size counts, not its largest signed value. With
    // a2 = 4e-3 and a3 = -2e-6, dCp at 1000 K is R (4 - 2) = 2 R and dS at 2000 K is R (8 - 4) = 4
    // R. dG at 2000 K is negative, about -5.33 R in kJ/mol, and is still the one reported.
    ExpectDeviation(row.cp, 2 * kR, 1000, "Cp");
    ExpectDeviation(row.h, DeltaH(2000), 2000, "H");
    ExpectDeviation(row.s, 4 * kR, 2000, "S");
    ExpectDeviation(row.g, DeltaG(2000), 2000, "G");
    EXPECT_NEAR(row.h298, DeltaH(298.15), 1e-9);
    EXPECT_NEAR(row.s298, DeltaS(298.15), 1e-9);
    // Swapped, every deviation changes sign and stays where it was.
    const ValueComparisonRow back = ValueComparison().Compare(b, a).at(0);
    ExpectDeviation(back.cp, -2 * kR, 1000, "-Cp");
    ExpectDeviation(back.g, -DeltaG(2000), 2000, "-G");
}

TEST(ValueComparison, AWindowLimitsTheTemperaturesAndKeepsItsEnds) {
    CSpeciesDBEx a, b;
    Load(a, {{"CH4"}});
    Load(b, {{"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3}});
    struct Case {
        double from, to;
        double tmin, tmax;  // compared
        double cpAt;        // where dCp is largest
    };
    // dCp rises up to 1000 K and falls after it, so the expected place is 1000 K if the window
    // holds it and otherwise the end nearest to it. The ends have to be evaluated themselves: with
    // whole kelvins alone, 999.5 and 1000.25 would be missed.
    const Case cases[] = {
        {0, 1e9, 200, 2000, 1000},
        {300, 800, 300, 800, 800},            // rising all the way
        {300.5, 999.5, 300.5, 999.5, 999.5},  // an end between whole kelvins
        {1000.25, 1900, 1000.25, 1900, 1000.25},
        {1500, 1500, 1500, 1500, 1500},   // one temperature
        {100, 250.5, 200, 250.5, 250.5},  // a window wider than the records
    };
    for (const Case& c : cases) {
        // The reported range is the overlap of the window with both records: 100 to 250.5 K
        // becomes 200 to 250.5 K, as the records start at 200 K.
        const ValueComparisonRow row = ValueComparison(Window(c.from, c.to)).Compare(a, b).at(0);
        ASSERT_TRUE(row.common) << c.from;
        EXPECT_EQ(row.tmin, c.tmin);
        EXPECT_EQ(row.tmax, c.tmax);
        ExpectDeviation(row.cp, DeltaCp(c.cpAt), c.cpAt, "Cp");
        // H and S rise with T below 2000 K: their largest deviation is at the upper end.
        ExpectDeviation(row.h, DeltaH(c.tmax), c.tmax, "H");
        ExpectDeviation(row.s, DeltaS(c.tmax), c.tmax, "S");
        // 298.15 K whatever the window.
        EXPECT_NEAR(row.h298, DeltaH(298.15), 1e-9);
    }
    // A window beside the records' ranges leaves nothing to compare.
    const ValueComparisonRow outside = ValueComparison(Window(2500, 3000)).Compare(a, b).at(0);
    EXPECT_FALSE(outside.common);
    EXPECT_TRUE(std::isnan(outside.cp.value));
}

TEST(ValueComparison, MatchesByNameOrByCompositionAndPhase) {
    CSpeciesDBEx a, b;
    Load(a, {{"CH4"},
             {"O2", "G", "O   2"},
             {"H2O", "G", "H   2O   1"},
             {"CH3CHO", "G", "C   2H   4O   1"},
             {"OXIRANE", "G", "C   2H   4O   1"},
             {"CO", "G", "C   1O   1"},
             {"AR", "G", "AR  1"}});
    Load(b, {{"METHANE", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3},
             {"CH4L", "L", "C   1H   4"},
             {"o2", "G", "O   2"},
             {"ETHYLENE-OXIDE", "G", "C   2H   4O   1"},
             {"ch3cho", "G", "C   2H   4O   1"},
             {"Co", "G", "CO  1"},  // cobalt
             {"CO", "G", "C   1O   1"},
             {"Ar", "G", "AR  1"}});
    struct Case {
        ValueMatch match;
        std::vector<std::string> pairs;
    };
    // H2O has no partner and appears in neither list. CH3CHO finds ch3cho although ETHYLENE-OXIDE,
    // with the same formula, stands earlier in B's text; that leaves ETHYLENE-OXIDE to OXIRANE
    // alone. The rows come out in name order, not in the order of the blocks.
    const Case cases[] = {
        // CO meets the CO spelt alike, not cobalt; AR meets Ar, spelt otherwise.
        {MATCH_NAME, {"AR=Ar", "CH3CHO=ch3cho", "CO=CO", "O2=o2"}},
        // A name both sides hold pairs with itself; the rest of its formula meet each other;
        // the liquid keeps out of the gas's way.
        {MATCH_FORMULA,
         {"AR=Ar", "CH3CHO=ch3cho", "CH4=METHANE", "CO=CO", "O2=o2", "OXIRANE=ETHYLENE-OXIDE"}},
    };
    for (const Case& c : cases) {
        ValueComparison::Options options;
        options.match = c.match;
        const std::vector<ValueComparisonRow> rows = ValueComparison(options).Compare(a, b);
        EXPECT_EQ(Pairs(rows), c.pairs);
        // CH4 has a partner only when matching by formula, so this check does nothing in the name
        // case. There it shows that the values come from METHANE, the record that carries the
        // added terms.
        for (const ValueComparisonRow& row : rows)
            if (row.nameA == "CH4") ExpectDeviation(row.cp, 2 * kR, 1000, "Cp by formula");
    }
}

// Records that share a single temperature, as X1 does at 1000 K, have no common range. This
// differs from a window of one temperature laid over records that overlap widely, which is
// compared.
TEST(ValueComparison, RecordsWithoutACommonRangeAreListedAsSuchAndSortLast) {
    CSpeciesDBEx a, b;
    Load(a, {{"CH4"},
             {"X1", "G", "C   1H   4", 200, 1000, 600},
             {"X2", "G", "C   1H   4", 200, 1000, 600}});
    Load(b, {{"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3},
             {"X1", "G", "C   1H   4", 1000, 3000, 2000},  // meets at a point only
             {"X2", "G", "C   1H   4", 1500, 3000, 2000}});
    std::vector<ValueComparisonRow> rows = ValueComparison().Compare(a, b);
    ASSERT_EQ(Pairs(rows), (std::vector<std::string>{"CH4=CH4", "X1=X1", "X2=X2"}));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].common) << rows[i].nameA;
        for (double value : {rows[i].tmin, rows[i].cp.value, rows[i].h.temperature, rows[i].h298})
            EXPECT_TRUE(std::isnan(value)) << rows[i].nameA;
        // The marker -1 lies below the relative deviation of a compared pair, which is what puts
        // these rows last in a descending sort. NaN would not do, since it has no place in an
        // ordering.
        EXPECT_EQ(rows[i].relativeCp, -1.0);
    }
    // The swap gives X2, X1, CH4. After sorting, CH4 leads and X2 still stands before X1, so rows
    // with equal keys keep their earlier order and do not fall back to name order.
    std::swap(rows[0], rows[2]);
    ValueComparison::SortByRelativeCp(rows);
    EXPECT_EQ(Pairs(rows), (std::vector<std::string>{"CH4=CH4", "X2=X2", "X1=X1"}));
}

TEST(ValueComparison, EveryRecordOfATwiceHeldNameIsPairedAndLabelled) {
    CSpeciesDBEx a, b;
    Load(a, {{"CO", "G", "C   1O   1", 200, 1000, 600},
             {"CO", "G", "C   1O   1", 1000, 3000, 2000},
             {"N2", "G", "N   2"}});
    Load(b,
         {{"co", "G", "C   1O   1", 200, 3000, 1000}, {"N2", "G", "N   2"}, {"N2", "G", "N   2"}});
    // Both ways of matching must give the same pairs here. A number is added only on the side that
    // holds a name more than once: CO#1 and CO#2 both meet the plain co.
    for (ValueMatch match : {MATCH_NAME, MATCH_FORMULA}) {
        ValueComparison::Options options;
        options.match = match;
        const std::vector<ValueComparisonRow> rows = ValueComparison(options).Compare(a, b);
        ASSERT_EQ(Pairs(rows),
                  (std::vector<std::string>{"CO#1=co", "CO#2=co", "N2=N2#1", "N2=N2#2"}));
        // The two CO records differ in range, 200 to 1000 K and 1000 to 3000 K, so tmax of the
        // first row and tmin of the second show that each label belongs to its own record.
        EXPECT_EQ(rows[0].tmax, 1000);
        EXPECT_EQ(rows[1].tmin, 1000);
        EXPECT_NE(rows[0].entryA, rows[1].entryA);
        EXPECT_NE(rows[2].entryB, rows[3].entryB);
    }
}

TEST(ValueComparisonTable, ListsEachReferenceRecordWithAGroupPerOtherDatabase) {
    CSpeciesDBEx reference, b, c;
    Load(reference, {{"CH4"}, {"O2", "G", "O   2"}, {"AR", "G", "AR  1"}, {"N2", "G", "N   2"}});
    Load(b, {{"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2 / 2, kA3 / 2},
             {"O2", "G", "O   2"},
             {"O2", "G", "O   2", 200, 2000, 1000, kA2, kA3}});
    Load(c, {{"CH4", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3}, {"N2", "G", "N   2"}});
    // A line is ranked by its largest deviation over all the other databases. CH4 deviates in b by
    // half the amount it does in c; ranked by b alone it would fall behind O2#2.
    ValueComparisonTable table;
    table.Build(reference, {&b, &c}, ValueComparison());
    ASSERT_EQ(table.Others(), 2);
    std::vector<std::string> names;
    for (const ValueComparisonTable::Line& line : table.Lines()) {
        std::string text = table.ReferenceName(line);
        for (int k = 0; k < 2; ++k)
            text += " " + (table.Row(line, k) ? table.Row(line, k)->nameB : std::string("-"));
        names.push_back(text);
    }
    // Largest relative Cp deviation first (CH4 against c, O2#2 of b), equal lines in name order;
    // AR is in no other database.
    EXPECT_EQ(names,
              (std::vector<std::string>{"CH4 CH4 CH4", "O2 O2#2 -", "N2 - N2", "O2 O2#1 -"}));
    const std::vector<std::string> header = table.Header();
    // One reference name plus 13 columns for each of two databases makes 27. The groups therefore
    // begin at 1 and 14, and the last column is 26.
    ASSERT_EQ(header.size(), 27u);
    EXPECT_EQ(header[1], "name_B1");
    EXPECT_EQ(header[14], "name_B2");
    EXPECT_EQ(header[26], "dS298_B2");
    const std::vector<std::string> fields = table.Fields(table.Lines()[2]);
    ASSERT_EQ(fields.size(), header.size());
    EXPECT_EQ(fields[0], "N2");
    // N2 is missing from b, so b's whole group is empty while c's stays in its own columns: field
    // 16 is Tmax and field 17 is dCp, which is 0 for equal records.
    for (int i = 1; i <= 13; ++i) EXPECT_EQ(fields[static_cast<std::size_t>(i)], "") << i;
    EXPECT_EQ(fields[14], "N2");
    EXPECT_EQ(fields[16], "2000");
    EXPECT_EQ(fields[17], "0");
}

TEST(ValueComparisonTable, WritesTabSeparatedValuesWithAHeader) {
    CSpeciesDBEx a, b;
    Load(a, {{"CH4"}, {"X1", "G", "C   1H   4", 200, 1000, 600}});
    Load(b, {{"METHANE", "G", "C   1H   4", 200, 2000, 1000, kA2, kA3},
             {"X1", "G", "C   1H   4", 1500, 3000, 2000}});
    ValueComparisonTable table;
    // The window is wider than the records and so limits nothing; it is there to pass the match by
    // formula.
    table.Build(a, {&b}, ValueComparison(Window(0, 1e9, MATCH_FORMULA)));
    std::ostringstream out;
    ASSERT_TRUE(table.WriteTsv(out));
    const std::vector<std::string> lines = Lines(out.str());
    // X1 meets X1 by name, CH4 the other record of its formula; X1's pair has no common range.
    ASSERT_EQ(lines.size(), 3u);
    // With a single other database the column names carry no number, unlike name_B1 and name_B2
    // above.
    EXPECT_EQ(lines[0],
              "name_A\tname_B\tTmin\tTmax\tdCp\tT_dCp\tdH\tT_dH\tdS\tT_dS\tdG\tT_dG\tdH298\tdS298");
    // 2 R is 16.629 J/(mol K) at 1000 K, and dH at 2000 K is R (8000 - 5333.3) / 1000 = 22.172
    // kJ/mol. The comparison stops after these fields.
    const std::string expected = "CH4\tMETHANE\t200\t2000\t16.629\t1000\t22.172\t2000\t";
    EXPECT_EQ(lines[1].substr(0, expected.size()), expected);
    // A pair without a common range keeps all 14 columns: both names, then twelve empty fields
    // instead of NaN.
    EXPECT_EQ(lines[2], "X1\tX1\t\t\t\t\t\t\t\t\t\t\t\t");
}

namespace {

// A record of an absurd range that counts its evaluations.
class WideSpecie : public FakeSpecie {
public:
    WideSpecie() : FakeSpecie("WIDE", {{"C", 1}}) {}
    CSpecie* Clone() const override { return new WideSpecie(*this); }
    double GetCpR(double t) const override {
        ++m_calls;
        return FakeSpecie::GetCpR(t);
    }
    void GetTemperatureRange(double& tmin, double& tmax) const override {
        tmin = 300;
        tmax = 1e12;
    }
    // Mutable so that the const GetCpR can count. Calls for H and S are not counted.
    mutable long long m_calls = 0;
};

}  // namespace

// At one step per kelvin, 300 to 1e12 K would take about 1e12 evaluations. The limit on the count
// shows that the step grows with the range, while tmax still reports the full range.
TEST(ValueComparison, ARangeNoDatabaseHasIsWalkedInBoundedSteps) {
    const WideSpecie a, b;
    ValueComparisonRow row;
    ValueComparison().Evaluate(a, b, row);
    ASSERT_TRUE(row.common);
    EXPECT_EQ(row.tmax, 1e12);
    EXPECT_LE(a.m_calls, 1000002);
    // Both records return the same constant Cp, so the largest deviation is exactly 0.
    EXPECT_EQ(row.cp.value, 0.0);
}
