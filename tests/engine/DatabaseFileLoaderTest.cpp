#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "EngineFixtures.h"
#include "engine/DatabaseCodes.h"
#include "engine/DatabaseFileLoader.h"
#include "engine/EngineCodes.h"
#include "engine/yaml/CanteraYamlReader.h"

namespace {

std::string ImageOf(const std::string& text) {
    CSpeciesDBEx db;
    std::istringstream in(text);
    EXPECT_EQ(db.LoadFromTextStream(in, "x", nullptr), 0);
    std::ostringstream out;
    EXPECT_EQ(db.SaveToStream(out, FORMAT_BINARY_IMAGE, nullptr), 0);
    return out.str();
}

struct Outcome {
    int code;
    int count;
    std::string format;
    bool textCalled;
    std::string log;
    bool smartMayHelp;
};

Outcome Load(const std::string& bytes, bool smart = false) {
    LogModeScope scope(LOG_DISABLE);
    DatabaseFileLoader loader;
    loader.SetBytes(bytes, "memory.dat");
    CSpeciesDBEx db;
    std::ostringstream log;
    DatabaseLoadOptions options;
    options.smart = smart;
    options.log = &log;
    bool textCalled = false;
    options.beforeText = [&] { textCalled = true; };
    const int code = loader.Load(db, options);
    EXPECT_FALSE(CGenericFactory::SkipUnrecognisedLines);
    EXPECT_EQ(loader.LoadedAsText(), loader.FormatName() == "text");
    return {code,       db.GetCount(), loader.FormatName(),
            textCalled, log.str(),     loader.SmartLoadingMayHelp()};
}

}  // namespace

TEST(DatabaseFileLoader, ChoosesTheReaderByTheFirstByte) {
    const std::string two = ChemkinBlockNamed("A") + ChemkinBlockNamed("B");
    const std::string image = ImageOf(two);
    struct Case {
        const char* what;
        std::string bytes;
        bool smart;
        int code, count;
        const char* format;
        bool textCalled;
        const char* inLog;
        // Only a text load that stopped at a block no class knows may get further in smart mode.
        bool smartMayHelp;
    };
    const std::string yaml =
        "species:\n- name: AR\n  composition: {Ar: 1}\n  thermo: {model: NASA7, "
        "temperature-ranges: [300, 5000],\n    data: [[2.5, 0, 0, 0, 0, -745.375, 4.366]]}\n";
    const Case cases[] = {
        // A text file goes to the text load without running the image reader.
        {"text", two, false, 0, 2, "text", true, "", false},
        {"image", image, false, 0, 2, "binary image", false, "", false},
        // A file that starts like an image is an image: a damaged one keeps the image's error.
        {"broken image", image.substr(0, 5) + "\n" + two, false, DB_SIZE_MISMATCH, 0,
         "binary image", false, "Database size mismatch", false},
        {"cut image", image.substr(0, image.size() / 2), false, DB_SIZE_MISMATCH, 0, "binary image",
         false, "Database size mismatch", false},
        // Nothing to read is an error of its own, before any reader runs.
        {"empty", "", false, DB_EMPTY_FILE, 0, "text", false, "The file is empty.", false},
        {"blank", "\n  \r\n\t\n", false, DB_EMPTY_FILE, 0, "text", false, "The file is empty.",
         false},
        {"garbage", two + "garbage\n" + ChemkinBlockNamed("C"), false, ERR_NO_COMPATIBLE_DATA, 2,
         "text", true, "", true},
        {"garbage, smart", two + "garbage\n" + ChemkinBlockNamed("C"), true, 0, 3, "text", true, "",
         false},
        // A Cantera YAML species list is recognised by its content; one that does not parse keeps
        // the YAML reader's error, smart or not.
        {"yaml", yaml, false, 0, 1, "Cantera YAML", false, "", false},
        {"broken yaml", "species:\n- name: [AR\n", false, CanteraYamlReader::kParseError, 0,
         "Cantera YAML", false, "does not parse", false},
        {"broken yaml, smart", "species:\n- name: [AR\n", true, CanteraYamlReader::kParseError, 0,
         "Cantera YAML", false, "does not parse", false},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Load(c.bytes, c.smart);
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.count, c.count) << c.what;
        EXPECT_EQ(outcome.format, c.format) << c.what;
        EXPECT_EQ(outcome.textCalled, c.textCalled) << c.what;
        EXPECT_NE(outcome.log.find(c.inLog), std::string::npos) << c.what << "\n" << outcome.log;
        EXPECT_EQ(outcome.smartMayHelp, c.smartMayHelp) << c.what;
    }
}

TEST(DatabaseFileLoader, ReadsTheFileOnceAndKeepsItsBytes) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("morvane-loader-" + std::to_string(::getpid()) + ".dat"))
                                 .string();
    const std::string text = ChemkinBlockNamed("CH4");
    std::ofstream(path, std::ios::binary) << text;
    DatabaseFileLoader loader;
    ASSERT_EQ(loader.ReadFile(path), 0);
    std::filesystem::remove(path);
    // The file is gone: loading again, as a retry does, works on the bytes already read.
    for (int pass = 0; pass < 2; ++pass) {
        CSpeciesDBEx db;
        EXPECT_EQ(loader.Load(db, DatabaseLoadOptions()), 0);
        EXPECT_EQ(db.GetCount(), 1);
        EXPECT_EQ(db.GetEntry(0).Source(), path);
    }
    ASSERT_TRUE(loader.Bytes());
    EXPECT_EQ(*loader.Bytes(), text);

    EXPECT_EQ(loader.ReadFile(path), DB_STREAM_ERROR);
    EXPECT_FALSE(loader.Bytes());
    CSpeciesDBEx db;
    EXPECT_EQ(loader.Load(db, DatabaseLoadOptions()), DB_STREAM_ERROR);
}

TEST(DatabaseFileLoader, AWholeFileFormatIsChosenByContent) {
    // A format of its own, recognised by its first line, tried after the binary image.
    DatabaseFileLoader::AddWholeFileFormat(
        {"test format",
         [](const std::string& bytes) { return bytes.rfind("#test-format\n", 0) == 0; },
         [](const std::shared_ptr<const std::string>& bytes, const std::string& source,
            CSpeciesDBEx& db, std::ostream*, std::string*) {
             std::istringstream in(bytes->substr(13));
             return db.LoadFromTextStream(in, source, nullptr) == 0 && db.GetCount() > 0
                        ? 0
                        : ERR_NO_COMPATIBLE_DATA;
         }});
    const Outcome taken = Load("#test-format\n" + ChemkinBlockNamed("A"));
    EXPECT_EQ(taken.code, 0);
    EXPECT_EQ(taken.count, 1);
    EXPECT_EQ(taken.format, "test format");
    EXPECT_FALSE(taken.textCalled);
    // Refused by its reader: the file stays that format's, with its error.
    const Outcome refused = Load("#test-format\n");
    EXPECT_EQ(refused.code, ERR_NO_COMPATIBLE_DATA);
    EXPECT_EQ(refused.format, "test format");
    EXPECT_FALSE(refused.textCalled);
    // Other files never reach it.
    EXPECT_EQ(Load(ChemkinBlockNamed("A")).format, "text");
}
