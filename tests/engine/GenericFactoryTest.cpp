#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixtures.h"
#include "engine/FactoryClass.h"

namespace {

// A class that claims blocks whose first line starts with "TIE" with the two-interval Chemkin
// weight, as a plug-in might.
struct TieClass {
    static int Estimate(std::istream& in, std::ostream*) {
        char head[3] = {};
        const auto position = in.tellg();
        in.read(head, 3);
        in.clear();
        in.seekg(position);
        return std::string(head, 3) == "TIE" ? 28 : 0;
    }
    static CGenericFactory* Create(std::istream&, int* error, std::ostream*) {
        *error = 0;
        return nullptr;
    }
    static CGenericFactory* Load(std::istream&, std::ostream*) { return nullptr; }
    static const std::string& Describe() {
        static const std::string text = "Tie test class";
        return text;
    }
};

// Claims lines starting with "BOOM" and throws when asked to build them; claims lines starting
// with "STUCK" and builds nothing without moving on.
struct FaultyClass {
    static int Estimate(std::istream& in, std::ostream*) {
        char head[5] = {};
        const auto position = in.tellg();
        in.read(head, 5);
        in.clear();
        in.seekg(position);
        const std::string word(head, 5);
        return word.rfind("BOOM", 0) == 0 || word == "STUCK" ? 50 : 0;
    }
    static CGenericFactory* Create(std::istream& in, int* error, std::ostream*) {
        if (in.peek() == 'B') throw std::runtime_error("boom");
        *error = 0;
        return nullptr;
    }
    static CGenericFactory* Load(std::istream&, std::ostream*) { return nullptr; }
    static const std::string& Describe() {
        static const std::string text = "Faulty test class";
        return text;
    }
};

template <class T>
void RegisterOnce() {
    static bool done = false;
    if (!done) CGenericFactory::RegisterClass(T::Estimate, T::Create, T::Load, T::Describe);
    done = true;
}

}  // namespace

TEST(GenericFactory, RegisterClassRefusesMissingFunctions) {
    EXPECT_EQ(CGenericFactory::RegisterClass(nullptr, TieClass::Create, TieClass::Load,
                                             TieClass::Describe),
              1001);
    EXPECT_EQ(CGenericFactory::RegisterClass(TieClass::Estimate, TieClass::Create, nullptr,
                                             TieClass::Describe),
              1001);
}

TEST(GenericFactory, ErrorTextsFallBackToTheUnregisteredText) {
    CSpeciesDBEx db;
    EXPECT_EQ(CGenericFactory::GetErrorText(0), "No errors");
    EXPECT_EQ(CGenericFactory::GetErrorText(805), "CSpeciesDBEx: Invalid stream has been provided");
    EXPECT_EQ(CGenericFactory::GetErrorText(12345), "Nonregistered error");
    CGenericFactory::RegisterError(805, "another text");
    EXPECT_EQ(CGenericFactory::GetErrorText(805), "CSpeciesDBEx: Invalid stream has been provided");
    std::ostringstream log;
    EXPECT_EQ(CGenericFactory::ReportError(809, &log), 809);
    EXPECT_EQ(log.str(), "CSpeciesDBEx: Database size mismatch\n");
    EXPECT_EQ(CGenericFactory::ReportError(809, nullptr), 809);
}

TEST(GenericFactory, EmptyStreamIsTheEndOfData) {
    std::istringstream in("");
    int error = 0;
    EXPECT_EQ(CreateSpecie(in, &error, nullptr), nullptr);
    EXPECT_EQ(error, 1004);
}

TEST(GenericFactory, CommentsAndBlankLinesAreSkippedInOneCall) {
    LogModeScope mode(LOG_DEBUG);
    std::istringstream in("\n! remark\n\n   \n# more\n" + ChemkinBlockNamed("CH4"));
    std::ostringstream log;
    int error = 0;
    std::unique_ptr<CSpecie> s(CreateSpecie(in, &error, &log));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(error, 0);
    const std::string trace = log.str();
    EXPECT_NE(trace.find("Comment detected.\n"), std::string::npos);
    EXPECT_NE(trace.find("Skipping comment block.\n"), std::string::npos);
    // Two estimation passes: the comment block, then the species.
    std::size_t passes = 0;
    for (std::size_t at = 0;
         (at = trace.find("Estimating object: \"Thermo block detector\"", at)) != std::string::npos;
         ++at)
        ++passes;
    EXPECT_EQ(passes, 2u);
}

TEST(GenericFactory, UnrecognisedTextStopsOrIsSkippedBySmartLoading) {
    const std::string text = "garbage line\n" + ChemkinBlockNamed("CH4");
    {
        LogModeScope mode(LOG_NORMAL);
        std::istringstream in(text);
        std::ostringstream log;
        int error = 0;
        EXPECT_EQ(CreateSpecie(in, &error, &log), nullptr);
        EXPECT_EQ(error, 1000);
        EXPECT_EQ(log.str(),
                  "CGenericFactory: No compatible data found in the stream\n"
                  "First string of failure block: \"garbage line\"\n");
    }
    {
        LogModeScope mode(LOG_DISABLE);
        std::istringstream in(text);
        std::ostringstream log;
        int error = 0;
        EXPECT_EQ(CreateSpecie(in, &error, &log), nullptr);
        EXPECT_EQ(error, 1000);
        EXPECT_EQ(in.tellg(), 0);  // nothing consumed when the line is not logged
    }
    {
        LogModeScope mode(LOG_NORMAL, true);
        std::istringstream in(text);
        std::ostringstream log;
        int error = 0;
        std::unique_ptr<CSpecie> s(CreateSpecie(in, &error, &log));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(log.str(),
                  "Warning! Unrecognized source line has been skipped:\ngarbage line\n"
                  "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"\n"
                  "\tSpecie name: \"CH4\"\n");
    }
}

TEST(GenericFactory, EqualTopWeightsAreAnAmbiguity) {
    RegisterOnce<TieClass>();
    LogModeScope mode(LOG_DEBUG);
    std::string block = ChemkinBlockNamed("TIE");
    std::istringstream in(block);
    std::ostringstream log;
    int error = 0;
    EXPECT_EQ(CreateSpecie(in, &error, &log), nullptr);
    EXPECT_EQ(error, 1002);
    EXPECT_EQ(in.tellg(), 0);
    const std::string trace = log.str();
    const std::string lead =
        "CGenericFactory: Ambiguity detected. The following classes have returned equal "
        "weights: ";
    const std::size_t at = trace.find(lead);
    ASSERT_NE(at, std::string::npos) << trace;
    const std::string line =
        trace.substr(at + lead.size(), trace.find('\n', at) - at - lead.size());
    EXPECT_TRUE(line == "Tie test class; Specie (Chemkin-II with two temperature intervals); " ||
                line == "Specie (Chemkin-II with two temperature intervals); Tie test class; ")
        << line;
}

TEST(GenericFactory, FaultyClassesEndTheLoadInsteadOfCrashingOrHanging) {
    RegisterOnce<FaultyClass>();
    LogModeScope mode(LOG_NORMAL);
    struct Case {
        const char* text;
        int error;
        const char* log;
    };
    const Case cases[] = {
        {"BOOM\n", 1006, "Faulty test class CGenericFactory: User function exception\n"},
        {"STUCK\n", 1000, "CGenericFactory: No compatible data found in the stream\n"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::ostringstream log;
        int error = 0;
        EXPECT_EQ(CGenericFactory::CreateObject(in, &error, &log), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(log.str(), c.log) << c.text;
    }
}

TEST(GenericFactory, LoadObjectSaysNoMatchForEveryClass) {
    RegisterSpecieClasses();
    LogModeScope mode(LOG_DEBUG);
    std::istringstream in("\x7f garbage");
    std::ostringstream log;
    EXPECT_EQ(CGenericFactory::LoadObject(in, &log), nullptr);
    std::size_t asked = 0, refused = 0;
    for (const std::string& line : Lines(log.str())) {
        asked += line.rfind("Loading object \"", 0) == 0;
        refused += line == "No match.";
    }
    EXPECT_GT(asked, 5u);
    EXPECT_EQ(refused, asked);
    EXPECT_EQ(in.tellg(), 0);
}
