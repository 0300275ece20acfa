/*
 * Checks the text layout of a list of names, five fields to a line with CR LF line ends, and then
 * the writing of that text to a file, including the result when the file cannot be created.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/NamesList.h"

namespace {

// Pads a name to 15 columns. The name must not be longer, since the unsigned subtraction would
// wrap; the long name below is therefore spelled out.
std::string Field(const std::string& name) {
    return name + std::string(15 - name.size(), ' ');
}

}  // namespace

TEST(NamesList, FiveNamesToALineAndTheRestOnALastLine) {
    struct Case {
        std::vector<std::string> names;
        std::string text;
    };
    const std::string five = Field("A") + Field("B") + Field("C") + Field("D") + Field("E");
    const Case cases[] = {
        {{}, "\r\n"},
        {{"H2O"}, Field("H2O") + "\r\n"},
        {{"A", "B", "C", "D", "E"}, five + "\r\n"},
        {{"A", "B", "C", "D", "E", "F", "G"}, five + "\r\n" + Field("F") + Field("G") + "\r\n"},
        // A name longer than its field is written whole.
        {{"C2H5OOCH2CH2OH(S)"}, "C2H5OOCH2CH2OH(S)\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(NamesList::Text(c.names), c.text) << c.names.size();
}

TEST(NamesList, WritesTheFileAndSaysWhenItCannot) {
    // The process id keeps test runs at the same time from sharing a file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("morvane-names-" + std::to_string(::getpid()) + ".txt"))
                                 .string();
    ASSERT_TRUE(NamesList::Write(path, {"AR", "N2"}));
    // Binary mode keeps the CR LF pairs as written on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), Field("AR") + Field("N2") + "\r\n");
    std::remove(path.c_str());
    EXPECT_FALSE(NamesList::Write("/no/such/folder/names.txt", {"AR"}));
}
