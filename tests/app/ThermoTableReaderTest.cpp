/*
 * Checks how ThermoTableReader turns the text of a thermodynamic table into a ThermoTable. Two
 * tests read well-formed text in different layouts and look at the parsed rows and the optional
 * values beside them. The other two look at the returned string, which is empty on success and
 * otherwise names the source, the line where there is one, and the reason. ReadText takes the text
 * and a name to put in messages; Read takes a path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/ThermoTableReader.h"

TEST(ThermoTableReader, ReadsJanafsLayout) {
    // JANAF's columns and its title line, its 0 K row and the text after the last column.
    const char* text =
        "Made-up gas (FX)\tC1H4(g)\n"
        "T(K)\tCp\tS\t-[G-H(Tr)]/T\tH-H(Tr)\tdelta-f H\tdelta-f G\tlog Kf\n"
        "0\t0.\t0.\tINFINITE\t-10.024\t-66.911\t-66.911\tINFINITE\n"
        "100\t33.258\t149.500\t216.485\t-6.698\t-69.644\t-64.353\t33.615\n"
        "298.15\t35.639\t186.251\t186.251\t0.\t-74.873\t-50.768\t8.894\n"
        "300\t35.708\t186.472\t186.252\t0.066\t-74.929\t-50.618\t8.813\tTRANSITION\n";
    ThermoTable table;
    // The row count is asserted before any row is indexed, so a failed read ends the test here
    // instead of reaching past the end of the vector.
    ASSERT_EQ(ThermoTableReader::ReadText(text, "fx.txt", table), "");
    EXPECT_EQ(table.title, "Made-up gas (FX)\tC1H4(g)");
    // Four lines of values give three rows, because the 0 K line is kept out of them. INFINITE is
    // accepted there, as it stands in columns that a table does not need.
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[1].t, 298.15);
    EXPECT_EQ(table.rows[2].cp, 35.708);
    EXPECT_EQ(table.rows[2].s, 186.472);
    EXPECT_EQ(table.rows[2].dh, 0.066);
    EXPECT_EQ(table.rows[2].line, 6);
    EXPECT_TRUE(table.hasFormation);
    // The formation value is the delta-f H of the 298.15 K row, not of the first or last row.
    EXPECT_EQ(table.formation, -74.873);
    EXPECT_TRUE(table.hasZeroRow);
    // The offset is H-H(Tr) of the 0 K row with its sign turned: -10.024 becomes 10.024.
    EXPECT_EQ(table.enthalpyOffset, 10.024);
}

// Columns are found by their header names, so 3.1, 210, 400, 31 is read as dh, s, t, cp. The text
// also mixes a leading # line, runs of blanks, a carriage return at a line end, and commas
// followed by blanks.
TEST(ThermoTableReader, ReadsColumnsInAnyOrderSeparatedByBlanks) {
    const char* text =
        "# made-up values\n"
        "H-H298  S  T  Cp\n"
        "0  200  298.15  30\r\n"
        "3.1, 210, 400, 31\n";
    ThermoTable table;
    ASSERT_EQ(ThermoTableReader::ReadText(text, "t.tsv", table), "");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1].t, 400.0);
    EXPECT_EQ(table.rows[1].cp, 31.0);
    EXPECT_EQ(table.rows[1].s, 210.0);
    EXPECT_EQ(table.rows[1].dh, 3.1);
    EXPECT_FALSE(table.hasFormation);
    EXPECT_FALSE(table.hasZeroRow);
}

TEST(ThermoTableReader, BadTablesSayFileLineAndWhy) {
    struct Case {
        const char* what;
        const char* text;
        const char* message;
    };
    // The line in a message is where the trouble shows: the later row for a temperature that does
    // not rise, the header when no row follows it, and no line at all for empty text.
    const Case cases[] = {
        {"unsorted T", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n500\t31\t210\t6\n400\t32\t220\t9\n",
         "bad.tsv:4: T 400 K does not rise above 500 K of line 3 (rows must be in increasing T)"},
        {"the same T twice", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n300\t31\t210\t6\n",
         "bad.tsv:3: T 300 K does not rise above 300 K of line 2"},
        {"one row", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n",
         "bad.tsv:2: only one row of values above 0 K"},
        {"no row", "T\tCp\tS\tH-H298\n\n",
         "bad.tsv:1: no row of values above 0 K after the header"},
        {"negative Cp", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n400\t-1.5\t210\t3\n",
         "bad.tsv:3: Cp -1.5 J/(mol K) at 400 K is not positive"},
        {"missing columns", "T\tCp\tentropy-ish\n300\t30\t200\n",
         "bad.tsv:1: the header row names no column S, H-H298 (a table needs T, Cp, S and H-H298)"},
        {"no header", "300\t30\t200\t0\n", "bad.tsv:1: a row of numbers before the header row"},
        {"nothing", "", "bad.tsv: no header row naming the columns T, Cp, S and H-H298"},
        {"a word for a number", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n400\tn/a\t210\t3\n",
         "bad.tsv:3: column Cp holds \"n/a\", not a number"},
        {"a short row", "T Cp S H-H298\n300 30 200 0\n400 31\n",
         "bad.tsv:3: the row has 2 fields, no value for the column S"},
        {"0 K not first", "T\tCp\tS\tH-H298\n300\t30\t200\t0\n0\t0\t0\t-9\n",
         "bad.tsv:3: a row at 0 K may only be the first row"},
        {"below 0 K", "T\tCp\tS\tH-H298\n-5\t30\t200\t0\n",
         "bad.tsv:2: temperature -5 K is below 0 K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThermoTable table;
        const std::string error = ThermoTableReader::ReadText(c.text, "bad.tsv", table);
        // rfind from position 0 can match only at the start, so each expected text is a prefix and
        // the message may go on after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        // Several cases fail after a good first row, so this also shows that rows already read are
        // not left in the table.
        EXPECT_TRUE(table.rows.empty());
    }
}

TEST(ThermoTableReader, FileThatCannotBeOpenedIsNamed) {
    ThermoTable table;
    const std::string missing =
        (std::filesystem::temp_directory_path() / "morvane-no-such-table.tsv").string();
    // The system's own reason follows the path, so the file must not exist in the temporary
    // directory.
    EXPECT_EQ(ThermoTableReader::Read(missing, table),
              missing + ": cannot open: No such file or directory");
}
