/*
 * Drives a document through opening, reloading, saving, colouring and selecting, with a fake
 * prompter that records messages and gives prepared answers. A load is asynchronous: opening
 * returns at once, and the result is there when LoadFinished arrives through the event loop, so
 * the tests wait for that signal before they look. A load that failed also ends as loaded, with
 * LoadFailed telling the difference. Side files for colours and a text copy lie in folders of the
 * fixture's own, which lets the tests check what a load or close leaves on disk.
 */
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakePrompter.h"
#include "TestSpecies.h"
#include "app/MorvaneDoc.h"
#include "app/SideFileNames.h"
#include "engine/EngineFixtures.h"
#include "engine/MemoryInputStream.h"
#include "engine/SpeciesColourFile.h"
#include "species/GenericFactory.h"

namespace fs = std::filesystem;

namespace {

// The prompter is declared before the document that uses it and so outlives it. The hints are
// declared after the document, but TearDown destroys the document first, so the handler that fills
// them cannot run once they are gone.
class Document : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() /
                ("morvane-doc-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "files");
        DocumentSettings settings;
        settings.logMode = LOG_NORMAL;
        settings.autoShowDebugWindow = 1;
        settings.showWindowMode = 1;
        settings.colorsDir = (m_dir / "Colors").string();
        settings.dataDir = (m_dir / "data").string();
        // The settings are shared by all documents and are in place before this one is made, so
        // that its side files go to the scratch folder.
        CMorvaneDoc::SetSettings(settings);
        m_doc = std::make_unique<CMorvaneDoc>(m_prompter);
        QObject::connect(m_doc.get(), &CMorvaneDoc::Update,
                         [this](const PlotHint& hint) { m_hints.push_back(hint); });
    }
    void TearDown() override {
        // The document goes before its folder, so that nothing it still does on destruction meets
        // missing files.
        m_doc.reset();
        fs::remove_all(m_dir);
    }

    // Replaces a file of the same name, which several tests use to change a database between two
    // loads. A name may contain a folder, provided it exists. The stream is a temporary and closes
    // at the end of its statement, so the content is on disk when the path is returned.
    std::string Write(const std::string& name, const std::string& content) {
        const std::string path = (m_dir / "files" / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // Opens and lets events run until the load has ended, as the window would.
    bool OpenAndWait(const std::string& path) {
        // The spy is attached before opening, so the signal cannot be missed. True means that the
        // load ended within ten seconds, not that it succeeded: tests of broken files expect true
        // here and then ask LoadFailed.
        QSignalSpy finished(m_doc.get(), &CMorvaneDoc::LoadFinished);
        if (!m_doc->OnOpenDocument(path)) return false;
        return finished.wait(10000) && m_doc->IsLoaded();
    }
    // After a save that reopens the file.
    bool WaitLoaded() {
        // Returns at once when no load is running, since waiting for a signal that already came
        // would only time out.
        if (!m_doc->IsLoading()) return m_doc->IsLoaded();
        QSignalSpy finished(m_doc.get(), &CMorvaneDoc::LoadFinished);
        return finished.wait(10000) && m_doc->IsLoaded();
    }
    std::vector<int> HintCodes() const {
        std::vector<int> codes;
        for (const PlotHint& h : m_hints) codes.push_back(h.code);
        return codes;
    }

    fs::path m_dir;
    FakePrompter m_prompter;
    std::unique_ptr<CMorvaneDoc> m_doc;
    std::vector<PlotHint> m_hints;
};

// Round brackets choose the constructor that repeats a character, giving a line of 63 dashes.
const std::string kSeparator(63, '-');

}  // namespace

TEST_F(Document, TextLoadLogsEachStepAndWritesTheSideFiles) {
    const std::string path =
        Write("a.b.c.dat", ChemkinBlockNamed("CH4") + ChemkinBlockNamed("O2") + "END\n");
    ASSERT_TRUE(OpenAndWait(path));
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 2);
    EXPECT_TRUE(m_doc->IsLoadedAsText());
    // The log shows the order of attempts: the binary image is tried first, and text follows when
    // that fails. Each species read adds two lines, one for its layout and one for its name.
    EXPECT_EQ(Lines(m_doc->GetLogText()),
              (std::vector<std::string>{
                  "Opening file : " + path + "...OK!",
                  "",
                  kSeparator,
                  "Try loading as binary image...",
                  "FAILED!",
                  "",
                  kSeparator,
                  "Try reading data as ASCII stream...",
                  "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"",
                  "\tSpecie name: \"CH4\"",
                  "Unit created: \"Specie (Chemkin-II with two temperature intervals)\"",
                  "\tSpecie name: \"O2\"",
                  "",
                  kSeparator,
                  "Loading is complete",
                  "Species readed from data base: 2",
              }));
    // Named after the file and its folder: "a-" and the hash of the path.
    const std::string stem = SideFileNames::Stem(path);
    // The readable part of the stem ends at the first dot of the file name, so a.b.c.dat gives a.
    EXPECT_EQ(stem.substr(0, 2), "a-");
    EXPECT_EQ(m_doc->GetColourFilePath(), (m_dir / "Colors" / (stem + ".scl")).string());
    EXPECT_EQ(m_doc->GetTextCopyPath(), (m_dir / "data" / (stem + ".thdb")).string());
    CSpeciesDBEx copy;
    EXPECT_EQ(copy.LoadFromText(m_doc->GetTextCopyPath(), nullptr), 0);
    EXPECT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(m_prompter.progress.front(), "Please wait while database is being loaded...");
    EXPECT_EQ(m_prompter.progress.back(), "(hidden)");
    // The settings ask for the log window to show itself, but a load without error does not bring
    // it up.
    EXPECT_FALSE(m_doc->GetShowLog());
    EXPECT_EQ(m_doc->GetTitle(), "a.b.c.dat");
}

TEST_F(Document, BinaryImageNeverReachesTheTextLoader) {
    CSpeciesDBEx db;
    std::istringstream text(ChemkinBlockNamed("CH4"));
    ASSERT_EQ(db.LoadFromTextStream(text, "x", nullptr), 0);
    const std::string path = (m_dir / "files" / "image.bin").string();
    ASSERT_EQ(db.SaveToFile(path, FORMAT_BINARY_IMAGE, nullptr), 0);
    ASSERT_TRUE(OpenAndWait(path));
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 1);
    EXPECT_FALSE(m_doc->IsLoadedAsText());
    // A binary image gets no text copy; the document names the image itself in its place.
    EXPECT_EQ(m_doc->GetTextCopyPath(), path);
    EXPECT_FALSE(fs::exists(m_dir / "data" / "image.thdb"));
    // The second attempt is missing from the log: once the image matches, no text reading is
    // tried.
    EXPECT_EQ(
        Lines(m_doc->GetLogText()),
        (std::vector<std::string>{
            "Opening file : " + path + "...OK!", "", kSeparator, "Try loading as binary image...",
            "Match found. Object created: \"Specie (Chemkin-II with two temperature "
            "intervals)\"",
            "", kSeparator, "Loading is complete", "Species readed from data base: 1"}));
}

TEST_F(Document, AFailureSmartLoadingCannotMendIsSaidOnceAndOpensNothing) {
    CSpeciesDBEx db;
    std::istringstream text(ChemkinBlockNamed("A") + ChemkinBlockNamed("B"));
    ASSERT_EQ(db.LoadFromTextStream(text, "x", nullptr), 0);
    std::ostringstream image;
    ASSERT_EQ(db.SaveToStream(image, FORMAT_BINARY_IMAGE, nullptr), 0);
    std::string tooMany = image.str();
    // Read as a little-endian number, the four bytes are 0x7FFFFFFF, or 2147483647. The byte
    // before them is left alone, so the file is still taken for a binary image and fails on its
    // size.
    tooMany.replace(1, 4, "\xff\xff\xff\x7f");  // far more records than the file holds
    struct Case {
        const char* file;
        std::string bytes;
        const char* error;
    };
    // Five inputs on which smart loading would fare no better: two damaged images, YAML that does
    // not parse, and two files without content. The last one shows that blank lines and spaces
    // count as empty.
    const Case cases[] = {
        {"damaged.bin", tooMany, "CSpeciesDBEx: Database size mismatch"},
        {"cut.bin", image.str().substr(0, image.str().size() / 2),
         "CSpeciesDBEx: Database size mismatch"},
        {"broken.yaml", "species:\n- name: [AR\n", "does not parse"},
        {"empty.dat", "", "The file is empty."},
        {"blank.dat", "\n\n  \n", "The file is empty."},
    };
    for (const Case& c : cases) {
        m_prompter.messages.clear();
        const std::string path = Write(c.file, c.bytes);
        ASSERT_TRUE(OpenAndWait(path)) << c.file;
        // No smart loading offered: it would read the same bytes the same way.
        EXPECT_TRUE(m_prompter.loadErrors.empty()) << c.file;
        ASSERT_EQ(m_prompter.messages.size(), 1u) << c.file;
        const std::string& message = m_prompter.messages[0];
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(c.error), std::string::npos) << message;
        EXPECT_TRUE(m_doc->LoadFailed()) << c.file;
        EXPECT_EQ(m_doc->GetDatabase().GetCount(), 0) << c.file;
        // The log covers the earlier cases too, so this also shows that none of them fell through
        // to the text loader.
        EXPECT_EQ(m_doc->GetLogText().find("Try reading data as ASCII stream", 0),
                  std::string::npos)
            << c.file;
        // The disk is looked at after closing, so that files written on close would be noticed
        // too. The colour folder may exist but must be empty.
        m_doc->OnCloseDocument();
        EXPECT_FALSE(fs::exists(m_dir / "Colors") && !fs::is_empty(m_dir / "Colors")) << c.file;
        EXPECT_FALSE(fs::exists(m_dir / "data")) << c.file;
    }
}

TEST_F(Document, AFileThatCannotBeReadIsSaidAndOpensNothing) {
    // A folder opens as a stream but reads as none.
    const std::string path = (m_dir / "files").string();
    // Opening reports success because the stream opens; the error comes up when the bytes are read
    // and reaches the user through the ended load.
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    QSignalSpy finished(m_doc.get(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages[0], "Warning: Cannot open " + path + ": Is a directory.");
    EXPECT_TRUE(m_doc->LoadFailed());
    EXPECT_TRUE(m_doc->GetColourFilePath().empty());
}

TEST_F(Document, FailedTextLoadAsksAbortRetryOrIgnore) {
    const std::string path =
        Write("bad.dat", ChemkinBlockNamed("A") + "garbage\n" + ChemkinBlockNamed("B"));
    // The file, the line, its text and the reason.
    const std::string question =
        "The following error has occured while processing data file " + path +
        ":\n\t CGenericFactory: No compatible data found in the stream\n\tline 5: no layout "
        "recognises the text there: \"garbage\"\nSpecie list could be incomplete.\nDo you wish "
        "to try smart loading regime?\n";
    struct Case {
        IDocumentPrompter::LoadErrorAnswer answer;
        int species;
    };
    for (const Case c :
         {Case{IDocumentPrompter::ANSWER_ABORT, 0}, Case{IDocumentPrompter::ANSWER_RETRY, 2},
          Case{IDocumentPrompter::ANSWER_IGNORE, 1}}) {
        m_prompter.loadErrors.clear();
        m_prompter.progress.clear();
        m_prompter.loadErrorAnswers = {c.answer};
        ASSERT_TRUE(OpenAndWait(path));
        EXPECT_EQ(m_doc->GetDatabase().GetCount(), c.species) << c.answer;
        ASSERT_EQ(m_prompter.loadErrors.size(), 1u);
        EXPECT_EQ(m_prompter.loadErrors[0], question);
        // Shown when the load ended in an error that was let stand.
        EXPECT_EQ(m_doc->GetShowLog(), c.answer == IDocumentPrompter::ANSWER_IGNORE);
        // The smart loading text is expected after Ignore as well, although only Retry loads the
        // file a second time, as the count of openings below shows.
        if (c.answer != IDocumentPrompter::ANSWER_ABORT) {
            EXPECT_NE(std::find(m_prompter.progress.begin(), m_prompter.progress.end(),
                                "Smart loading..."),
                      m_prompter.progress.end());
        }
        // The switch that makes the factory skip lines is static, shared by every load in the
        // process. It must be off again after each answer, or the next ordinary load would
        // silently pass over bad lines.
        EXPECT_FALSE(CGenericFactory::SkipUnrecognisedLines);
    }
    // The log grows over every load of the document.
    const std::string log = m_doc->GetLogText();
    // The step of one past each hit keeps the search from finding the same place for ever.
    std::size_t opened = 0;
    for (std::size_t at = 0; (at = log.find("Opening file : ", at)) != std::string::npos; ++at)
        ++opened;
    EXPECT_EQ(opened, 4u);  // three opens, the retry loading once more
    EXPECT_NE(log.find("Warning! Unrecognized source line has been skipped:\ngarbage\n"),
              std::string::npos);
}

TEST_F(Document, ReloadsKeepTheLastLoadsLogWholeAndOnlyTheEndOfTheEarlierOnes) {
    // Some 400 KiB of log a load: three loads fill the room kept for the earlier ones.
    std::string text;
    // Five-digit names give records and log lines of equal length and keep name order equal to
    // file order.
    for (int i = 0; i < 5000; ++i) text += ChemkinBlockNamed("S" + std::to_string(10000 + i));
    const std::string path = Write("many.dat", text + "END\n");
    ASSERT_TRUE(OpenAndWait(path));
    const std::size_t oneLoad = m_doc->GetLogText().size();
    // With a load larger than a quarter of the limit, the six loads before the last add up to more
    // than one and a half times the limit. The cut is therefore sure to happen.
    ASSERT_GT(oneLoad, CMorvaneDoc::kEarlierLogLimit / 4);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(m_doc->OnReload());
        ASSERT_TRUE(WaitLoaded());
    }
    const std::string log = m_doc->GetLogText();
    EXPECT_LE(log.size(), oneLoad + CMorvaneDoc::kEarlierLogLimit + sizeof CMorvaneDoc::kLogCut);
    EXPECT_EQ(log.rfind(CMorvaneDoc::kLogCut, 0), 0u) << log.substr(0, 200);
    // The last load whole, and more than one load in all.
    const std::size_t last = log.rfind("Opening file : ");
    ASSERT_NE(last, std::string::npos);
    // Each load of the unchanged file logs the same number of characters, so the part from the
    // last opening line to the end must be as long as the first load's whole log.
    EXPECT_EQ(log.size() - last, oneLoad);
    EXPECT_NE(log.rfind("Opening file : ", last - 1), std::string::npos);
    // The first closing line found is not the last one, so the end of at least one earlier load
    // was kept as well.
    EXPECT_NE(log.find("Species readed from data base: 5000"), log.rfind("Species readed"));
}

TEST_F(Document, ASmartLoadThatFailsIsNotOfferedAgain) {
    // Bytes no text layout reads: smart loading stops there, and would stop there every time.
    const std::string binary("\0\x01\x02binary\n", 10);
    struct Case {
        const char* what;
        std::string bytes;
        int species;
    };
    const Case cases[] = {
        {"nothing before", "garbage\n" + binary, 0},
        {"species before", ChemkinBlockNamed("A") + "garbage\n" + binary, 1},
    };
    for (const Case& c : cases) {
        m_prompter.loadErrors.clear();
        m_prompter.messages.clear();
        // Retry as often as asked.
        m_prompter.loadErrorAnswers.assign(5, IDocumentPrompter::ANSWER_RETRY);
        const std::string path = Write("binary.dat", c.bytes);
        ASSERT_TRUE(OpenAndWait(path)) << c.what;
        EXPECT_EQ(m_prompter.loadErrors.size(), 1u) << c.what;
        ASSERT_EQ(m_prompter.messages.size(), 1u) << c.what;
        EXPECT_NE(m_prompter.messages[0].find("Provided stream is binary"), std::string::npos)
            << m_prompter.messages[0];
        // The second failure is told as a plain message, without the offer to try smart loading.
        EXPECT_EQ(m_prompter.messages[0].find("smart loading regime"), std::string::npos)
            << m_prompter.messages[0];
        // What was read stays, as Ignore keeps it; with nothing read there is nothing to open.
        EXPECT_EQ(m_doc->GetDatabase().GetCount(), c.species) << c.what;
        // The two cases part here. One species read before the bad bytes makes a usable document
        // with a colour file; none makes a failed load with an empty path.
        EXPECT_EQ(m_doc->LoadFailed(), c.species == 0) << c.what;
        EXPECT_EQ(m_doc->GetColourFilePath().empty(), c.species == 0) << c.what;
        EXPECT_FALSE(CGenericFactory::SkipUnrecognisedLines);
    }
}

TEST_F(Document, ColoursComeFromThePaletteAndSurviveReopening) {
    std::string text;
    for (int i = 0; i < 20; ++i)
        text += ChemkinBlockNamed("S" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    const std::string path = Write("twenty.dat", text);
    ASSERT_TRUE(OpenAndWait(path));
    // The reference stays good over the later openings, since the document refills the same
    // database. Positions do change, which is why species are looked up by name further down.
    const CSpeciesDBEx& db = m_doc->GetDatabase();
    ASSERT_EQ(db.GetCount(), 20);
    EXPECT_EQ(db.GetEntry(0).colour, 0x0000FFu);
    EXPECT_EQ(db.GetEntry(1).colour, 0xA52A2Au);
    // Position 18 has the colour of position 0 again: past the end of the palette the colours
    // start over.
    EXPECT_EQ(db.GetEntry(18).colour, 0x0000FFu);

    EXPECT_TRUE(m_doc->SetSpeciesColour(db.GetEntry(1), 0x123456));
    m_doc->OnCloseDocument();
    // A new species takes the palette colour of its position; the others keep theirs.
    Write("twenty.dat", ChemkinBlockNamed("NEW") + text);
    ASSERT_TRUE(OpenAndWait(path));
    // NEW sorts before S00 and takes position 0. S01 moves from position 1 to 2 but keeps its own
    // colour, since stored colours go by name and not by position.
    EXPECT_EQ(db.GetEntry(db.FindOrdinal("NEW", nullptr)).colour, CMorvaneDoc::kPalette[0]);
    EXPECT_EQ(db.GetEntry(db.FindOrdinal("S01", nullptr)).colour, 0x123456u);

    // A damaged colour file counts as absent.
    std::ofstream(m_doc->GetColourFilePath(), std::ios::binary | std::ios::app) << "\x05";
    ASSERT_TRUE(OpenAndWait(path));
    // With the damaged file ignored, S01 falls back to the colour of its present position, 2.
    EXPECT_EQ(db.GetEntry(db.FindOrdinal("S01", nullptr)).colour, CMorvaneDoc::kPalette[2]);
}

TEST_F(Document, AFailedLoadLeavesTheSideFilesOfTheLastGoodOne) {
    const std::string good = ChemkinBlockNamed("A") + ChemkinBlockNamed("B");
    const std::string path = Write("mech.dat", good);
    ASSERT_TRUE(OpenAndWait(path));
    const std::string colourFile = m_doc->GetColourFilePath();
    const std::string textCopy = m_doc->GetTextCopyPath();
    EXPECT_TRUE(m_doc->SetSpeciesColour(m_doc->GetDatabase().GetEntry(1), 0x123456));
    m_doc->OnCloseDocument();
    // Read after the close, so that these bytes hold the changed colour of B. They are what later
    // failed loads must leave untouched.
    const std::string colours = ReadBytes(colourFile);
    const std::string copy = ReadBytes(textCopy);
    ASSERT_FALSE(colours.empty());
    ASSERT_NE(copy.find("B "), std::string::npos);

    // The file breaks; its next load is aborted, fails on its own, or finds nothing to read.
    struct Case {
        const char* what;
        std::string bytes;
        IDocumentPrompter::LoadErrorAnswer answer;
    };
    // The second input is 16 bytes: eight of text with its line feed, one NUL and seven more. The
    // length is given because a string made from the bare literal would end at the NUL. The empty
    // file raises no question, so its answer has no effect.
    const Case cases[] = {
        {"aborted", "garbage\n" + good, IDocumentPrompter::ANSWER_ABORT},
        {"smart load failed", std::string("garbage\n\0binary\n", 16),
         IDocumentPrompter::ANSWER_RETRY},
        {"empty", "", IDocumentPrompter::ANSWER_ABORT},
    };
    for (const Case& c : cases) {
        Write("mech.dat", c.bytes);
        m_prompter.loadErrorAnswers = {c.answer};
        ASSERT_TRUE(OpenAndWait(path)) << c.what;
        EXPECT_TRUE(m_doc->LoadFailed()) << c.what;
        // An empty path after a failed load means that closing has no colour file to write to.
        // Otherwise it would replace the stored colours with those of an empty database.
        EXPECT_TRUE(m_doc->GetColourFilePath().empty()) << c.what;
        m_doc->OnCloseDocument();
        EXPECT_EQ(ReadBytes(colourFile), colours) << c.what;
        EXPECT_EQ(ReadBytes(textCopy), copy) << c.what;
    }
    // One file in the folder: the failed loads did not write colours under another name either.
    EXPECT_EQ(FileNames(m_dir / "Colors"),
              std::vector<std::string>{fs::path(colourFile).filename().string()});

    // Good again: the colours come back.
    Write("mech.dat", good);
    ASSERT_TRUE(OpenAndWait(path));
    EXPECT_FALSE(m_doc->LoadFailed());
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(1).colour, 0x123456u);
}

// B is in both files at different positions, 1 and 0, and gets a different colour in each. A
// mix-up of side files would therefore show as a wrong colour or as a text copy with the wrong
// number of species.
TEST_F(Document, SameFileNameInTwoFoldersKeepsTwoSetsOfSideFiles) {
    fs::create_directories(m_dir / "files" / "other");
    const std::string first = Write("mech.dat", ChemkinBlockNamed("A") + ChemkinBlockNamed("B"));
    const std::string second = Write("other/mech.dat", ChemkinBlockNamed("B"));
    ASSERT_TRUE(OpenAndWait(first));
    EXPECT_TRUE(m_doc->SetSpeciesColour(m_doc->GetDatabase().GetEntry(1), 0x111111));
    m_doc->OnCloseDocument();
    // The side file paths can still be asked for after the document was closed.
    const std::string firstColours = m_doc->GetColourFilePath();
    const std::string firstCopy = m_doc->GetTextCopyPath();

    ASSERT_TRUE(OpenAndWait(second));
    EXPECT_NE(m_doc->GetColourFilePath(), firstColours);
    EXPECT_NE(m_doc->GetTextCopyPath(), firstCopy);
    // The palette colour shows that the second file did not pick up the colour just given to B in
    // the first.
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(0).colour, CMorvaneDoc::kPalette[0]);
    EXPECT_TRUE(m_doc->SetSpeciesColour(m_doc->GetDatabase().GetEntry(0), 0x222222));
    m_doc->OnCloseDocument();

    CSpeciesDBEx copy;
    // The text copy of the first file still holds two species after the second file, with one, was
    // loaded.
    EXPECT_EQ(copy.LoadFromText(firstCopy, nullptr), 0);
    EXPECT_EQ(copy.GetCount(), 2);
    ASSERT_TRUE(OpenAndWait(first));
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(1).colour, 0x111111u);
    ASSERT_TRUE(OpenAndWait(second));
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(0).colour, 0x222222u);
}

TEST_F(Document, ColoursUnderTheFormerNameAreTakenOverButNotWritten) {
    const std::string path = Write("mech.dat", ChemkinBlockNamed("A") + ChemkinBlockNamed("B"));
    fs::create_directories(m_dir / "Colors");
    // The former name is that of the data file without the hash of its path. Only B is listed
    // there, so A has to take its palette colour.
    const std::string former = (m_dir / "Colors" / "mech.scl").string();
    ASSERT_TRUE(SpeciesColourFile::Write(former, {{"B", 0x0000AA}}));
    const auto formerTime = fs::last_write_time(former);
    ASSERT_TRUE(OpenAndWait(path));
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(1).colour, 0x0000AAu);
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(0).colour, CMorvaneDoc::kPalette[0]);
    EXPECT_TRUE(m_doc->SetSpeciesColour(m_doc->GetDatabase().GetEntry(0), 0x00BB00));
    m_doc->OnCloseDocument();
    EXPECT_TRUE(fs::exists(m_doc->GetColourFilePath()));
    // The unchanged time shows that the change of A went to the new file and left the former one
    // alone.
    EXPECT_EQ(fs::last_write_time(former), formerTime);
    // Once written under its own name, the file's colours win over the former file's.
    ASSERT_TRUE(SpeciesColourFile::Write(former, {{"A", 0x0000CC}, {"B", 0x0000CC}}));
    ASSERT_TRUE(OpenAndWait(path));
    // Both colours come from the new file. B was not changed by hand, so the colours taken over
    // from the former file were written along with the new colour of A.
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(0).colour, 0x00BB00u);
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(1).colour, 0x0000AAu);
}

TEST_F(Document, SelectionTemperatureAndModeAreAnnounced) {
    ASSERT_TRUE(OpenAndWait(Write("two.dat", ChemkinBlockNamed("A") + ChemkinBlockNamed("B"))));
    // A load switches the selection mode to 0 and back to 1, between clearing the old contents and
    // announcing the new ones.
    EXPECT_EQ(HintCodes(), (std::vector<int>{HINT_CONTENTS_CLEARED, HINT_SELECTION_MODE,
                                             HINT_SELECTION_MODE, HINT_LOAD_FINISHED}));
    EXPECT_EQ(m_hints[1].selectionMode, 0);
    EXPECT_EQ(m_hints[2].selectionMode, 1);
    m_hints.clear();

    const SpeciesEntry& a = m_doc->GetDatabase().GetEntry(0);
    const SpeciesEntry& b = m_doc->GetDatabase().GetEntry(1);
    m_doc->SetCurrentTemperature(0, nullptr, false);
    // A temperature of 0 is replaced by the standard 298.15 K.
    EXPECT_EQ(m_doc->GetCurrentTemperature(), 298.15);
    m_doc->SetCurrentTemperature(500, nullptr, false);
    m_doc->SelectSpecies(b);
    m_doc->SelectSpecies(b);
    m_doc->SelectSpecies(a);
    m_doc->SetCurrentTemperature(600, nullptr, true);  // trace mode: the first selected
    m_doc->ChangeSelectionMode(0);
    m_doc->SetCurrentTemperature(700, b.identifier, true);
    m_doc->DeselectSpecies(a);
    m_doc->DeselectSpecies(a);
    // Seven of the ten calls above leave no hint: two temperatures set without tracing, and five
    // selections or deselections, repeated ones included. In mode 1 a traced temperature without
    // identifier is sent for B, selected first; in mode 0 it becomes a flash hint that carries an
    // identifier but no entry.
    EXPECT_EQ(HintCodes(), (std::vector<int>{HINT_TEMPERATURE, HINT_SELECTION_MODE, HINT_FLASH}));
    EXPECT_EQ(m_hints[0].identifier, b.identifier);
    EXPECT_EQ(m_hints[0].entry, &b);
    EXPECT_EQ(m_hints[0].temperature, 600.0);
    EXPECT_EQ(m_hints[2].identifier, b.identifier);
    EXPECT_EQ(m_hints[2].entry, nullptr);
    ASSERT_EQ(m_doc->GetSelection().size(), 1u);
    EXPECT_EQ(m_doc->GetSelection().Front(), &b);

    QSignalSpy cleared(&m_doc->GetSelection(), &CSpeciesSelection::Cleared);
    m_doc->DeleteContents();
    EXPECT_TRUE(m_doc->GetSelection().empty());
    // Deleting the contents clears the selection with a single signal, not one for each species.
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(m_hints.back().code, HINT_CONTENTS_CLEARED);
}

// The selection keeps the order of selection and tells of each change in ranges of that order,
// once per range however many species it holds.
TEST_F(Document, SelectionChangesComeInRanges) {
    std::string text;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) text += ChemkinBlockNamed(name);
    ASSERT_TRUE(OpenAndWait(Write("six.dat", text)));
    const CSpeciesDBEx& db = m_doc->GetDatabase();
    // Pointers to the entries are taken once and stay usable because the database does not change
    // during this test. Indexes 0 to 5 stand for A to F.
    std::vector<const SpeciesEntry*> all;
    for (int i = 0; i < db.GetCount(); ++i) all.push_back(&db.GetEntry(i));
    ASSERT_EQ(all.size(), 6u);
    const CSpeciesSelection& selection = m_doc->GetSelection();
    std::vector<std::string> news;
    QObject::connect(&selection, &CSpeciesSelection::Added, [&](int first, int count) {
        news.push_back("added " + std::to_string(first) + " " + std::to_string(count));
    });
    QObject::connect(&selection, &CSpeciesSelection::Removed,
                     [&](int first, const std::vector<const SpeciesEntry*>& entries) {
                         std::string names;
                         for (const SpeciesEntry* e : entries) names += e->species->GetName();
                         news.push_back("removed " + std::to_string(first) + " " + names);
                     });
    QObject::connect(&selection, &CSpeciesSelection::Replaced, [&] { news.push_back("replaced"); });
    QObject::connect(&selection, &CSpeciesSelection::Cleared, [&] { news.push_back("cleared"); });
    // Seven changes in all: two additions, one removal, one replacement, then a clearing and an
    // addition from a single call, which count apart, and the final release.
    int changes = 0;
    QObject::connect(&selection, &CSpeciesSelection::Changed, [&] { ++changes; });
    auto names = [&selection] {
        std::string text;
        for (const SpeciesEntry* e : selection) text += e->species->GetName();
        return text;
    };

    // Selected again, a species keeps its place; the new ones come after, in the order given.
    m_doc->ChangeSelection({}, {all[3], all[0], all[1]});
    // A is selected already and is passed over, so three of the four species given are new. They
    // form one range starting at position 3.
    m_doc->ChangeSelection({}, {all[0], all[5], all[2], all[4]});
    EXPECT_EQ(names(), "DABFCE");
    // B, F and E leave: two ranges, the last first; the rest close up.
    m_doc->ChangeSelection({all[4], all[1], all[5], all[1]}, {});
    // B, F and E stood at positions 2, 3 and 5. Sending position 5 first keeps the numbers of the
    // lower range valid for a listener that removes rows as it hears of them. B is named twice and
    // leaves once.
    EXPECT_EQ(names(), "DAC");
    EXPECT_TRUE(selection.Contains(all[2]->identifier));
    EXPECT_EQ(selection.Find(all[5]->identifier), nullptr);
    m_doc->SelectOnly(*all[4]);
    EXPECT_EQ(names(), "E");
    // Whoever takes the last species out clears the selection.
    m_doc->ChangeSelection({all[4]}, {all[1]});
    EXPECT_EQ(names(), "B");
    m_doc->ReleaseSelection();
    m_doc->ReleaseSelection();  // nothing left: no news
    EXPECT_EQ(news,
              (std::vector<std::string>{"added 0 3", "added 3 3", "removed 5 E", "removed 2 BF",
                                        "replaced", "cleared", "added 0 1", "cleared"}));
    // Once per change, however many ranges it sent: the two-range removal is one.
    EXPECT_EQ(changes, 7);
}

TEST_F(Document, SavesEachRangeInEachFormat) {
    const std::string path = Write(
        "three.dat", ChemkinBlockNamed("A") + ChemkinBlockNamed("B") + ChemkinBlockNamed("C"));
    ASSERT_TRUE(OpenAndWait(path));

    // Nothing selected: a notice, no file, the document unchanged.
    SaveRequest selected{(m_dir / "files" / "sel.dat").string(), SaveRequest::TYPE_TEXT,
                         SaveRequest::RANGE_SELECTED};
    EXPECT_FALSE(m_doc->SaveDatabase(selected, {}));
    EXPECT_EQ(m_prompter.messages.back(), "Save information: No selected species found!");
    EXPECT_FALSE(fs::exists(selected.path));

    // Chemkin input: written; the document keeps its database.
    SaveRequest chemkin{(m_dir / "files" / "all.inp").string(), SaveRequest::TYPE_CHEMKIN,
                        SaveRequest::RANGE_ALL};
    EXPECT_TRUE(m_doc->SaveDatabase(chemkin, {}));
    EXPECT_TRUE(fs::exists(chemkin.path));
    // Chemkin input is an export: the document stays on its own file. THERMO text and binary
    // images, further down, make it move to the file written.
    EXPECT_EQ(m_doc->GetPath(), path);

    // Filtered rows as a binary image: the document reopens the file written.
    m_prompter.saveRequest = {(m_dir / "files" / "rows.bin").string(), SaveRequest::TYPE_BINARY,
                              SaveRequest::RANGE_FILTERED};
    // The list gives the filtered rows, here C and A. The target comes from the prompter's
    // prepared request, not from the call.
    EXPECT_TRUE(m_doc->OnSaveDatabase({2, 0}));
    // The document reads the new file through an ordinary asynchronous load, which has to end
    // before its contents can be checked.
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(m_doc->GetPath(), m_prompter.saveRequest.path);
    EXPECT_FALSE(m_doc->IsLoadedAsText());
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 2);

    // The selection as THERMO text.
    m_doc->SelectSpecies(m_doc->GetDatabase().GetEntry(1));
    selected.path = (m_dir / "files" / "one.dat").string();
    EXPECT_TRUE(m_doc->SaveDatabase(selected, {}));
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 1);
    // The reopened image holds A and C in name order, so the selected entry 1 is C.
    EXPECT_EQ(m_doc->GetDatabase().GetEntry(0).species->GetName(), "C");

    // A save that cannot be written says so and keeps the document as it is.
    SaveRequest nowhere{(m_dir / "no" / "such" / "x.dat").string(), SaveRequest::TYPE_TEXT,
                        SaveRequest::RANGE_ALL};
    EXPECT_FALSE(m_doc->SaveDatabase(nowhere, {}));
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 1);
    EXPECT_EQ(m_prompter.messages.back(),
              "Save database: Cannot save " + nowhere.path + ": No such file or directory.");
}

// A record the Cantera YAML writer cannot hold is told as a THERMO refusal is: named, counted,
// the others saved, and the save not taken for a success.
TEST_F(Document, YamlSaveTellsTheSpeciesItRefused) {
    ASSERT_TRUE(OpenAndWait(Write("one.dat", ChemkinBlockNamed("A"))));
    const SaveRequest yaml{(m_dir / "files" / "all.yaml").string(), SaveRequest::TYPE_YAML,
                           SaveRequest::RANGE_ALL};
    // A first save without the odd species shows that this path and format work, so the refusal
    // below is due to the pasted record alone.
    EXPECT_TRUE(m_doc->SaveDatabase(yaml, {}));
    EXPECT_TRUE(m_prompter.messages.empty()) << m_prompter.messages.front();

    CSpeciesDBEx clipboard;
    clipboard.Add(FakeSpecie("PLUG", {{"H", 1}}), "clipboard");
    ASSERT_TRUE(m_doc->PasteSpecies(clipboard));
    // False although the file was written: one species is missing from it, and the caller must not
    // take the save for complete.
    EXPECT_FALSE(m_doc->SaveDatabase(yaml, {}));
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_EQ(m_prompter.messages.back(),
              "Save database: Specie \"PLUG\" not written: its layout has no Cantera thermo "
              "model.\n1 specie was not written to Cantera YAML (each named above).\n"
              "CSpeciesDBEx: Save of a specie failed\nThe other species were saved in " +
                  yaml.path + ".");
    // Reading the file back shows that it is valid YAML with A alone. The document itself keeps
    // both species and does not switch to the file.
    CSpeciesDBEx back;
    std::string text;
    ASSERT_TRUE(MemoryInputStream::ReadFile(yaml.path, text));
    ASSERT_EQ(back.LoadFromYamlText(text, yaml.path, nullptr), 0);
    ASSERT_EQ(back.GetCount(), 1);
    EXPECT_EQ(back.GetEntry(0).species->GetName(), "A");
    EXPECT_EQ(m_doc->GetDatabase().GetCount(), 2);
}

TEST_F(Document, SaveAsProposesTheDocumentsFileAndAnnouncesTheNewOneAtOnce) {
    const std::string path = Write("two.dat", ChemkinBlockNamed("A") + ChemkinBlockNamed("B"));
    ASSERT_TRUE(OpenAndWait(path));
    // Counts the moves to another file over the whole test. There must be one, by the save as
    // binary image.
    QSignalSpy moved(m_doc.get(), &CMorvaneDoc::PathChanged);
    // A Chemkin input and a reload leave the document on its file.
    m_prompter.saveRequest = {(m_dir / "files" / "two.inp").string(), SaveRequest::TYPE_CHEMKIN,
                              SaveRequest::RANGE_ALL};
    EXPECT_TRUE(m_doc->OnSaveDatabase({}));
    EXPECT_EQ(m_prompter.proposedPath, path);
    EXPECT_EQ(m_prompter.proposedType, SaveRequest::TYPE_TEXT);
    ASSERT_TRUE(m_doc->OnReload());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(moved.count(), 0);
    // A binary image: the document stands for it from the start of its load.
    m_prompter.saveRequest = {(m_dir / "files" / "two.bin").string(), SaveRequest::TYPE_BINARY,
                              SaveRequest::RANGE_ALL};
    EXPECT_TRUE(m_doc->OnSaveDatabase({}));
    // Checked before waiting for the load: the path and the title already belong to the new file
    // while it is still being read.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(m_doc->GetPath(), m_prompter.saveRequest.path);
    EXPECT_EQ(m_doc->GetTitle(), "two.bin");
    ASSERT_TRUE(WaitLoaded());
    // The file as it was read, in the format it was read in: a binary image over itself.
    EXPECT_TRUE(m_doc->OnSaveDatabase({}));
    EXPECT_EQ(m_prompter.proposedPath, m_prompter.saveRequest.path);
    EXPECT_EQ(m_prompter.proposedType, SaveRequest::TYPE_BINARY);
    ASSERT_TRUE(WaitLoaded());
    // Saving over the document's own file reloads it but does not move it, so the count stays at
    // one.
    EXPECT_EQ(moved.count(), 1);
    // A Cantera YAML file proposes YAML.
    m_prompter.saveRequest = {(m_dir / "files" / "two.yaml").string(), SaveRequest::TYPE_YAML,
                              SaveRequest::RANGE_ALL};
    EXPECT_TRUE(m_doc->OnSaveDatabase({}));
    // A YAML save does not move the document, so the file has to be opened by hand before the
    // proposed type can be checked.
    ASSERT_TRUE(m_doc->OnOpenDocument(m_prompter.saveRequest.path));
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(m_doc->GetLoadedFormat(), "Cantera YAML");
    // A dismissed dialog makes the save return false, but the prompter has already been given the
    // proposal and recorded it.
    m_prompter.saveAnswer = false;
    EXPECT_FALSE(m_doc->OnSaveDatabase({}));
    EXPECT_EQ(m_prompter.proposedType, SaveRequest::TYPE_YAML);
}

// The windows count the documents still loading from these two signals alone.
TEST_F(Document, ALoadSaysWhenItStartsAndWhenItEnds) {
    std::vector<std::string> news;
    // The loading state is read inside the handlers. It must be on when the start is announced and
    // off when the end is, or a window counting loads would see a state that contradicts the
    // signal.
    QObject::connect(m_doc.get(), &CMorvaneDoc::LoadStarted, [&] {
        news.push_back(m_doc->IsLoading() ? "started, loading" : "started, not loading");
    });
    QObject::connect(m_doc.get(), &CMorvaneDoc::LoadFinished, [&] {
        news.push_back(m_doc->IsLoading() ? "finished, loading" : "finished");
    });
    EXPECT_FALSE(m_doc->OnOpenDocument((m_dir / "files" / "missing.dat").string()));
    // A missing file sends neither signal, so a count kept from them stays balanced.
    EXPECT_TRUE(news.empty());
    ASSERT_TRUE(OpenAndWait(Write("a.dat", ChemkinBlockNamed("CH4") + "END\n")));
    ASSERT_TRUE(m_doc->OnReload());
    ASSERT_TRUE(WaitLoaded());
    EXPECT_EQ(news, (std::vector<std::string>{"started, loading", "finished", "started, loading",
                                              "finished"}));
}

TEST_F(Document, ReloadSaveAndEditWaitForARunningLoad) {
    // While the question is up the load runs on: the document refuses what would change it.
    struct CheckingPrompter : FakePrompter {
        std::function<void()> whileAsked;
        // Runs the checks in the middle of the load, at the moment when the document waits for the
        // answer.
        LoadErrorAnswer AskLoadError(const std::string& text) override {
            whileAsked();
            return FakePrompter::AskLoadError(text);
        }
    } prompter;
    // A document of its own, because the fixture's one is tied to the plain prompter. It is
    // declared after the prompter and so is destroyed before it.
    CMorvaneDoc doc(prompter);
    const std::string path = Write("bad.dat", "garbage\n");
    CSpeciesDBEx clipboard;
    std::istringstream block(ChemkinBlockNamed("A"));
    ASSERT_EQ(clipboard.LoadFromTextStream(block, "clip", nullptr), 0);
    bool asked = false;
    prompter.whileAsked = [&] {
        asked = true;
        EXPECT_TRUE(doc.IsLoading());
        EXPECT_FALSE(doc.IsLoaded());
        EXPECT_FALSE(doc.OnReload());
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_FALSE(
            doc.SaveDatabase({path + ".x", SaveRequest::TYPE_TEXT, SaveRequest::RANGE_ALL}, {}));
        EXPECT_FALSE(doc.PasteSpecies(clipboard));
        EXPECT_FALSE(doc.DeleteSpecies({}));
    };
    QSignalSpy finished(&doc, &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_TRUE(finished.wait(10000));
    // The checks sit in a callback, so without this line the test would also pass if the question
    // never came up.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(doc.IsLoaded());
    EXPECT_FALSE(doc.IsLoading());
    EXPECT_FALSE(fs::exists(path + ".x"));
}

TEST_F(Document, GoingAwayWhileTheLoadAsksEndsTheLoadWithoutWaitingForAnAnswer) {
    // The question stays up, as a modal box does, until it is answered or cancelled.
    struct ModalPrompter : FakePrompter {
        QEventLoop* box = nullptr;
        std::function<void()> whileAsked;
        int cancelled = 0;
        // Records the question, then runs an inner event loop as a modal dialog does. The zero
        // timer fires once that loop is running, so the cancel arrives while this call is still on
        // the stack.
        LoadErrorAnswer AskLoadError(const std::string& text) override {
            FakePrompter::AskLoadError(text);
            QEventLoop loop;
            box = &loop;
            QTimer::singleShot(0, whileAsked);
            // Only the load's cancel should end the box; the time-out turns a hang into a failure.
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            box = nullptr;
            return ANSWER_RETRY;  // what a person would click later: it must be ignored
        }
        void CancelQuestion() override {
            // Called by the document when it gives up the load. Ending the inner loop lets the
            // waiting call above return; with no box open there is nothing to end.
            ++cancelled;
            if (box) box->quit();
        }
    };
    // Two ways out of the question: cancelling the load of a living document, and destroying the
    // document in the middle of its own question.
    for (const bool destroy : {false, true}) {
        ModalPrompter prompter;
        auto doc = std::make_unique<CMorvaneDoc>(prompter);
        const std::string path = Write("bad.dat", ChemkinBlockNamed("A") + "garbage\n");
        QSignalSpy finished(doc.get(), &CMorvaneDoc::LoadFinished);
        prompter.whileAsked = [&] {
            // The window closes (or the program quits) with the question up.
            if (destroy)
                doc.reset();
            else
                doc->CancelLoad();
        };
        ASSERT_TRUE(doc->OnOpenDocument(path));
        if (destroy) {
            // The spy is of no use here, since the document it watches goes away. The wait is for
            // the pointer to become empty.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !doc; }, 10000));
        } else {
            ASSERT_TRUE(finished.wait(10000));
            EXPECT_TRUE(doc->IsLoaded());
            // Abort, not the late Retry: nothing loaded, no smart load, no side files.
            EXPECT_EQ(doc->GetDatabase().GetCount(), 0);
            EXPECT_TRUE(doc->GetColourFilePath().empty());
            // The log starts with the opening line of the one load. Searching from position 1
            // would find a second opening, which the late Retry would have caused.
            EXPECT_EQ(doc->GetLogText().find("Opening file", 1), std::string::npos);
        }
        EXPECT_EQ(prompter.cancelled, 1);
        EXPECT_EQ(prompter.loadErrors.size(), 1u);
        EXPECT_FALSE(fs::exists(m_dir / "data" / "bad.thdb"));
    }
}

TEST_F(Document, FirstNewDocumentIsRefused) {
    // The answer depends on earlier calls in the same process, not on a document: the first is
    // refused and the next accepted. No test that runs before this one may make that call.
    EXPECT_FALSE(CMorvaneDoc::OnNewDocument());
    EXPECT_TRUE(CMorvaneDoc::OnNewDocument());
}

TEST_F(Document, MissingFileIsNotOpened) {
    // A missing file is refused by the call itself, before a load begins. No hint is sent, not
    // even the one for cleared contents, so views keep what they show.
    EXPECT_FALSE(m_doc->OnOpenDocument((m_dir / "missing.dat").string()));
    ASSERT_EQ(m_prompter.messages.size(), 1u);
    EXPECT_NE(m_prompter.messages[0].find("No such file"), std::string::npos);
    EXPECT_TRUE(m_hints.empty());
}
