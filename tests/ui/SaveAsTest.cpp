// Save as through the real main window: where its dialog starts, the extension of the chosen file
// type, and window titles that follow the document to the file it was saved as.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "ChartLibrary.h"
#include "FixtureFrameTest.h"
#include "curvex/IGrapher.h"
#include "plots/CurvexLibrary.h"
#include "plots/EntropyView.h"
#include "ui/CompareBasesDlg.h"
#include "ui/QtUserDialogs.h"
#include "ui/UiPrompter.h"

namespace {

const char kText[] = "Text files (*.dat *.txt *.thdb)";
const char kBinary[] = "Binary files (*.bin)";
const char kChemkin[] = "Chemkin input files (*.inp)";

// The first byte of a binary image, as the loader recognises it.
bool IsBinaryImage(const QString& path) {
    CSpeciesDBEx database;
    return database.LoadFromImage(path.toStdString(), nullptr) == 0 && database.GetCount() > 0;
}

// Runs @p act on the modal window that opens next, once it is there.
void OnNextModal(std::function<void(QWidget&)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* modal = nullptr;
        if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()); }, 5000))
            return;
        act(*modal);
    });
}

class SaveAs : public FixtureFrameTest {
protected:
    QStringList Titles() { return WindowTitles(*m_frame); }
    CMorvaneDoc& Document() { return m_child->Document(); }
    // Save as with the dialog's answer: a name in the test folder and a file type.
    void SaveAsName(const QString& name, const QString& filter) {
        m_dialogs.savePath = m_folder.filePath(name);
        m_dialogs.saveFilter = filter;
        m_frame->Action("saveAs").trigger();
    }
    void WaitLoaded() {
        if (Document().IsLoading()) {
            QSignalSpy loaded(&Document(), &CMorvaneDoc::LoadFinished);
            ASSERT_TRUE(loaded.wait(10000));
        }
        ASSERT_EQ(List().Model().rowCount(), kSpecies);
    }
    QTemporaryDir m_folder;
};

TEST_F(SaveAs, EveryWindowOfTheDocumentTakesTheNewFilesNameAtOnce) {
    m_frame->Action("newWindow").trigger();
    ASSERT_EQ(Titles(), QStringList({"viewer.dat:1", "viewer.dat:2"}));
    EXPECT_EQ(m_frame->windowTitle(), "Morvane - [viewer.dat:2]");
    SaveAsName("renamed.dat", kText);
    // While the saved file loads, the document already stands for it, and so do the titles.
    EXPECT_EQ(Document().GetPath(), m_folder.filePath("renamed.dat").toStdString());
    EXPECT_EQ(Titles(), QStringList({"renamed.dat:1", "renamed.dat:2"}));
    EXPECT_EQ(m_frame->windowTitle(), "Morvane - [renamed.dat:2]");
    WaitLoaded();
    EXPECT_EQ(Titles(), QStringList({"renamed.dat:1", "renamed.dat:2"}));
    // One window left: the plain name.
    m_frame->Action("close").trigger();
    QApplication::processEvents();
    EXPECT_EQ(Titles(), QStringList({"renamed.dat"}));

    // A save that keeps the document on its file (Chemkin input) renames nothing.
    SaveAsName("skeleton", kChemkin);
    EXPECT_TRUE(QFile::exists(m_folder.filePath("skeleton.inp")));
    EXPECT_EQ(Document().GetTitle(), "renamed.dat");
    EXPECT_EQ(Titles(), QStringList({"renamed.dat"}));
}

TEST_F(SaveAs, StartsAtTheDocumentsFileAndGivesANameTheChosenTypesExtension) {
    SaveAsName("saved_bin", kBinary);
    // The dialog started at the document's own file, as text.
    EXPECT_EQ(m_dialogs.saveTitle, "Save database");
    EXPECT_EQ(m_dialogs.proposedPath, FixturePath());
    EXPECT_EQ(m_dialogs.offeredFilters, UiPrompter::DatabaseFilters());
    EXPECT_EQ(m_dialogs.offeredFilter, kText);
    const QString bin = m_folder.filePath("saved_bin.bin");
    EXPECT_FALSE(QFile::exists(m_folder.filePath("saved_bin")));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("saved_bin.dat")));
    EXPECT_TRUE(IsBinaryImage(bin));
    EXPECT_EQ(Document().GetPath(), bin.toStdString());
    WaitLoaded();
    EXPECT_FALSE(Document().IsLoadedAsText());

    // The next Save as starts at the binary file, with its type; a name typed with an
    // extension that names no type keeps it, and the type chosen says what is written.
    SaveAsName("kept.img", kBinary);
    EXPECT_EQ(m_dialogs.proposedPath, bin);
    EXPECT_EQ(m_dialogs.offeredFilter, kBinary);
    EXPECT_TRUE(IsBinaryImage(m_folder.filePath("kept.img")));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("kept.img.bin")));
    WaitLoaded();

    // A folder with a dot in its name, and a name ending in a dot.
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("a.b"));
    SaveAsName("a.b/c", kText);
    EXPECT_TRUE(QFile::exists(m_folder.filePath("a.b/c.dat")));
    WaitLoaded();
    EXPECT_EQ(Titles(), QStringList({"c.dat"}));
    SaveAsName("dotted.", kBinary);
    EXPECT_TRUE(IsBinaryImage(m_folder.filePath("dotted.bin")));
    WaitLoaded();
}

// A thermo file named .inp (NASA's thermo.inp) read as text: Save as proposes thermo text, never
// the names-only Chemkin input file its extension would name; an extension typed decides the type;
// a save that would destroy species data asks first.
class SaveAsOfInp : public SaveAs {
protected:
    void BeforeFrame() override {
        m_source = m_folder.filePath("thermo.inp");
        ASSERT_TRUE(QFile::copy(FixturePath(), m_source));
        m_path = m_source;
    }
    QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString LastShown() { return m_dialogs.shown.isEmpty() ? QString() : m_dialogs.shown.last(); }
    QString m_source;
};

TEST_F(SaveAsOfInp, ProposesThermoTextAndTheTypedExtensionDecides) {
    m_dialogs.savePath.clear();  // cancelled: only what was proposed
    m_frame->Action("saveAs").trigger();
    EXPECT_EQ(m_dialogs.proposedPath, m_folder.filePath("thermo.dat"));
    EXPECT_EQ(m_dialogs.offeredFilter, kText);

    // Taken as proposed: thermo text beside the source, which stays as it was.
    const QByteArray source = Bytes(m_source);
    SaveAsName("thermo.dat", kText);
    WaitLoaded();
    EXPECT_TRUE(Bytes(m_folder.filePath("thermo.dat")).contains("THERMO"));
    EXPECT_EQ(Bytes(m_source), source);

    // "x.yaml" typed while the names-only type is shown: YAML, not names.
    SaveAsName("x.yaml", kChemkin);
    EXPECT_TRUE(Bytes(m_folder.filePath("x.yaml")).startsWith("phases:\n- name: gas\n"));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("x.inp")));
    // And "x.bin" typed under the text type: a binary image.
    SaveAsName("x.bin", kText);
    WaitLoaded();
    EXPECT_TRUE(IsBinaryImage(m_folder.filePath("x.bin")));
    EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join('\n').toStdString();
}

TEST_F(SaveAsOfInp, ASaveThatDestroysSpeciesDataAsksItsOwnQuestion) {
    const QByteArray source = Bytes(m_source);
    // Names only over the database itself: said plainly, and No keeps the file.
    m_dialogs.questionAnswer = false;
    SaveAsName("thermo.inp", kChemkin);
    EXPECT_TRUE(LastShown().startsWith("Save database: " + m_source +
                                       " holds data that a "
                                       "Chemkin input file does not keep"))
        << LastShown().toStdString();
    EXPECT_TRUE(LastShown().contains("12 species are not written")) << LastShown().toStdString();
    EXPECT_EQ(Bytes(m_source), source);

    // The selected species only, over the file they were read from.
    SaveAsName("thermo.dat", kText);  // a new file: nothing to ask
    WaitLoaded();
    const int asked = static_cast<int>(m_dialogs.shown.size());
    Select("CO");
    m_dialogs.saveRange = 1;
    SaveAsName("thermo.dat", kText);
    ASSERT_EQ(m_dialogs.shown.size(), asked + 1);
    EXPECT_TRUE(LastShown().contains("thermo.dat is the file this database was read from"));
    EXPECT_TRUE(LastShown().contains("Only 1 species of the 12 it holds are saved: the other 11"))
        << LastShown().toStdString();
    EXPECT_EQ(List().Model().rowCount(), kSpecies);

    // A names-only file of the program's own is replaced without a second question.
    m_dialogs.saveRange = 0;
    SaveAsName("names.inp", kChemkin);
    const int before = static_cast<int>(m_dialogs.shown.size());
    SaveAsName("names.inp", kChemkin);
    EXPECT_EQ(m_dialogs.shown.size(), before);
    EXPECT_TRUE(Bytes(m_folder.filePath("names.inp")).contains("SPECIES"));

    // Yes replaces it.
    m_dialogs.questionAnswer = true;
    SaveAsName("thermo.inp", kChemkin);
    EXPECT_TRUE(Bytes(m_source).contains("SPECIES"));
    EXPECT_FALSE(Bytes(m_source).contains("THERMO"));
}

// A file that cannot be written says why and where, and the document keeps what it shows.
TEST_F(SaveAs, AFailedSaveSaysTheSystemsReasonAndThePath) {
    const QString target = m_folder.filePath("no-such-folder/x.dat");
    SaveAsName("no-such-folder/x.dat", kText);
    ASSERT_EQ(m_dialogs.shown.size(), 1);
    EXPECT_EQ(m_dialogs.shown.first(),
              "Save database: Cannot save " + target + ": No such file or directory.");
    EXPECT_EQ(Document().GetPath(), FixturePath().toStdString());
    EXPECT_EQ(List().Model().rowCount(), kSpecies);
}

TEST_F(SaveAs, ComparisonSavesAsCompareBesideTheFirstDatabase) {
    ASSERT_TRUE(m_frame->OpenFile(MORVANE_SAMPLES_DIR "/demo.dat"));
    QSignalSpy loaded(&m_frame->ActiveChild()->Document(), &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(loaded.wait(10000));
    m_dialogs.savePath = m_folder.filePath("Compare");
    bool saved = false;
    OnNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<CCompareBasesDlg*>(&modal);
        if (dialog) {
            dialog->Compare();
            saved = dialog->SaveCompare();
        }
        modal.close();
    });
    m_frame->Action("compare").trigger();
    ASSERT_TRUE(saved);
    EXPECT_EQ(m_dialogs.saveTitle, "Save difference as database");
    // demo.dat comes first by title.
    EXPECT_EQ(m_dialogs.proposedPath, QDir(MORVANE_SAMPLES_DIR).filePath("Compare"));
    CSpeciesDBEx difference;
    EXPECT_EQ(difference.LoadFromText(m_folder.filePath("Compare.thdb").toStdString(), nullptr), 0);
    EXPECT_GT(difference.GetCount(), 0);
}

class OtherSaves : public SaveAs {
protected:
    void BeforeFrame() override { ASSERT_TRUE(LoadChartLibrary()); }
    void TearDown() override {
        SaveAs::TearDown();
        CCurvexLibrary::SetNotifier(nullptr);
    }
};

TEST_F(OtherSaves, NamesListAndPicturesStartInTheDocumentsFolder) {
    const QString folder = QFileInfo(FixturePath()).absolutePath();
    m_dialogs.savePath.clear();  // cancelled
    m_frame->Action("namesList").trigger();
    EXPECT_EQ(m_dialogs.saveTitle, "Names list");
    EXPECT_EQ(m_dialogs.proposedPath, folder);

    Select("AR");
    m_dialogs.savePath = m_folder.filePath("entropy");
    m_dialogs.saveFilter = "SVG drawing (*.svg)";
    m_child->EntropyPlot().SavePicture();
    EXPECT_EQ(m_dialogs.saveTitle, "Save picture as");
    EXPECT_EQ(m_dialogs.proposedPath, folder);
    EXPECT_TRUE(QFile::exists(m_folder.filePath("entropy.svg")));
    // An extension of another kind is kept; the chosen type says what is written.
    m_dialogs.saveFilter = "PDF document (*.pdf)";
    m_dialogs.savePath = m_folder.filePath("entropy.v2");
    m_child->EntropyPlot().SavePicture();
    QFile pdf(m_folder.filePath("entropy.v2"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(4) == "%PDF");
    EXPECT_TRUE(m_dialogs.shown.isEmpty()) << m_dialogs.shown.join('\n').toStdString();
}

// The viewer's own dialogs, offscreen: Qt's file dialog that a person fills in.
class RealSaveDialog : public ::testing::Test {
protected:
    void SetUp() override {
        AppSettings::Read();
        m_frame = std::make_unique<CMainFrame>(m_dialogs, m_clipboard);
        m_frame->resize(1000, 700);
        m_frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_frame.get()));
        ASSERT_TRUE(m_frame->OpenFile(MORVANE_TEST_DATA_DIR "/viewer.dat"));
        QSignalSpy loaded(&m_frame->ActiveChild()->Document(), &CMorvaneDoc::LoadFinished);
        ASSERT_TRUE(loaded.wait(10000));
    }
    void TearDown() override {
        if (m_frame) m_frame->close();
        m_frame.reset();
    }

    QtUserDialogs m_dialogs;
    CSpeciesDBEx m_clipboard;
    std::unique_ptr<CMainFrame> m_frame;
    QTemporaryDir m_folder;
};

TEST_F(RealSaveDialog, BinaryTypeAndANameWithoutExtensionWriteABinFile) {
    const QString target = m_folder.filePath("saved_bin.bin");
    // An older file of that name: the question about replacing it names the .bin file.
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    QString directory, proposedName, shownFilter, switchedName, question;
    OnNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        auto* edit = modal.findChild<QLineEdit*>("fileNameEdit");
        auto* types = modal.findChild<QComboBox*>("fileTypeCombo");
        if (!dialog || !edit || !types) {
            modal.close();
            return;
        }
        directory = dialog->directory().absolutePath();
        proposedName = edit->text();
        shownFilter = dialog->selectedNameFilter();
        // The person picks the binary type in the list, which gives the proposed name its
        // extension, goes to another folder and types a name without extension there.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        switchedName = edit->text();
        dialog->setDirectory(m_folder.path());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "saved_bin");
        OnNextModal([&](QWidget& box) {
            if (auto* message = qobject_cast<QMessageBox*>(&box)) {
                question = message->text();
                message->button(QMessageBox::Yes)->click();
            } else {
                box.close();
            }
        });
        // The completion list offers the older file's name; the person does not take it.
        if (QCompleter* completer = edit->completer()) completer->popup()->hide();
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();  // no hang when the name was refused
    });
    m_frame->Action("saveAs").trigger();
    CMorvaneDoc& document = m_frame->ActiveChild()->Document();
    EXPECT_EQ(directory, QFileInfo(MORVANE_TEST_DATA_DIR "/viewer.dat").absolutePath());
    EXPECT_EQ(proposedName, "viewer.dat");
    EXPECT_EQ(shownFilter, kText);
    EXPECT_EQ(switchedName, "viewer.bin");
    EXPECT_TRUE(question.contains("saved_bin.bin")) << question.toStdString();
    EXPECT_EQ(document.GetPath(), target.toStdString());
    EXPECT_FALSE(QFile::exists(m_folder.filePath("saved_bin")));
    EXPECT_FALSE(QFile::exists(m_folder.filePath("saved_bin.dat")));
    if (document.IsLoading()) {
        QSignalSpy loaded(&document, &CMorvaneDoc::LoadFinished);
        ASSERT_TRUE(loaded.wait(10000));
    }
    EXPECT_TRUE(IsBinaryImage(target));
    EXPECT_EQ(WindowTitles(*m_frame), QStringList({"saved_bin.bin"}));
    EXPECT_EQ(document.GetDatabase().GetCount(), 12);
}

// NASA's thermo.inp as a person saves it with Qt's own dialog: proposed as thermo text, and taken
// as proposed it writes thermo.dat and leaves thermo.inp alone.
TEST_F(RealSaveDialog, AThermoFileNamedInpIsProposedAsThermoText) {
    const QString source = m_folder.filePath("thermo.inp");
    ASSERT_TRUE(QFile::copy(MORVANE_TEST_DATA_DIR "/viewer.dat", source));
    ASSERT_TRUE(m_frame->OpenFile(source));
    CMorvaneDoc& document = m_frame->ActiveChild()->Document();
    QSignalSpy loaded(&document, &CMorvaneDoc::LoadFinished);
    ASSERT_TRUE(loaded.wait(10000));
    QString proposedName, shownFilter;
    OnNextModal([&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        auto* edit = modal.findChild<QLineEdit*>("fileNameEdit");
        if (!dialog || !edit) {
            modal.close();
            return;
        }
        proposedName = edit->text();
        shownFilter = dialog->selectedNameFilter();
        edit->setFocus();
        if (QCompleter* completer = edit->completer()) completer->popup()->hide();
        QTest::keyClick(edit, Qt::Key_Return);
        if (dialog->isVisible()) dialog->reject();
    });
    m_frame->Action("saveAs").trigger();
    EXPECT_EQ(proposedName, "thermo.dat");
    EXPECT_EQ(shownFilter, kText);
    if (document.IsLoading()) {
        ASSERT_TRUE(loaded.wait(10000));
    }
    EXPECT_EQ(document.GetPath(), m_folder.filePath("thermo.dat").toStdString());
    EXPECT_EQ(document.GetDatabase().GetCount(), 12);
    CSpeciesDBEx original;
    EXPECT_EQ(original.LoadFromText(source.toStdString(), nullptr), 0);
    EXPECT_EQ(original.GetCount(), 12);
}

}  // namespace
