/*
 * Checks that records are read and written with a decimal point while the process runs under a
 * locale with a decimal comma. The fixture switches the C locale and the C++ global locale and
 * puts the old ones back afterwards; the test first proves that the switch took effect.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "ChemkinFixtures.h"
#include "species/NumberText.h"

// A desktop program runs under the user's locale; with a decimal comma, strtod and printf would
// read "4.2" as 4 and write "4,2". Files must not depend on it.
class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as a copy, because later setlocale calls may overwrite the string returned here.
        m_previous = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "de_DE.UTF-8 is not generated (scripts/setup-deps.sh makes it)";
        m_global = std::locale::global(std::locale("de_DE.UTF-8"));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, m_previous.c_str());
        std::locale::global(m_global);
    }

private:
    std::string m_previous;
    // Starts as a copy of the current global locale, so TearDown changes nothing if SetUp stops
    // early.
    std::locale m_global;
};

TEST_F(DecimalCommaLocale, ReadsAndWritesWithADecimalPoint) {
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";

    auto result = EstimateAndCreate<CChemkinSpecie>(ChemkinBlock().Set(1, 66, " 1000.50").Text());
    ASSERT_TRUE(result.record);
    EXPECT_EQ(result.record->GetCommonTemperature(), 1000.5);
    EXPECT_EQ(result.record->GetCoefficients()[0], 4.2);
    const std::string& text = result.record->GetText();
    EXPECT_NE(text.find("  1000.5      1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("+4.20000000E+00"), std::string::npos) << text;
    EXPECT_EQ(text.find(','), std::string::npos) << text;
    EXPECT_EQ(FormatGeneral(0.25), "0.25");
    EXPECT_EQ(ParseDouble("0.25"), 0.25);
}
