#include <gtest/gtest.h>

#include <sstream>

#include "engine/SpeciesColourFile.h"

TEST(SpeciesColourFile, WritesTheGoldenBytesAndReadsThemBack) {
    std::ostringstream out;
    ASSERT_TRUE(SpeciesColourFile::Write(out, {{"CH4", 0x00FF0000}, {"", 0x1}, {"CH4", 0x2}}));
    const std::string bytes = out.str();
    EXPECT_EQ(bytes, std::string("\x03\0\0\0CH4\0\0\xff\0"
                                 "\0\0\0\0\x01\0\0\0"
                                 "\x03\0\0\0CH4\x02\0\0\0",
                                 30));
    std::istringstream in(bytes);
    const auto contents = SpeciesColourFile::Read(in);
    EXPECT_TRUE(contents.clean);
    EXPECT_EQ(contents.colours,
              (std::map<std::string, std::uint32_t>{{"CH4", 0x00FF0000}, {"", 1}}));
}

TEST(SpeciesColourFile, DamagedFilesKeepTheRecordsBeforeTheDamage) {
    const std::string good("\x02\0\0\0O2\x05\0\0\0", 10);
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t colours;
    };
    const Case cases[] = {
        {"last record cut short", good + std::string("\x02\0\0\0H2\x05", 7), 1},
        {"length cut short", good + std::string("\x02\0", 2), 1},
        {"negative length", good + std::string("\xff\xff\xff\xff", 4), 1},
        {"length over 255", std::string("\x00\x01\0\0", 4) + good, 0},
        {"empty file", "", 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.bytes);
        const auto contents = SpeciesColourFile::Read(in);
        EXPECT_EQ(contents.colours.size(), c.colours) << c.what;
        EXPECT_EQ(contents.clean, c.bytes.empty()) << c.what;
    }
    EXPECT_FALSE(SpeciesColourFile::Read(std::string("/nonexistent/colours.scl")).clean);
}
