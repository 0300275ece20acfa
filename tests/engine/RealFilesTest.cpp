// Files as people in the field keep them: every field read right or the block refused with its
// line and reason, a load that stops saying where, Chemkin mechanism files, and the layouts'
// less common forms.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "EngineFixtures.h"
#include "RealFilesFixtures.h"
#include "engine/DatabaseCodes.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/EngineCodes.h"
#include "engine/MemoryInputStream.h"
#include "engine/TextLoadSummary.h"
#include "species/ChemkinSpecie.h"
#include "species/ElementTable.h"
#include "species/SpeciePhase.h"

namespace {

const std::string kHeader = "THERMO\n   300.000  1000.000  5000.000\n";

// What a load leaves behind once its loader and log stream are gone. The database is held by
// pointer, so returning the struct hands over the same object; references to its species or report
// are valid only while this struct lives.
struct Loaded {
    int code = 0;
    std::string detail;
    std::string log;
    std::unique_ptr<CSpeciesDBEx> db = std::make_unique<CSpeciesDBEx>();
};

// Through the one load routine of the viewer and the command-line tool, in Normal log mode.
Loaded LoadFile(const std::string& bytes, bool smart = false) {
    LogModeScope scope(LOG_NORMAL);
    DatabaseFileLoader loader;
    // The same name is given to Chemkin text, YAML and binary images alike, so the format has to
    // be recognised from the bytes.
    loader.SetBytes(bytes, "real.dat");
    Loaded loaded;
    std::ostringstream log;
    DatabaseLoadOptions options;
    options.logMode = LOG_NORMAL;
    options.smart = smart;
    // The options keep a plain pointer to the local stream, which outlives the call to Load; its
    // text is copied into the result afterwards.
    options.log = &log;
    loaded.code = loader.Load(*loaded.db, options);
    loaded.detail = loader.Detail();
    loaded.log = log.str();
    return loaded;
}

// Keyed by symbol instead of by element pointer, so that a test can write the expected composition
// as literals, whatever the order of the fields in the file.
std::map<std::string, int> CompositionOf(const CSpecie& specie) {
    std::map<std::string, int> counts;
    for (const auto& [element, count] : *specie.GetComposition()) counts[element->symbol] = count;
    return counts;
}

// Line 1 with "C 1250H 812" from column 24: the count of carbon is wider than its field.
std::string WideCountLine() {
    std::string line = Line1("BIN7AJ", "");
    // Eleven characters replace eleven, so all later columns stay in place. The C falls in column
    // 24, the last of the comment, which leaves " 1250" in columns 25-29, while "H 812" fits
    // columns 30-34 exactly.
    line.replace(23, 11, "C 1250H 812");
    return line;
}

// Line 3 of the block with its third field started one column late.
const std::string kShiftedLine3 =
    "-1.00000000E+03+5.00000000E+00 +3.00000000E+00+1.00000000E-04+0.00000000E+00   3";

}  // namespace

TEST(RealFiles, FieldsAreReadRightOrTheBlockIsRefused) {
    const std::string declared =
        "ELEMENTS\nH C CI /13.003/\nEND\nTHERMO ALL\n"
        "   300.000  1000.000  5000.000\n";
    std::string spilled = Line1("O", "O   1", "G");
    // Three temperatures of ten columns each fill columns 46-75. The common one ends in column 75,
    // so its last two zeros lie in the fifth element field (74-78) and must not be taken for an
    // element.
    spilled.replace(45, 35, "   200.000  3500.000  1000.000    1");
    struct Case {
        const char* what;
        std::string text;
        // Read right: the composition, else the refusal with its line and reason.
        std::map<std::string, int> composition;
        // Empty for a block that must load; otherwise the exact detail text, with line, field,
        // columns and the quoted source line.
        std::string refusal;
    };
    const std::string wide = WideCountLine();
    const std::string shifted = Line1("SHIFTED", "C   1H   4") + "\n" +
                                Coefficients().substr(0, 81) + kShiftedLine3 + "\n" +
                                Coefficients().substr(162);
    // Element field n starts in column 25 + 5(n - 1), so the third covers 35-39. The custom and
    // the undeclared element are both refused; the longer reason is given only where an ELEMENTS
    // section names the symbol.
    const Case cases[] = {
        {"count wider than its field",
         kHeader + Block(wide) + "END\n",
         {},
         "line 3: element field 1 (columns 25-29) holds \" 1250\", not an element symbol and a "
         "count of at most three digits: \"" +
             wide + "\""},
        {"a field shifted by a column",
         kHeader + shifted + "END\n",
         {},
         "line 5: columns 46-60 hold \"0+1.00000000E-0\", not one number (a field shifted by a "
         "column holds the end of one number and the start of the next): \"" +
             kShiftedLine3 + "\""},
        {"right-aligned and lower-case symbols",
         kHeader + Block(Line1("OH", "o   1 h  1")) + "END\n",
         {{"H", 1}, {"O", 1}},
         ""},
        {"a custom element the file declares",
         declared + Block(Line1("CC", "H   6C   1CI  1")),
         {},
         "line 6: element field 3 (columns 35-39) holds \"CI  1\": element \"CI\" is not in the "
         "element table (the ELEMENTS section declares it, but the element table holds only its "
         "own elements, so the species is refused rather than read without it): \"" +
             Line1("CC", "H   6C   1CI  1") + "\""},
        {"an element nobody declares",
         kHeader + Block(Line1("XY", "H   2XX  1")),
         {},
         "line 3: element field 2 (columns 30-34) holds \"XX  1\": element \"XX\" is not in the "
         "element table: \"" +
             Line1("XY", "H   2XX  1") + "\""},
        {"an element named twice",
         kHeader + Block(Line1("H3O", "H   2O   1H   1")),
         {},
         "line 3: element field 3 (columns 35-39) holds \"H   1\": element H is given the counts "
         "2 and 1: \"" +
             Line1("H3O", "H   2O   1H   1") + "\""},
        {"common temperature run on into the fifth field",
         kHeader + Block(spilled) + "END\n",
         {{"O", 1}},
         ""},
    };
    for (const Case& c : cases) {
        const Loaded loaded = LoadFile(c.text);
        if (!c.refusal.empty()) {
            EXPECT_EQ(loaded.code, ERR_NO_COMPATIBLE_DATA) << c.what;
            // A refused block leaves no partly filled species behind.
            EXPECT_EQ(loaded.db->GetCount(), 0) << c.what;
            EXPECT_EQ(loaded.detail, c.refusal) << c.what;
            EXPECT_NE(loaded.log.find("Load stopped at " + c.refusal), std::string::npos)
                << c.what << "\n"
                << loaded.log;
            continue;
        }
        ASSERT_EQ(loaded.code, 0) << c.what << "\n" << loaded.log;
        // Entry 0 is used next, so the test cannot go on without it.
        ASSERT_EQ(loaded.db->GetCount(), 1) << c.what;
        const CSpecie& specie = *loaded.db->GetEntry(0).species;
        EXPECT_EQ(CompositionOf(specie), c.composition) << c.what;
        // Cp/R = 3.0 + 1e-4 T below the common temperature, 3.5 + 1e-4 T above it.
        EXPECT_DOUBLE_EQ(specie.GetCpR(500.0), 3.05) << c.what;
        // At 1500 K the upper set gives 3.5 + 0.15 = 3.65, and at 500 K the lower one 3.0 + 0.05 =
        // 3.05; swapped sets would fail both checks.
        EXPECT_DOUBLE_EQ(specie.GetCpR(1500.0), 3.65) << c.what;
        // The cast to a reference throws if another class took the block. The exact 1000 shows
        // that the temperature running into the fifth field was read whole.
        EXPECT_EQ(dynamic_cast<const CChemkinSpecie&>(specie).GetCommonTemperature(), 1000.0);
    }
}

TEST(RealFiles, AStoppedLoadSaysWhereAndASmartLoadWhatItSteppedOver) {
    const std::string a = Block(Line1("A", "C   1H   4"));
    const std::string b = Block(Line1("B", "C   1H   4"));
    const std::string wide = WideCountLine();
    struct Case {
        const char* what;
        std::string text;
        bool smart;
        // Smart loading turns an unreadable line into a warning and ends with 0, unless no species
        // was loaded at all.
        int code;
        int species;
        std::string detail;
        // The expected smart-loading sentence, empty where nothing was stepped over. It is
        // compared with SmartSummary and then looked for in the log.
        std::string summary;
    };
    // An empty THERMO section is a valid file and gives 0, while text with only comments or other
    // sections gives DB_NO_SPECIES. In the strict garbage case only A is loaded, because the load
    // stops before B; the smart one goes on and has both. A refused block counts as four lines
    // stepped over but as one species block.
    const Case cases[] = {
        {"a line no layout knows", kHeader + a + "garbage here\n" + b, false,
         ERR_NO_COMPATIBLE_DATA, 1, "line 7: no layout recognises the text there: \"garbage here\"",
         ""},
        {"the same, smart", kHeader + a + "garbage here\n" + b, true, 0, 2, "",
         "smart loading stepped over 1 line, the first at line 7: \"garbage here\""},
        {"a refused block, smart", kHeader + a + Block(wide) + b, true, 0, 2, "",
         "smart loading stepped over 4 lines, the first at line 7: \"" + wide +
             "\"; 1 of them begins what looks like a species block (1 in column 80, then 2, 3 "
             "and 4), the first at line 7: \"" +
             wide +
             "\" (element field 1 (columns 25-29) holds \" 1250\", not an element symbol and a "
             "count of at most three digits)"},
        {"comments only", "! nothing\n! at all\n", false, DB_NO_SPECIES, 0, "", ""},
        {"nothing that loads, smart", "garbage\nmore garbage\n", true, DB_NO_SPECIES, 0, "",
         "smart loading stepped over 2 lines, the first at line 1: \"garbage\""},
        {"THERMO and END", kHeader + "END\n", false, 0, 0, "", ""},
        {"sections without THERMO", "ELEMENTS H O END\nSPECIES H2 END\nREACTIONS\nEND\n", false,
         DB_NO_SPECIES, 0, "", ""},
    };
    for (const Case& c : cases) {
        const Loaded loaded = LoadFile(c.text, c.smart);
        EXPECT_EQ(loaded.code, c.code) << c.what << "\n" << loaded.log;
        EXPECT_EQ(loaded.db->GetCount(), c.species) << c.what;
        EXPECT_EQ(loaded.detail, c.detail) << c.what;
        // The sentence is built from the report kept in the database, so it can be had after the
        // load without searching the log.
        EXPECT_EQ(TextLoadSummary::SmartSummary(loaded.db->GetTextLoadReport()), c.summary)
            << c.what;
        // With no summary expected there is no warning whose place in the log could be checked.
        if (c.summary.empty()) continue;
        // At the top of the log, before the lines it speaks of.
        const std::size_t said = loaded.log.find("Warning! " + c.summary + ".\n");
        EXPECT_NE(said, std::string::npos) << c.what << "\n" << loaded.log;
        EXPECT_LT(said, loaded.log.find("Warning! Unrecognized source line")) << c.what;
    }
}

TEST(RealFiles, MechanismFilesLoadTheirThermoSection) {
    const std::string h2 = SmoothBlock("H2", "H   2");
    const std::string o2 = SmoothBlock("O2", "O   2");
    // A NASA-9 entry of our own: argon, Cp/R = 2.5.
    const std::string argon =
        "AR                Ref-Elm. made up for a test\n"
        " 1 g 3/98 AR  1.00    0.00    0.00    0.00    0.00 0   39.9480000          0.000\n"
        "    200.000  20000.0007 -2.0 -1.0  0.0  1.0  2.0  3.0  4.0  0.0         6197.428\n"
        " 0.000000000D+00 0.000000000D+00 2.500000000D+00 0.000000000D+00 0.000000000D+00\n"
        " 0.000000000D+00 0.000000000D+00                -7.453750000D+02 4.366000000D+00\n";
    // The names are in database order, the declared species in the order of the SPECIES section:
    // H2, H2O, O2, OH against H2, O2, OH, H2O, HO2. The missing ones are those declared without a
    // thermo entry.
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
        std::vector<std::string> declared;
        std::vector<std::string> missing;
    };
    // Sections may come in any order and end at END or at the next keyword: in the second case
    // ELEM closes the species list, which had run on to the line with H. The remark after the
    // exclamation mark adds no names.
    const Case cases[] = {
        {"all four sections",
         MechanismFile(),
         {"H2", "H2O", "O2", "OH"},
         {"H2", "O2", "OH", "H2O", "HO2"},
         {"HO2"}},
        {"any order, any case, short keywords, sections ended by the next",
         "reac\nH2+O2=2OH 1.7E13 0.0 47780.\nend\ntherm all\n300. 1000. 5000.\n" + h2 + o2 +
             "end\n! remark\nSpec H2 O2 ! names\nH\nELEM H O END\n",
         {"H2", "O2"},
         {"H2", "O2", "H"},
         {"H"}},
        {"THERMO without its temperature line",
         "ELEMENTS\nH O\nEND\nTHERMO\n" + h2 + "END\n",
         {"H2"},
         {},
         {}},
        {"a NASA-9 thermo section",
         "elements\nAr\nend\nspecies\nAR\n\nthermo nasa9\n"
         "200.000  1000.000  6000.000 20000.000   9/09/04\n" +
             argon + "end\nreactions\nend\n",
         {"AR"},
         {"AR"},
         {}},
        {"the same headed THERM NASA9",
         "therm NASA9\n"
         "200.000  1000.000  6000.000 20000.000\n" +
             argon + "reactions cal/mol\nAR=AR 1 0 0\nEND\n",
         {"AR"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        // Skipping a section is not stepping over unknown lines, so strict and smart loading must
        // give the same result here.
        for (bool smart : {false, true}) {
            const Loaded loaded = LoadFile(c.text, smart);
            EXPECT_EQ(loaded.code, 0) << c.what << "\n" << loaded.log;
            EXPECT_EQ(Names(*loaded.db), c.names) << c.what;
            const TextLoadReport& report = loaded.db->GetTextLoadReport();
            EXPECT_EQ(report.declaredSpecies, c.declared) << c.what;
            EXPECT_EQ(report.missingThermo, c.missing) << c.what;
            // Other sections, blank lines and remarks must not be counted as skipped, or a good
            // mechanism file would raise the smart-loading warning.
            EXPECT_EQ(report.skippedLines, 0) << c.what;
        }
    }
    const Loaded argonLoaded = LoadFile("therm NASA9\n200. 1000. 6000. 20000.\n" + argon);
    ASSERT_EQ(argonLoaded.db->GetCount(), 1);
    // The third coefficient belongs to the exponent 0 and is the only one of the seven that is not
    // zero, so Cp/R is 2.5 at any temperature in the range 200-20000 K.
    EXPECT_DOUBLE_EQ(argonLoaded.db->GetEntry(0).species->GetCpR(3000.0), 2.5);
    // The log names the declared species without thermo data.
    EXPECT_NE(LoadFile(MechanismFile())
                  .log.find("Warning! Species declared in the SPECIES section without thermo "
                            "data: HO2\n"),
              std::string::npos);
}

TEST(RealFiles, LayoutsInTheWildLoadAndWriteBack) {
    const std::string six = Line1("C6H4CLNO2S", "C   6H   4N   1O   2", "G", "S   1") +
                            "&\nC 6 H 4 N 1 O 2 S 1 CL 1\n" + Coefficients();
    const std::string conflict = Line1("BAD6", "C   5H   4N   1O   2", "G", "S   1") +
                                 "&\nC 6 H 4 N 1 O 2 S 1 CL 1\n" + Coefficients();
    struct Case {
        const char* what;
        std::string text;
        // Either a PHASE_ constant or, for a letter without one, the character itself, as with
        // 'B'. The refused case leaves phase, word and composition unused.
        int phase;
        const char* phaseWord;
        std::map<std::string, int> composition;
        std::string refusal;
    };
    const Case cases[] = {
        {"surface phase I",
         Block(Line1("PT(S)", "PT  1", "I")),
         PHASE_SURFACE,
         "Surface",
         {{"Pt", 1}},
         ""},
        {"surface phase i",
         Block(Line1("H(S)", "H   1PT  1", "i")),
         PHASE_SURFACE,
         "Surface",
         {{"H", 1}, {"Pt", 1}},
         ""},
        {"condensed phase C",
         Block(Line1("C(GR)", "C   1", "C")),
         PHASE_CONDENSED,
         "Condensed",
         {{"C", 1}},
         ""},
        {"another letter", Block(Line1("FE(B)", "FE  1", "B")), 'B', "Other (B)", {{"Fe", 1}}, ""},
        {"six elements, the line 1 ending in &",
         six,
         PHASE_GAS,
         "Gas",
         {{"C", 6}, {"Cl", 1}, {"H", 4}, {"N", 1}, {"O", 2}, {"S", 1}},
         ""},
        {"a composition line that contradicts line 1",
         conflict,
         0,
         "",
         {},
         "line 2: element C has the count 5 in the fields of line 1 and 6 on the composition "
         "line: \"C 6 H 4 N 1 O 2 S 1 CL 1\""},
    };
    for (const Case& c : cases) {
        const Loaded loaded = LoadFile(c.text);
        if (!c.refusal.empty()) {
            EXPECT_EQ(loaded.code, ERR_NO_COMPATIBLE_DATA) << c.what;
            EXPECT_EQ(loaded.detail, c.refusal) << c.what;
            continue;
        }
        ASSERT_EQ(loaded.code, 0) << c.what << "\n" << loaded.log;
        ASSERT_EQ(loaded.db->GetCount(), 1) << c.what;
        const CSpecie& specie = *loaded.db->GetEntry(0).species;
        EXPECT_EQ(specie.GetPhase(), c.phase) << c.what;
        // Both sides are C strings, so their characters are compared, not their addresses.
        EXPECT_STREQ(PhaseWord(specie.GetPhase()), c.phaseWord) << c.what;
        EXPECT_EQ(CompositionOf(specie), c.composition) << c.what;
        EXPECT_DOUBLE_EQ(specie.GetCpR(1500.0), 3.65) << c.what;
        // THERMO text and the binary image both give the record back as it was read.
        for (int format : {FORMAT_THERMO_TEXT, FORMAT_BINARY_IMAGE}) {
            std::ostringstream out;
            ASSERT_EQ(loaded.db->SaveToStream(out, format, nullptr), 0) << c.what;
            // Text and image both go back in through the same loader, so this also checks that
            // each saved format is recognised.
            const Loaded again = LoadFile(out.str());
            ASSERT_EQ(again.db->GetCount(), 1) << c.what << "\n" << again.log;
            const CSpecie& back = *again.db->GetEntry(0).species;
            EXPECT_EQ(back.GetPhase(), c.phase) << c.what << " format " << format;
            EXPECT_EQ(CompositionOf(back), c.composition) << c.what << " format " << format;
            // Exact equality: writing the coefficients must not lose digits in either format.
            EXPECT_EQ(back.GetCpR(1500.0), specie.GetCpR(1500.0)) << c.what;
        }
    }
}

TEST(RealFiles, ASecondEntryOfANameIsKeptAndReportedWithBothLines) {
    const std::string a = Block(Line1("CH4", "C   1H   4"));
    const std::string b = Block(Line1("O2", "O   2"));
    // A name that differs in case only is another species to Chemkin; records of one name over
    // ranges that meet are NASA's way of giving one condensed phase.
    const std::string other = Block(Line1("ch4", "C   1H   4"));
    const Loaded loaded = LoadFile(kHeader + a + b + other + a + "END\n");
    ASSERT_EQ(loaded.code, 0) << loaded.log;
    EXPECT_EQ(Names(*loaded.db), (std::vector<std::string>{"CH4", "ch4", "CH4", "O2"}));
    const auto& duplicates = loaded.db->GetTextLoadReport().duplicates;
    // Only the second CH4 counts as a repeat; ch4 takes its place among the entries but is not
    // reported.
    ASSERT_EQ(duplicates.size(), 1u);
    EXPECT_EQ(duplicates[0].name, "CH4");
    EXPECT_EQ(duplicates[0].firstLine, 3);
    EXPECT_EQ(duplicates[0].line, 15);
    EXPECT_NE(loaded.log.find("Warning! Specie \"CH4\" at line 15 repeats the name of the entry "
                              "at line 3: Chemkin-based codes use only one of them.\n"),
              std::string::npos)
        << loaded.log;
    // Each entry knows the line it starts on.
    std::vector<int> lines;
    // The lines are collected in database order, so they follow the names above and not the file.
    for (int i = 0; i < loaded.db->GetCount(); ++i) lines.push_back(loaded.db->GetEntry(i).line);
    EXPECT_EQ(lines, (std::vector<int>{3, 11, 15, 7}));
}

TEST(RealFiles, ALogSaysOnlyWhatHappened) {
    // A text load's log does not open with the binary probe's verdict.
    const Loaded text = LoadFile(kHeader + Block(Line1("CH4", "C   1H   4")));
    EXPECT_EQ(text.code, 0);
    EXPECT_EQ(text.log.find("Invalid stream has been provided"), std::string::npos) << text.log;
    // A YAML file that skipped an entry warns with a code every load knows, though the engine
    // never ran.
    const std::string yaml =
        "species:\n- name: AR\n  composition: {Ar: 1}\n  thermo: {model: NASA7, "
        "temperature-ranges: [300, 5000],\n    data: [[2.5, 0, 0, 0, 0, -745.375, 4.366]]}\n"
        "- name: X\n  composition: {Ar: 1}\n  thermo: {model: Shomate, temperature-ranges: "
        "[298, 500], data: [[1, 2, 3, 4, 5, 6, 7]]}\n";
    const Loaded skipped = LoadFile(yaml);
    // A skipped entry alone changes the result from 0 to the warning code, so a caller must not
    // take every code other than 0 for a failed load.
    EXPECT_EQ(skipped.code, ERR_WARNING);
    EXPECT_EQ(CGenericFactory::GetErrorText(ERR_WARNING),
              "CGenericFactory: At least one warning has been detected. See log file for "
              "detailes");
}
