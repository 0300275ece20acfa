/*
 * Lets the user pick two open databases, lists the species that set them apart and writes that
 * difference to a file. The combo boxes carry the database pointers as item data, Compare reads
 * them back and leaves its outcome in m_comparison, and SaveCompare writes what m_comparison
 * holds, so a save depends on an earlier Compare. The databases are borrowed and have to outlive
 * the dialog's use of them.
 */
#include "ui/CompareBasesDlg.h"

#include <cerrno>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "plots/IUserDialogs.h"
#include "species/GenericFactory.h"

CCompareBasesDlg::CCompareBasesDlg(const QList<Base>& bases, IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
    setWindowTitle("Compare databases");
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_first = new QComboBox(this);
    m_second = new QComboBox(this);
    // Sorted by title, each entry keeping its own database.
    QList<Base> sorted = bases;
    // Databases with equal titles stay in the order they were passed in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Base& a, const Base& b) { return a.title < b.title; });
    for (const Base& base : sorted) {
        // QVariant takes a const void* without CSpeciesDBEx being registered with Qt; the readers
        // must ask for exactly that type and cast it back.
        const QVariant data = QVariant::fromValue(static_cast<const void*>(base.database));
        m_first->addItem(base.title, data);
        m_second->addItem(base.title, data);
    }
    m_first->setCurrentIndex(0);
    // The second box starts on the next database: with three entries min(1, 2) gives 1, with one
    // entry both boxes share index 0, and with none the index is -1, which leaves nothing chosen.
    m_second->setCurrentIndex(std::min(1, m_second->count() - 1));
    form->addRow("First :", m_first);
    form->addRow("Second:", m_second);
    layout->addLayout(form);
    auto* compare = new QPushButton("Compare", this);
    layout->addWidget(compare);
    m_result = new QTreeWidget(this);
    m_result->setHeaderLabels({"Species", "First base", "Second base"});
    m_result->setRootIsDecorated(false);
    m_result->header()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_result);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // ActionRole neither accepts nor rejects, so the dialog stays open after a save.
    QPushButton* save = buttons->addButton("Save compare...", QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    connect(compare, &QPushButton::clicked, this, &CCompareBasesDlg::Compare);
    connect(save, &QPushButton::clicked, this, &CCompareBasesDlg::SaveCompare);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(480, 420);
}

void CCompareBasesDlg::Compare() {
    m_result->clear();
    const auto* first =
        static_cast<const CSpeciesDBEx*>(m_first->currentData().value<const void*>());
    const auto* second =
        static_cast<const CSpeciesDBEx*>(m_second->currentData().value<const void*>());
    // A box without a current entry has no item data and yields null.
    if (!first || !second) return;
    m_comparison.Compare(*first, *second);
    for (const ComparisonRow& row : m_comparison.GetRows())
        new QTreeWidgetItem(
            m_result, {QString::fromLatin1(row.name.c_str()), row.FirstText(), row.SecondText()});
}

bool CCompareBasesDlg::SaveCompare() {
    // Beside the first database; a name typed without an extension gets that of a THERMO copy.
    const auto* first =
        static_cast<const CSpeciesDBEx*>(m_first->currentData().value<const void*>());
    const QString source = first ? QString::fromStdString(first->GetSource()) : QString();
    // A database read from /data/a.thdb proposes /data/Compare; one without a source proposes the
    // bare name.
    const QString proposed =
        source.isEmpty() ? QString("Compare") : QFileInfo(source).absoluteDir().filePath("Compare");
    const QString path = m_dialogs.SaveFilePath(this, "Save difference as database", proposed,
                                                "Text files (*.thdb *.dat *.txt)");
    if (path.isEmpty()) return false;
    // A difference that cannot be written is said so, rather than lost without a word.
    if (const int code = m_comparison.SaveDifference(path.toStdString())) {
        // errno is copied before the message is built, as later library calls may overwrite it.
        const int reason = errno;
        m_dialogs.Message(
            this, "Compare databases",
            QString("Cannot save %1: %2.")
                .arg(path, QString::fromStdString(CSpeciesDBEx::SaveErrorText(code, reason))),
            IUserDialogs::Warning);
        return false;
    }
    return true;
}
