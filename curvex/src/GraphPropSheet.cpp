/*
 * Builds the properties dialog and moves settings between the chart, one working copy and the
 * pages. The constructor fills the copy and creates the pages over it; a page that reports a
 * change enables Apply. Apply and OK both go through applyPages, which checks the opened pages
 * before it lets any of them write. Save and Load work on the chart itself under the properties
 * lock, so edits not yet applied are not saved. The file dialogs and the modal loop can be
 * replaced by functions.
 */
#include "GraphPropSheet.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <mutex>

#include "AppearancePage.h"
#include "FontsPage.h"
#include "Graph.h"
#include "GraphException.h"
#include "ModePage.h"
#include "Notifier.h"
#include "ProfilesPage.h"
#include "PropertiesFile.h"
#include "TuningPage.h"

namespace {

// A local static is created at the first call, so a runner can be installed at any point of
// program start. The reference lets setRunner assign to it.
CGraphPropSheet::Runner& runner() {
    static CGraphPropSheet::Runner installed;
    return installed;
}

QString chooseWithDialog(QWidget* parent, bool save, const QString& filter) {
    if (save) {
        // A name typed without an extension is still found by Load, whose filter wants ".ini".
        QFileDialog dialog(parent, QStringLiteral("Save"), QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // An existing file is chosen without a question about overwriting it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(QStringLiteral("ini"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return dialog.selectedFiles().first();
    }
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Load"), QString(), filter);
}

}  // namespace

const char* const CGraphPropSheet::kFilter = "Graph configuration files (*.ini)";

CGraphPropSheet::CGraphPropSheet(Graph& graph, QWidget* parent)
    : QDialog(parent), m_graph(graph), m_chooseFile(chooseWithDialog) {
    setWindowTitle(QStringLiteral("Properties"));
    // A failed load is remembered and reported at the end, so the dialog is still built
    // completely.
    bool loaded = true;
    try {
        m_copy.load(graph);
    } catch (...) {
        loaded = false;
    }
    m_tabs = new QTabWidget;
    m_mode = new CModePage(graph, m_copy);
    m_pages = {m_mode, new CTuningPage(graph, m_copy), new CAppearancePage(graph, m_copy),
               new CFontsPage(graph, m_copy), new CProfilesPage(graph, m_copy)};
    for (CPropertyPage* page : m_pages) {
        m_tabs->addTab(page, page->title());
        // The callback uses m_apply, which buttonRow sets further down, so no page may report a
        // change before that.
        page->onModified = [this] { m_apply->setEnabled(true); };
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttonRow());
    // The first page became current when it was added, before currentChanged was connected, so it
    // has to be marked as opened here.
    m_pages.front()->markOpened();
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { pageChanged(index); });
    updateCaption();
    if (!loaded) report("GraphPropSheet :: ctor has invoked exception!", "libcurvex");
}

CGraphPropSheet::~CGraphPropSheet() = default;

QWidget* CGraphPropSheet::buttonRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* load = new QPushButton(QStringLiteral("Load"));
    save->setObjectName(QStringLiteral("save"));
    load->setObjectName(QStringLiteral("load"));
    // Push buttons in a dialog are automatic defaults unless told otherwise; without this, Enter
    // in a field could press Save or Load.
    save->setAutoDefault(false);
    load->setAutoDefault(false);
    layout->addWidget(save);
    layout->addWidget(load);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                     QDialogButtonBox::Apply);
    m_apply = box->button(QDialogButtonBox::Apply);
    m_apply->setEnabled(false);
    layout->addWidget(box, 1);
    connect(save, &QPushButton::clicked, this, [this] { saveProperties(); });
    connect(load, &QPushButton::clicked, this, [this] { loadProperties(); });
    connect(box, &QDialogButtonBox::accepted, this, [this] { accept(); });
    // Cancel only closes the dialog; what was applied or loaded before stays in the chart.
    connect(box, &QDialogButtonBox::rejected, this, [this] { reject(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { applyPages(); });
    return row;
}

void CGraphPropSheet::setRunner(Runner runner_) {
    runner() = std::move(runner_);
}

int CGraphPropSheet::run() {
    if (runner()) return runner()(*this);
    return exec();
}

void CGraphPropSheet::pageChanged(int index) {
    // The signal carries -1 when no page is current. Otherwise the index fits m_pages, because the
    // tabs were added in that order.
    if (index >= 0 && index < static_cast<int>(m_pages.size())) m_pages[index]->markOpened();
}

void CGraphPropSheet::updateCaption() {
    setWindowTitle(
        QStringLiteral("Properties: %1")
            .arg(QString::fromLatin1(m_copy.title.data(), static_cast<int>(m_copy.title.size()))));
}

void CGraphPropSheet::report(const char* text, const char* caption) {
    QWidget* host = m_graph.host();
    Notifier::show(host ? host->winId() : 0, caption, text);
}

bool CGraphPropSheet::applyPages() {
    CPropertyPage* refused = nullptr;
    // The test of refused comes last so that every opened page is validated, even after one has
    // failed. If Tuning and Fonts both refuse, Tuning is shown, being first in page order.
    for (CPropertyPage* page : m_pages)
        if (page->opened() && !page->validate() && !refused) refused = page;
    if (refused) {
        m_tabs->setCurrentWidget(refused);
        if (QLineEdit* field = refused->firstError()) field->setFocus();
        return false;
    }
    // A second pass, so that no page writes until all opened ones have passed.
    for (CPropertyPage* page : m_pages) {
        if (!page->opened()) continue;
        page->apply();
        page->setModified(false);
    }
    m_apply->setEnabled(false);
    return true;
}

void CGraphPropSheet::accept() {
    if (applyPages()) QDialog::accept();
}

void CGraphPropSheet::saveProperties() {
    const QString path = m_chooseFile(this, true, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    try {
        std::lock_guard<std::mutex> lock(m_graph.propertiesMutex());
        // The encoded name is a temporary that lives until the call returns, so the pointer must
        // not be kept. If the call throws, the lock is released before a handler shows its
        // message.
        PropertiesFile::save(m_graph, QFile::encodeName(path).constData());
    } catch (const GraphException& e) {
        report(e.what());
    } catch (...) {
        report("Graph: OnSaveProperties has invoked unexpected exception!");
    }
}

void CGraphPropSheet::loadProperties() {
    const QString path = m_chooseFile(this, false, QString::fromLatin1(kFilter));
    if (path.isEmpty()) return;
    try {
        {
            std::lock_guard<std::mutex> lock(m_graph.propertiesMutex());
            PropertiesFile::load(m_graph, QFile::encodeName(path).constData());
        }
        // The chart has changed underneath the working copy, so the copy is read again before the
        // Mode page shows it.
        m_copy.load(m_graph);
        m_mode->showCopy();
    } catch (const GraphException& e) {
        report(e.what());
    } catch (...) {
        report("Graph: OnLoadProperties has invoked unexpected exception!");
    }
    // Also reached after a failed load, so that anything changed before the failure becomes
    // visible.
    m_graph.requestRepaint();
}
