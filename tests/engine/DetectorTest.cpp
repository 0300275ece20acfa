#include <gtest/gtest.h>

#include "EngineFixtures.h"
#include "engine/BinaryBlockDetector.h"
#include "engine/CommentDetector.h"
#include "engine/DetectorLines.h"
#include "engine/EndOfDataDetector.h"
#include "engine/ThermoBlockDetector.h"

TEST(Detectors, WeighTheTextAtThePositionWithoutConsumingIt) {
    struct Case {
        const char* text;
        int comment, end, binary, thermo;
    };
    const Case cases[] = {
        {"", 0, 100000, 0, 0},
        {"! a\n! b\n!c\nX\n", 100000, 0, 0, 0},
        {"  ! indented remark\n", 0, 0, 0, 0},
        {"\n   \t\r\nX\n", 100000, 0, 0, 0},  // blank lines are stepped over like remarks
        {"END\n", 0, 100000, 0, 0},
        {"end products\n", 0, 100000, 0, 0},
        {"  End\r\n", 0, 100000, 0, 0},
        {"ENDING\n", 0, 0, 0, 0},
        {"Allendorf 1999\n", 0, 0, 0, 0},
        {"# recommended values\n", 100000, 0, 0, 0},
        {"THERMO ALL\n300.000  1000.000  5000.000\n", 0, 0, 0, 4},
        {"thermo\n200 1000 6000 20000\n", 0, 0, 0, 5},
        {"THERMO\n300. 1000.\n", 0, 0, 0, 0},
        {"!THERMO\n200 1000 6000\n", 100000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        struct Detector {
            int (*estimate)(std::istream&, std::ostream*);
            int expected;
        };
        for (Detector d : {Detector{CommentDetector::Estimate, c.comment},
                           Detector{EndOfDataDetector::Estimate, c.end},
                           Detector{BinaryBlockDetector::Estimate, c.binary},
                           Detector{ThermoBlockDetector::Estimate, c.thermo}}) {
            std::istringstream in(c.text);
            EXPECT_EQ(d.estimate(in, nullptr), d.expected) << c.text;
            EXPECT_EQ(in.tellg(), 0) << c.text;
        }
    }
    std::istringstream zero(std::string("\0abc", 4));
    EXPECT_EQ(BinaryBlockDetector::Estimate(zero, nullptr), 10000);
}

TEST(Detectors, SkipTheirBlockAndSayWhy) {
    std::istringstream in("! one\n# two\nTHERMO ALL\n300.000  1000.000  5000.000\nNEXT\n");
    std::ostringstream log;
    int error = -1;
    ASSERT_EQ(CommentDetector::Estimate(in, &log), 100000);
    EXPECT_EQ(CommentDetector::Create(in, &error, &log), nullptr);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(ThermoBlockDetector::Estimate(in, &log), 4);
    error = -1;
    EXPECT_EQ(ThermoBlockDetector::Create(in, &error, &log), nullptr);
    EXPECT_EQ(error, 0);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "NEXT");
    EXPECT_EQ(log.str(),
              "Comment detected.\nSkipping comment block.\nCommon thermo data detected.\n"
              "Skipping general thermo block.\n");

    std::istringstream twoNumbers("THERMO ALL\n300.000 1000.000\n");
    std::ostringstream failed;
    EXPECT_EQ(ThermoBlockDetector::Estimate(twoNumbers, &failed), 0);
    EXPECT_EQ(failed.str(),
              "Common thermo data detected.\nExtraction of common temperatures failed.\n");
}

TEST(Detectors, StopTheLoadWithTheirCodes) {
    std::istringstream empty;
    int ignored = 0;
    CGenericFactory::CreateObject(empty, &ignored, nullptr);  // registers the engine's codes
    std::istringstream in("END\n");
    std::ostringstream log;
    int error = 0;
    EXPECT_EQ(EndOfDataDetector::Estimate(in, &log), 100000);
    EXPECT_EQ(EndOfDataDetector::Create(in, &error, &log), nullptr);
    EXPECT_EQ(error, 1004);
    error = 0;
    EXPECT_EQ(BinaryBlockDetector::Create(in, &error, &log), nullptr);
    EXPECT_EQ(error, 1005);
    EXPECT_EQ(log.str(),
              "End of data detected.\nCGenericFactory: End of data\n"
              "Provided stream is binary one (contains at least one zero byte).\n");
}

TEST(Detectors, CommentBlockRunningToTheEndLeavesTheStreamAtItsEnd) {
    std::istringstream in("! only remarks\n! and no line end");
    int error = -1;
    ASSERT_EQ(CommentDetector::Estimate(in, nullptr), 100000);
    CommentDetector::Create(in, &error, nullptr);
    EXPECT_TRUE(in.eof());
    EXPECT_EQ(EndOfDataDetector::Estimate(in, nullptr), 100000);
}
