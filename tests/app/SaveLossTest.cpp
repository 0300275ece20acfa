#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/SaveLoss.h"
#include "engine/SpeciesDBEx.h"

namespace fs = std::filesystem;

namespace {

class SaveLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("saveloss-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
        Write("therm.dat", "THERMO\r\n200 1000 6000\r\nCH4 ...\r\n");
        Write("names.inp",
              "!This file was created by application Movrane v2.2\r\nELEMENTS\r\nC\r\nEND\r\n");
        Write("mech.inp", "ELEMENTS\nC H\nEND\nSPECIES\nCH4\nEND\nREACTIONS\nEND\n");
        Write("empty.inp", "");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    void Write(const char* name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary) << text;
    }
    std::string Path(const char* name) { return (m_dir / name).string(); }
    SaveLoss::Save Save(const char* target, int format, int saved = 5) {
        SaveLoss::Save save;
        save.target = Path(target);
        save.format = format;
        save.saved = saved;
        save.total = 5;
        save.source = Path("therm.dat");
        save.sourceFormat = "text";
        return save;
    }
    fs::path m_dir;
};

}  // namespace

// Which saves lose what the target holds, and which only replace what they write again.
TEST_F(SaveLossTest, AsksOnlyWhereDataAreLost) {
    struct Case {
        const char* target;
        int format;
        int saved;
        const char* sourceFormat;
        const char* says;  // a part of the question, or empty for none
    };
    const Case cases[] = {
        // Names only over anything that holds more than names.
        {"therm.dat", FORMAT_CHEMKIN_INPUT, 5, "text", "holds data that a Chemkin input file"},
        {"mech.inp", FORMAT_CHEMKIN_INPUT, 5, "text", "the 5 species are not written"},
        {"names.inp", FORMAT_CHEMKIN_INPUT, 5, "text", ""},
        {"empty.inp", FORMAT_CHEMKIN_INPUT, 5, "text", ""},
        {"new.inp", FORMAT_CHEMKIN_INPUT, 5, "text", ""},
        // Over the source: fewer species, or a format that keeps less.
        {"therm.dat", FORMAT_THERMO_TEXT, 2, "text", "Only 2 species of the 5 it holds"},
        {"therm.dat", FORMAT_BINARY_IMAGE, 0, "text", "the other 5 are lost"},
        {"therm.dat", FORMAT_CANTERA_YAML, 5, "text", "A Cantera YAML file keeps"},
        {"therm.dat", FORMAT_CANTERA_YAML, 5, "Cantera YAML", ""},
        {"therm.dat", FORMAT_THERMO_TEXT, 5, "text", ""},
        {"therm.dat", FORMAT_BINARY_IMAGE, 5, "binary image", ""},
        // Another file is the save dialog's business.
        {"mech.inp", FORMAT_THERMO_TEXT, 1, "text", ""},
        {"mech.inp", FORMAT_CANTERA_YAML, 5, "text", ""},
    };
    for (const Case& c : cases) {
        SaveLoss::Save save = Save(c.target, c.format, c.saved);
        save.sourceFormat = c.sourceFormat;
        const std::string text = SaveLoss::Describe(save);
        const std::string label = std::string(c.target) + " format " + std::to_string(c.format);
        if (*c.says == '\0') {
            EXPECT_EQ(text, "") << label;
        } else {
            EXPECT_NE(text.find(c.says), std::string::npos) << label << ": " << text;
            EXPECT_EQ(text.rfind(Path(c.target), 0), 0u) << label << ": " << text;
            EXPECT_EQ(text.back(), '?') << label;
        }
    }
}

// The source named another way (a relative path, a link) is still the source.
TEST_F(SaveLossTest, TheSourceIsFoundUnderAnyName) {
    fs::create_symlink(m_dir / "therm.dat", m_dir / "link.dat");
    SaveLoss::Save save = Save("link.dat", FORMAT_THERMO_TEXT, 1);
    EXPECT_NE(SaveLoss::Describe(save), "");
    save.source = (m_dir / "." / "therm.dat").string();
    EXPECT_NE(SaveLoss::Describe(save), "");
    save.source.clear();  // a document without a file
    EXPECT_EQ(SaveLoss::Describe(save), "");
}
