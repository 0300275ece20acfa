/*
 * Copies small test libraries into a scratch folder, lets PluginManager scan it and checks what
 * was loaded, what was skipped and why. The loaded classes are then exercised through the species
 * factory with short texts whose first word selects a test plug-in. Species made by a plug-in must
 * be destroyed before the manager releases its library. Several tests read loaded plug-ins by
 * index and so depend on the order in which the scan visits names.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>

#include "PluginFixture.h"
#include "engine/SpecieFactory.h"
#include "engine/SpeciesDBEx.h"
#include "species/GenericFactory.h"

namespace {

// Sets the process-wide log level for one test and puts it back afterwards.
struct DebugLog {
    // The member initialiser runs before the constructor body, so it stores the level that was set
    // before LOG_DEBUG.
    int mode = CGenericFactory::LogMode;
    DebugLog() { CGenericFactory::LogMode = LOG_DEBUG; }
    ~DebugLog() { CGenericFactory::LogMode = mode; }
};

// Clears the error code first, so that one variable can serve several calls. The caller owns the
// species; the pointer is null when creation failed, and error then tells why.
std::unique_ptr<CSpecie> Create(const std::string& text, int& error, std::ostream* log = nullptr) {
    std::istringstream in(text);
    error = 0;
    return std::unique_ptr<CSpecie>(CreateSpecie(in, &error, log));
}

}  // namespace

TEST_F(PluginFolderTest, OnlyTheCompletePluginOfAFolderIsLoadedAndListed) {
    Write("readme.txt", "Plug-ins go here.\n");
    Put("plugin_no_exports", "empty.so");
    Put("plugin_partial", "partial.so");
    Put("plugin_a", "a.so");
    PluginManager plugins;
    // Skipped files do not make a scan incomplete: the result is true although three of the four
    // files are refused.
    EXPECT_TRUE(plugins.ScanFolder(m_dir.string()));

    // Fatal on failure, because the next line reads the first loaded plug-in.
    ASSERT_EQ(plugins.Messages(),
              std::vector<std::string>{"Plugin loaded: Test plug-in A. Source: a.so"});
    EXPECT_EQ(plugins.Loaded()[0].fileTypes, "Test A files (*.tsta)");
    EXPECT_EQ(Reason(plugins, m_dir / "readme.txt"), "not a library (no ELF header)");
    EXPECT_EQ(Reason(plugins, m_dir / "empty.so"), "no export \"plgEstimate\"");
    EXPECT_EQ(Reason(plugins, m_dir / "partial.so"), "no export \"plgLoad\"");
    int error = 0;
    auto specie = Create("PLGA methane\n", error);
    ASSERT_NE(specie, nullptr) << error;
    EXPECT_EQ(specie->GetName(), "methane");
    EXPECT_DOUBLE_EQ(specie->GetCpR(1000), 3.5);

    // Released, the class is gone from the engine with its library.
    specie.reset();
    // The species had to be destroyed first: its virtual functions, the destructor among them, are
    // code of the library that is released here.
    plugins.Release();
    EXPECT_EQ(Create("PLGA methane\n", error), nullptr);
    // 1000 is the code expected when no class claims the text.
    EXPECT_EQ(error, 1000);
}

TEST_F(PluginFolderTest, SubfoldersAreWalkedAndDotNamesSkipped) {
    Put("plugin_a", "sub/deeper/a.so");
    // Plug-in B is used for the dot names because it has a description of its own. Another copy of
    // A could be refused as a duplicate, which would hide whether the name was skipped.
    Put("plugin_b", ".b.so");
    Put("plugin_b", ".hidden/b.so");
    PluginManager plugins;
    plugins.ScanFolder(m_dir.string());
    EXPECT_EQ(plugins.Messages(),
              std::vector<std::string>{"Plugin loaded: Test plug-in A. Source: sub/deeper/a.so"});
    // Dot names are never offered, so they are not listed as skipped either.
    EXPECT_TRUE(plugins.Skipped().empty());
}

TEST_F(PluginFolderTest, TwoPluginsAtTheSameTopWeightAreAmbiguous) {
    Put("plugin_a", "1/a.so");
    Put("plugin_b", "2/b.so");
    PluginManager plugins;
    plugins.ScanFolder(m_dir.string());
    // The numbered folders fix the order: A from folder 1 has index 0 and B from folder 2 has
    // index 1.
    ASSERT_EQ(plugins.Loaded().size(), 2u);
    // B's file type is no plain extension: B loads, without a type for the Open dialog.
    EXPECT_EQ(plugins.Loaded()[1].fileTypes, "");
    DebugLog debug;
    std::ostringstream log;
    int error = 0;
    // Both plug-ins claim TIE with equal weight. The factory takes neither: it returns null with
    // code 1002 and names both in the log.
    EXPECT_EQ(Create("TIE x\n", error, &log), nullptr);
    EXPECT_EQ(error, 1002);
    EXPECT_NE(log.str().find("CGenericFactory: Ambiguity detected. The following classes have "
                             "returned equal weights: Test plug-in A; Test plug-in B; \n"),
              std::string::npos)
        << log.str();
    // Each still builds what only it claims.
    EXPECT_NE(Create("PLGB y\n", error), nullptr);
}

TEST_F(PluginFolderTest, PluginClassesComeBeforeTheBuiltInOnes) {
    // The built-in classes are registered first on purpose. Plain registration order would put the
    // plug-in last, so the trace shows that it is placed ahead of them.
    RegisterSpecieClasses();  // the built-in classes are in already
    Put("plugin_a", "a.so");
    PluginManager plugins;
    plugins.ScanFolder(m_dir.string());
    DebugLog debug;
    std::ostringstream log;
    std::istringstream in(std::string(1, '\x7F'));
    EXPECT_EQ(LoadSpecie(in, &log), nullptr);
    const std::string trace = log.str();
    const auto plugin = trace.find("Loading object \"Test plug-in A\"");
    ASSERT_NE(plugin, std::string::npos) << trace;
    // Positions in the trace stand for the order in which the classes were tried.
    EXPECT_LT(plugin, trace.find("Loading object \"Thermo block detector\""));
}

TEST_F(PluginFolderTest, FailuresInsideAPluginBecomeTheUserFunctionCode) {
    Put("plugin_throwing", "t.so");
    Put("plugin_id_throws", "i.so");
    PluginManager plugins;
    plugins.ScanFolder(m_dir.string());
    // A plug-in whose plgID throws is refused during the scan, while one that throws later, in
    // create or estimate, is loaded and fails on use.
    ASSERT_EQ(plugins.Loaded().size(), 1u);
    EXPECT_EQ(Reason(plugins, m_dir / "i.so"), "\"plgID\" threw an exception");

    struct Case {
        const char* text;
        const char* what;
    };
    // PLGT fails while the object is created and ESTT while the text is weighed; both must end in
    // the same code, 1006, and a log line naming the plug-in.
    for (const Case& c : {Case{"PLGT x\n", "create"}, Case{"ESTT x\n", "estimate"}}) {
        std::ostringstream log;
        int error = 0;
        EXPECT_EQ(Create(c.text, error, &log), nullptr) << c.what;
        EXPECT_EQ(error, 1006) << c.what;
        EXPECT_NE(log.str().find("Test plug-in T CGenericFactory: User function exception"),
                  std::string::npos)
            << c.what << ": " << log.str();
    }
    // LoadSpecie takes no error variable, so on the binary path the exception can be seen in the
    // log only.
    std::istringstream binary(std::string(1, '\xEE'));
    std::ostringstream log;
    EXPECT_EQ(LoadSpecie(binary, &log), nullptr);
    EXPECT_NE(log.str().find("User function exception"), std::string::npos);
}

TEST_F(PluginFolderTest, ALibraryThatThrowsCrashesOrHangsWhileLoadingIsPassedOver) {
    Put("plugin_load_throws", "1.so");
    Put("plugin_load_crashes", "2.so");
    Put("plugin_load_hangs", "3.so");
    // The complete plug-in has the last name, so it shows that three failed libraries do not end
    // the scan.
    Put("plugin_a", "4.so");
    PluginManager plugins;
    // Must be set before the scan. It bounds the wait for the hanging library, and the same 300
    // appears in the reason checked below.
    plugins.SetLoadTimeout(300);
    plugins.ScanFolder(m_dir.string());
    EXPECT_EQ(plugins.Messages(),
              std::vector<std::string>{"Plugin loaded: Test plug-in A. Source: 4.so"});
    EXPECT_EQ(Reason(plugins, m_dir / "1.so"), "crashed while loading (Aborted)");
    // The crash has to be contained by the manager: a segmentation fault in the test process
    // itself would end the run before a reason could be read.
    EXPECT_EQ(Reason(plugins, m_dir / "2.so"), "crashed while loading (Segmentation fault)");
    EXPECT_EQ(Reason(plugins, m_dir / "3.so"), "did not finish loading within 300 ms");
}

TEST_F(PluginFolderTest, BadEntriesEndTheScanWithoutHangingAndLoadWhatIsComplete) {
    Put("plugin_a", "good/a.so");
    Write("notes.txt", "text\n");
    fs::create_symlink(m_dir / "missing.so", m_dir / "dangling.so");
    fs::create_directories(m_dir / "loop");
    // Two links that lead back into their own tree: a walk that followed them without a check
    // would not end.
    fs::create_directory_symlink(m_dir, m_dir / "loop" / "back");
    fs::create_directory_symlink(m_dir / "loop", m_dir / "loop" / "self");
    // Opening a pipe for reading normally blocks until a writer appears, so the file type must be
    // checked before the header is read.
    ASSERT_EQ(::mkfifo((m_dir / "pipe.so").c_str(), 0644), 0);
    fs::create_directories(m_dir / "locked");
    Put("plugin_b", "locked/b.so");
    // Comes after Put, which could not create the file in a folder without permissions.
    fs::permissions(m_dir / "locked", fs::perms::none);

    PluginManager plugins;
    const bool complete = plugins.ScanFolder(m_dir.string());
    std::vector<std::string> sources;
    for (const LoadedPlugin& plugin : plugins.Loaded()) sources.push_back(plugin.message);
    // Only root reads a folder without permissions; then its plug-in loads as well.
    const bool root = ::geteuid() == 0;
    EXPECT_EQ(complete, root);
    ASSERT_EQ(sources.size(), root ? 2u : 1u);
    EXPECT_EQ(sources[0], "Plugin loaded: Test plug-in A. Source: good/a.so");
    EXPECT_EQ(Reason(plugins, m_dir / "dangling.so"), "No such file or directory");
    EXPECT_EQ(Reason(plugins, m_dir / "pipe.so"), "not a regular file");
    // Folders are listed with a trailing slash, and lexically_normal keeps it, so the path given
    // here needs one as well.
    EXPECT_NE(Reason(plugins, m_dir / "loop/back/"), "");
    if (!root) {
        EXPECT_EQ(Reason(plugins, m_dir / "locked/"), "Permission denied");
    }
}

TEST_F(PluginFolderTest, OneCopyOfAPluginLoadsFromSeveralFolders) {
    Put("plugin_a", "user/a.so");
    Put("plugin_a", "system/a-copy.so");
    fs::create_directory_symlink(m_dir / "user", m_dir / "user-again");
    PluginManager plugins;
    // The order of the folders decides which copy is used: "user" comes first, so its a.so is
    // loaded and the one in "system" is refused. "user-again" leads to the same file and adds
    // nothing.
    plugins.ScanFolders({(m_dir / "user").string(), (m_dir / "user-again").string(),
                         (m_dir / "system").string(), (m_dir / "absent").string()});
    EXPECT_EQ(plugins.Messages(),
              std::vector<std::string>{"Plugin loaded: Test plug-in A. Source: a.so"});
    EXPECT_EQ(Reason(plugins, m_dir / "system/a-copy.so"),
              "a plug-in described as \"Test plug-in A\" is loaded already from " +
                  (m_dir / "user/a.so").string());
    // A folder that does not exist is noted in the report and does not stop the others.
    EXPECT_NE(
        plugins.Report().find("Plug-in folder: " + (m_dir / "absent").string() + " (absent)\n"),
        std::string::npos)
        << plugins.Report();
}
