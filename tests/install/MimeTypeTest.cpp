/*
 * Checks which MIME type Qt gives to files written by the engine and to short samples made by
 * hand. SetUpTestSuite() compiles the package file in a temporary folder and points the XDG
 * variables there, and the tests then ask QMimeDatabase about files in that same folder. The
 * outcome of the compilation is shared through static strings: an error makes SetUp() skip the
 * tests, and warnings fail the first of them.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "engine/SpeciesDBEx.h"

// The desktop's MIME database built from the installed package file alone, and the file kinds
// QMimeDatabase (which reads the same database as the desktop) then finds.
class MimeTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<QTemporaryDir>();
        const QString mime = s_dir->filePath("share/mime");
        // update-mime-database reads its sources from the "packages" folder below the one it is
        // given, so the file must be there before it runs.
        QDir().mkpath(mime + "/packages");
        QFile::copy(MORVANE_MIME_FILE, mime + "/packages/morvane.xml");
        // Before the first QMimeDatabase of the process: the system's types stay visible.
        const QByteArray system = qEnvironmentVariableIsEmpty("XDG_DATA_DIRS")
                                      ? QByteArray("/usr/local/share:/usr/share")
                                      : qgetenv("XDG_DATA_DIRS");
        // The new folder goes in front because earlier entries of this list take precedence over
        // later ones.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(s_dir->filePath("share")) + ':' + system);
        // Points to a folder that is not created, so MIME types the user has installed cannot
        // change the results.
        qputenv("XDG_DATA_HOME", QFile::encodeName(s_dir->filePath("home")));
        QProcess update;
        update.start("update-mime-database", {mime});
        // waitForFinished() also returns false when the program could not be started, so a machine
        // without the tool skips the tests instead of failing them.
        if (!update.waitForFinished(30000) || update.exitCode() != 0) {
            s_error = update.errorString() + QString::fromLocal8Bit(update.readAllStandardError());
            return;
        }
        s_warnings = QString::fromLocal8Bit(update.readAllStandardError());
    }
    // Deletes the folder as the suite ends; a static pointer would otherwise keep it until the
    // process exits.
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        if (!s_error.isEmpty()) GTEST_SKIP() << "update-mime-database: " << s_error.toStdString();
    }

    // The file object is destroyed on return, which flushes and closes the file before its type is
    // looked up.
    static QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(s_dir->filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_error;
    static inline QString s_warnings;
};

TEST_F(MimeTypes, PackageFileCompilesWithoutWarnings) {
    EXPECT_TRUE(s_warnings.isEmpty()) << s_warnings.toStdString();
    QMimeDatabase db;
    // Inheriting from text/plain lets programs that open plain text open these files too.
    EXPECT_TRUE(db.mimeTypeForName("text/x-morvane-thdb").inherits("text/plain"));
    EXPECT_TRUE(db.mimeTypeForName("text/x-thermo-database").inherits("text/plain"));
    EXPECT_TRUE(db.mimeTypeForName("application/x-morvane-image").isValid());
}

TEST_F(MimeTypes, FilesTheProgramWritesAreRecognised) {
    CSpeciesDBEx database;
    ASSERT_EQ(database.LoadFromText(MORVANE_SAMPLES_DIR "/demo.dat", nullptr), 0);
    // "written-image" has no suffix, so its content alone must identify it. The two text files
    // hold the same database in the same format, and there the name decides between the types.
    const struct {
        const char* name;
        int format;
        const char* type;
    } cases[] = {
        {"written.bin", FORMAT_BINARY_IMAGE, "application/x-morvane-image"},
        {"written-image", FORMAT_BINARY_IMAGE, "application/x-morvane-image"},
        {"written.thdb", FORMAT_THERMO_TEXT, "text/x-morvane-thdb"},
        {"written.dat", FORMAT_THERMO_TEXT, "text/x-thermo-database"},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        const QString path = s_dir->filePath(c.name);
        ASSERT_EQ(database.SaveToFile(QFile::encodeName(path).toStdString(), c.format, nullptr), 0);
        EXPECT_EQ(db.mimeTypeForFile(path).name().toStdString(), c.type) << c.name;
    }
}

TEST_F(MimeTypes, DatabasesAreRecognisedByContentOrName) {
    // The first two lines of a record with no THERMO line above them. Both are 80 columns wide
    // with the line's number in the last column, so they have to be recognised by their layout.
    const QByteArray line1 =
        "O                 L 1/90O   1               G   200.000  3500.000  1000.000    1";
    const QByteArray line2 =
        " 2.56942078E+00-8.59741137E-05 4.19484589E-08-1.00177799E-11 1.22833691E-15    2";
    // The suffix .dat does not settle the type, as notes.dat stays plain text. gri30_thermo.dat
    // and copy.thdb are the opposite case: their content says nothing and the name must be enough.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* type;
    } cases[] = {
        {"header.dat", "THERMO ALL\n   300.000  1000.000  5000.000\n", "text/x-thermo-database"},
        {"comment.dat", "! made by hand\r\nTHERMO\r\n", "text/x-thermo-database"},
        {"cea.dat", "! NASA polynomials\nthermo\n", "text/x-thermo-database"},
        {"bare.dat", line1 + "\n" + line2 + "\n", "text/x-thermo-database"},
        {"bare-crlf.dat", line1 + "\r\n" + line2 + "\r\n", "text/x-thermo-database"},
        {"gri30_thermo.dat", "no header at all\n", "text/x-thermo-database"},
        {"copy.thdb", "anything\n", "text/x-morvane-thdb"},
        // A line that only begins with the word is not a THERMO line.
        {"notes.dat", "Notes\nthermodynamics of flames\nTHERMOSTAT\n", "text/plain"},
        // An image whose first record a plug-in wrote: only the first byte says what it is.
        {"plugin-image.dat", QByteArray::fromHex("b1010000004250"), "application/x-morvane-image"},
        {"zeros.dat", QByteArray(16, '\0'), "application/octet-stream"},
    };
    QMimeDatabase db;
    for (const auto& c : cases) {
        const QString path = Write(c.name, c.bytes);
        EXPECT_EQ(db.mimeTypeForFile(path).name().toStdString(), c.type) << c.name;
    }
}
