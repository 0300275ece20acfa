/*
 * Checks the tables SpeciesExport writes for fake species, byte for byte, and what stays on disk
 * when an export is refused or breaks off. The tests usually take settings from Selected(), change
 * the point under test, run Export() into a scratch folder, then read the files back or list the
 * folder. A result of 1 means success; 0 means either an error or nothing to export, and only the
 * error text tells the two apart. The expected blocks are shared, so changing Ar(), O2() or the
 * grid in Selected() means computing them again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "TestSpecies.h"
#include "app/SpeciesExport.h"
#include "tests/engine/FileSizeLimit.h"

namespace {

// Values in the expected files come from these constants by the unit rules, computed apart from
// the program: Cp = Cp/R x 8.31451, S = S/R x 8.31451, H - H298 = H/(R T) x 8.31451 x (T -
// 298.15) / 1000.
FakeSpecie Ar() {
    // The arguments are Cp/R, H/(R T) and S/R, in that order. They do not vary with T, so Cp and S
    // repeat in every row while H grows in proportion to T.
    return FakeSpecie("ar", {{"Ar", 1}}).Functions(2.5, -1.25, 18.6);
}
FakeSpecie O2() {
    return FakeSpecie("O2", {{"O", 2}}).Functions(3.5, 4.0, 24.7);
}

// At 300 K: Cp = 2.5 x 8.31451 = 20.78628, S = 18.6 x 8.31451 = 154.64989, and H - H298 = -1.25 x
// 8.31451 x 1.85 / 1000 = -0.01923. Headings are padded and lines end in CR LF, both part of the
// comparison.
const char kArBlock[] =
    "SPECIE\tar DATA : \r\n"
    "T,K     \tCp        \tS         \tH-H298    \r\n"
    " 300.0\t  20.78628\t 154.64989\t  -0.01923\r\n"
    " 310.0\t  20.78628\t 154.64989\t  -0.12316\r\n"
    " 320.0\t  20.78628\t 154.64989\t  -0.22709\r\n"
    "END\r\n";
// The positive H/(R T) of 4.0 covers the sign opposite to argon: 4.0 x 8.31451 x 1.85 / 1000 =
// 0.06153 at 300 K.
const char kO2Block[] =
    "SPECIE\tO2 DATA : \r\n"
    "T,K     \tCp        \tS         \tH-H298    \r\n"
    " 300.0\t  29.10079\t 205.36840\t   0.06153\r\n"
    " 310.0\t  29.10079\t 205.36840\t   0.39411\r\n"
    " 320.0\t  29.10079\t 205.36840\t   0.72669\r\n"
    "END\r\n";
// One temperature column serves all species, each adding its own group of columns in name order.
// There are no SPECIE and END lines, and the headings carry the species name in place of padding.
const char kMultiColumn[] =
    "T,K     \tCp(ar)\tS(ar)\tH-H298(ar)\tCp(O2)\tS(O2)\tH-H298(O2)\r\n"
    " 300.0\t  20.78628\t 154.64989\t  -0.01923\t  29.10079\t 205.36840\t   0.06153\r\n"
    " 310.0\t  20.78628\t 154.64989\t  -0.12316\t  29.10079\t 205.36840\t   0.39411\r\n"
    " 320.0\t  20.78628\t 154.64989\t  -0.22709\t  29.10079\t 205.36840\t   0.72669\r\n";

// The grid includes both ends, so 300 to 320 by 10 gives three rows. The column flags keep their
// defaults, which the expected blocks rely on to show Cp, S and H-H298.
ExportSettings Selected(int kind, const std::string& target) {
    ExportSettings settings;
    settings.range = EXPORT_SELECTED;
    settings.kind = kind;
    settings.target = target;
    settings.from = 300;
    settings.to = 320;
    settings.step = 10;
    return settings;
}

// The database handed over is empty, so a range of EXPORT_ALL finds nothing here; a test that
// needs a filled database calls ExportSpecies itself.
int Export(const ExportSettings& settings, const Rows& rows, std::string* error = nullptr) {
    const CSpeciesDBEx unused;
    return SpeciesExport::ExportSpecies(settings, unused, rows.Pointers(), error);
}

}  // namespace

TEST(SpeciesExport, WritesEachKindByteForByteInNameOrder) {
    ScratchDir dir("export-kinds");
    Rows rows;
    // Added against name order, so the joined file and the column groups come out right only if
    // the export sorts.
    rows.Add(O2()).Add(Ar());

    std::filesystem::create_directory(dir.Path() / "separate");
    ASSERT_EQ(Export(Selected(EXPORT_SEPARATE_FILES, dir.File("separate")), rows), 1);
    // FileNames lists in byte order, where the capital O comes before the small a; this says
    // nothing about the order of writing.
    EXPECT_EQ(FileNames(dir.Path() / "separate"), (std::vector<std::string>{"O2.txt", "ar.txt"}));
    EXPECT_EQ(ReadBytes(dir.File("separate/ar.txt")), kArBlock);
    EXPECT_EQ(ReadBytes(dir.File("separate/O2.txt")), kO2Block);

    ASSERT_EQ(Export(Selected(EXPORT_CONTINUOUS_FILE, dir.File("continuous.txt")), rows), 1);
    EXPECT_EQ(ReadBytes(dir.File("continuous.txt")), std::string(kArBlock) + kO2Block);

    ASSERT_EQ(Export(Selected(EXPORT_MULTI_COLUMN, dir.File("multi.txt")), rows), 1);
    EXPECT_EQ(ReadBytes(dir.File("multi.txt")), kMultiColumn);
}

TEST(SpeciesExport, RangeAllTakesTheWholeDatabaseAndIgnoresTheRows) {
    ScratchDir dir("export-all");
    CSpeciesDBEx database;
    database.Add(O2(), "a.dat");
    database.Add(Ar(), "a.dat");
    Rows rows;
    // N2 is in the rows but not in the database, so it would show up in the file if the rows were
    // used.
    rows.Add(FakeSpecie("N2", {{"N", 2}}));
    ExportSettings settings = Selected(EXPORT_CONTINUOUS_FILE, dir.File("all.txt"));
    settings.range = EXPORT_ALL;
    ASSERT_EQ(SpeciesExport::ExportSpecies(settings, database, rows.Pointers()), 1);
    EXPECT_EQ(ReadBytes(dir.File("all.txt")), std::string(kArBlock) + kO2Block);
}

TEST(SpeciesExport, ColumnsFollowTheFlagsAndTheGrid) {
    struct Case {
        const char* what;
        int kind;
        bool cp, s, h, difference;
        double from, to;
        const char* expected;
    };
    // The difference flag only changes how enthalpy is shown: without the enthalpy flag it adds no
    // column. Absolute enthalpy at 300 K is -1.25 x 8.31451 x 300 / 1000 = -3.11794. A range whose
    // ends are equal gives one row; one that runs backwards gives the headings without rows and
    // still counts as success.
    const Case cases[] = {
        {"all flags off", EXPORT_CONTINUOUS_FILE, false, false, false, false, 300, 310,
         "SPECIE\tar DATA : \r\nT,K     \r\n 300.0\r\n 310.0\r\nEND\r\n"},
        {"difference without enthalpy", EXPORT_CONTINUOUS_FILE, true, true, false, true, 300, 310,
         "SPECIE\tar DATA : \r\nT,K     \tCp        \tS         \r\n"
         " 300.0\t  20.78628\t 154.64989\r\n 310.0\t  20.78628\t 154.64989\r\nEND\r\n"},
        {"absolute enthalpy", EXPORT_CONTINUOUS_FILE, false, false, true, false, 300, 310,
         "SPECIE\tar DATA : \r\nT,K     \tH         \r\n"
         " 300.0\t  -3.11794\r\n 310.0\t  -3.22187\r\nEND\r\n"},
        {"from equal to to", EXPORT_CONTINUOUS_FILE, false, true, false, false, 300, 300,
         "SPECIE\tar DATA : \r\nT,K     \tS         \r\n 300.0\t 154.64989\r\nEND\r\n"},
        {"from above to", EXPORT_CONTINUOUS_FILE, true, true, true, true, 400, 300,
         "SPECIE\tar DATA : \r\nT,K     \tCp        \tS         \tH-H298    \r\nEND\r\n"},
        {"from above to, multi-column", EXPORT_MULTI_COLUMN, true, true, true, true, 400, 300,
         "T,K     \tCp(ar)\tS(ar)\tH-H298(ar)\r\n"},
        {"multi-column, flags off", EXPORT_MULTI_COLUMN, false, false, false, true, 300, 310,
         "T,K     \r\n 300.0\r\n 310.0\r\n"},
    };
    ScratchDir dir("export-columns");
    Rows rows;
    rows.Add(Ar());
    for (const Case& c : cases) {
        // Every case writes to the same path, so the exact comparison also shows that an earlier,
        // longer table is replaced and not appended to.
        ExportSettings settings = Selected(c.kind, dir.File("out.txt"));
        settings.heatCapacity = c.cp;
        settings.entropy = c.s;
        settings.enthalpy = c.h;
        settings.enthalpyDifference = c.difference;
        settings.from = c.from;
        settings.to = c.to;
        EXPECT_EQ(Export(settings, rows), 1) << c.what;
        EXPECT_EQ(ReadBytes(dir.File("out.txt")), c.expected) << c.what;
    }
}

TEST(SpeciesExport, RowsAreWrittenInNameOrderNotRowOrder) {
    ScratchDir dir("export-order");
    Rows rows;
    // The order ignores case: by plain byte values "ar" would come last, after CH4 and O2.
    rows.Add(FakeSpecie("O2", {{"O", 2}}))
        .Add(FakeSpecie("CH4", {{"C", 1}, {"H", 4}}))
        .Add(FakeSpecie("ar", {{"Ar", 1}}));
    ASSERT_EQ(Export(Selected(EXPORT_CONTINUOUS_FILE, dir.File("order.txt")), rows), 1);
    std::vector<std::string> blocks;
    const std::string text = ReadBytes(dir.File("order.txt"));
    // Collects the name from each block heading: it starts 7 characters after the S of "SPECIE\t"
    // and ends at the space before DATA.
    for (std::size_t at = text.find("SPECIE\t"); at != std::string::npos;
         at = text.find("SPECIE\t", at + 1))
        blocks.push_back(text.substr(at + 7, text.find(' ', at) - at - 7));
    EXPECT_EQ(blocks, (std::vector<std::string>{"ar", "CH4", "O2"}));
}

TEST(SpeciesExport, EqualNamesShareOneFileAndTheLaterOneWins) {
    ScratchDir dir("export-equal");
    Rows rows;
    // The two differ only in Cp/R, so the one value in the file tells which was written last: 2 x
    // 8.31451 = 16.62902.
    rows.Add(FakeSpecie("CH4", {{"C", 1}}).Functions(1, 0, 0))
        .Add(FakeSpecie("CH4", {{"C", 1}}).Functions(2, 0, 0));
    ExportSettings settings = Selected(EXPORT_SEPARATE_FILES, dir.Path().string());
    settings.entropy = settings.enthalpy = false;
    settings.to = 300;
    ASSERT_EQ(Export(settings, rows), 1);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"CH4.txt"});
    EXPECT_EQ(ReadBytes(dir.File("CH4.txt")),
              "SPECIE\tCH4 DATA : \r\nT,K     \tCp        \r\n 300.0\t  16.62902\r\nEND\r\n");
}

TEST(SpeciesExport, FileNamesCannotLeaveTheTargetFolder) {
    struct Case {
        std::string name, extension, file;
    };
    // Slashes, backslashes and NUL bytes become underscores. Dots stay when other characters stand
    // beside them, but a name or extension made only of dots has each one replaced, so that "."
    // and ".." cannot act as folders. An empty name with an empty extension still gives a usable
    // name, "_".
    const Case cases[] = {
        {"O2", "txt", "O2.txt"},
        {"CH4", "", "CH4."},
        {"a/b", "txt", "a_b.txt"},
        {"a\\b", "txt", "a_b.txt"},
        {std::string("a\0b", 3), "txt", "a_b.txt"},
        {"..", "txt", "__.txt"},
        {".", "txt", "_.txt"},
        {"../../etc/passwd", "txt", ".._.._etc_passwd.txt"},
        {"O2", "../x", "O2..._x"},
        {"O2", "..", "O2.__"},
        {".", "", "_."},
        {"", "", "_"},
        {"..", ".", "__._"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpeciesExport::SafeFileName(c.name, c.extension), c.file) << c.name;

    ScratchDir dir("export-escape");
    const std::filesystem::path out = dir.Path() / "out";
    // The folder "a" must exist, or the path "a/../../escaped2" could not be resolved and an
    // unsanitized name would fail to open instead of landing outside "out".
    std::filesystem::create_directories(out / "a");
    Rows rows;
    for (const char* name : {"../escaped", "a/../../escaped2", "..", "."})
        rows.Add(FakeSpecie(name, {{"C", 1}}));
    ASSERT_EQ(Export(Selected(EXPORT_SEPARATE_FILES, out.string()), rows), 1);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"out"});
    std::vector<std::string> expected{".._escaped.txt", "a_.._.._escaped2.txt", "__.txt", "_.txt",
                                      "a"};
    // The literal order above is not the byte order in which FileNames returns the names.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(out), expected);
}

TEST(SpeciesExport, RefusesBadSettingsBeforeWritingAnything) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int kind, range;
        double from, step;
        const char* error;
    };
    // NaN compares false with everything, so a check written as "step <= 0" would let it through;
    // these cases hold the checks to accepting only values greater than 0.
    const Case cases[] = {
        {EXPORT_CONTINUOUS_FILE, EXPORT_SELECTED, 300, 0, "Step must be greater than 0"},
        {EXPORT_MULTI_COLUMN, EXPORT_SELECTED, 300, -10, "Step must be greater than 0"},
        {EXPORT_SEPARATE_FILES, EXPORT_SELECTED, 300, nan, "Step must be greater than 0"},
        {EXPORT_CONTINUOUS_FILE, EXPORT_SELECTED, 0, 10, "From must be greater than 0"},
        {EXPORT_SEPARATE_FILES, EXPORT_SELECTED, -300, 10, "From must be greater than 0"},
        {EXPORT_MULTI_COLUMN, EXPORT_SELECTED, nan, 10, "From must be greater than 0"},
        {3, EXPORT_SELECTED, 300, 10, "unknown export kind 3"},
        {EXPORT_CONTINUOUS_FILE, 7, 300, 10, "unknown export range 7"},
    };
    ScratchDir dir("export-refused");
    Rows rows;
    rows.Add(Ar());
    for (const Case& c : cases) {
        // Separate files need an existing folder as target, the other kinds a file path; a wrong
        // target would raise an error of its own and hide the one expected.
        ExportSettings settings = Selected(
            c.kind, c.kind == EXPORT_SEPARATE_FILES ? dir.Path().string() : dir.File("out.txt"));
        settings.range = c.range;
        settings.from = c.from;
        settings.step = c.step;
        std::string error;
        EXPECT_EQ(Export(settings, rows, &error), 0) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_TRUE(FileNames(dir.Path()).empty()) << c.error;
    }
}

TEST(SpeciesExport, NothingToExportWritesNothingAndSaysNothing) {
    ScratchDir dir("export-empty");
    // The old text must be cleared, since an empty error is what marks a result of 0 as nothing to
    // export.
    std::string error = "stale";
    EXPECT_EQ(Export(Selected(EXPORT_CONTINUOUS_FILE, dir.File("out.txt")), Rows(), &error), 0);
    EXPECT_EQ(error, "");
    ExportSettings all = Selected(EXPORT_MULTI_COLUMN, dir.File("out.txt"));
    all.range = EXPORT_ALL;
    // The database is empty while the rows are not: the export must not fall back to the rows.
    Rows ignored;
    ignored.Add(Ar());
    EXPECT_EQ(Export(all, ignored, &error), 0);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(FileNames(dir.Path()).empty());
}

TEST(SpeciesExport, AFileThatCannotBeWrittenEndsTheExportThere) {
    ScratchDir dir("export-unwritable");
    Rows one;
    one.Add(Ar());
    // The parent folder "missing" does not exist, so the path serves as an unwritable file for two
    // kinds and as an absent folder for the third.
    for (int kind : {EXPORT_CONTINUOUS_FILE, EXPORT_MULTI_COLUMN, EXPORT_SEPARATE_FILES}) {
        std::string error;
        EXPECT_EQ(Export(Selected(kind, dir.File("missing/out.txt")), one, &error), 0);
        EXPECT_NE(error.find("cannot write"), std::string::npos) << kind;
    }
    std::string error;
    EXPECT_EQ(Export(Selected(EXPORT_CONTINUOUS_FILE, ""), one, &error), 0);
    EXPECT_EQ(error, "no target given");

    // The second name is longer than a file name may be: the first file stays.
    Rows two;
    // "a" is added last but sorts first, so its file is complete before the long name fails. The
    // result is 0 even though one file was written.
    two.Add(FakeSpecie(std::string(300, 'b'), {{"C", 1}})).Add(FakeSpecie("a", {{"C", 1}}));
    EXPECT_EQ(Export(Selected(EXPORT_SEPARATE_FILES, dir.Path().string()), two, &error), 0);
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"a.txt"});
}

TEST(SpeciesExport, AnExportThatFailsPartWayLeavesNoPartialFile) {
    ScratchDir dir("export-full-disk");
    Rows many;
    for (int i = 0; i < 40; ++i) many.Add(FakeSpecie("s" + std::to_string(i), {{"C", 1}}));
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // size limit applies.
    std::ofstream(dir.File("previous.txt")) << "previous";
    for (int kind : {EXPORT_CONTINUOUS_FILE, EXPORT_MULTI_COLUMN, EXPORT_SEPARATE_FILES}) {
        SCOPED_TRACE(kind);
        const std::string target =
            kind == EXPORT_SEPARATE_FILES ? dir.Path().string() : dir.File("previous.txt");
        // From 300 to 6000 by 10 makes 571 rows, so even the first single-species file passes the
        // limit and no separate file can be completed.
        ExportSettings settings = Selected(kind, target);
        settings.to = 6000;  // each table holds several kilobytes
        std::string error;
        // Declared outside the block so that the result outlives the limit, which is meant to
        // cover the export alone and not the checks after it.
        int result;
        {
            FileSizeLimit full(2000);  // the disk fills after 2000 bytes
            result = Export(settings, many, &error);
        }
        EXPECT_EQ(result, 0);
        EXPECT_NE(error.find("cannot write"), std::string::npos);
        // The previous file as it was, and not one file cut short.
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"previous.txt"});
        std::ifstream previous(dir.File("previous.txt"));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(previous), {}), "previous");
    }
}
