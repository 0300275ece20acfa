#include "ui/SaveFileDialog.h"

#include <QFileInfo>
#include <QLineEdit>

#include "plots/IUserDialogs.h"

CSaveFileDialog::CSaveFileDialog(QWidget* parent, const QString& title, const QString& proposed,
                                 const QStringList& filters, const QString& selectedFilter)
    : QFileDialog(parent, title) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    if (!filters.isEmpty()) setNameFilters(filters);
    if (filters.contains(selectedFilter)) selectNameFilter(selectedFilter);
    if (proposed.isEmpty()) return;
    const QFileInfo info(proposed);
    if (info.isDir()) {
        setDirectory(info.absoluteFilePath());
    } else {
        setDirectory(info.absolutePath());
        selectFile(info.fileName());
    }
}

QString CSaveFileDialog::ChosenPath() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void CSaveFileDialog::accept() {
    // The name gets its extension here rather than after the dialog, so that the question about
    // replacing a file asks about the file that will be written.
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    const QStringList files = selectedFiles();
    if (edit && !edit->text().isEmpty() && files.size() == 1 && !QFileInfo(files.first()).isDir())
        edit->setText(IUserDialogs::WithTypeSuffix(edit->text(), selectedNameFilter()));
    QFileDialog::accept();
}
