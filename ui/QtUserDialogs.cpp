#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

void QtUserDialogs::Message(QWidget* parent, const QString& caption, const QString& text,
                            Icon icon) {
    const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Critical, QMessageBox::NoIcon};
    QMessageBox box(icons[icon], caption, text, QMessageBox::Ok, parent);
    if (icon == Program) {
        const QIcon program = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
        box.setIconPixmap(program.pixmap(64, 64));
    }
    QPointer<QMessageBox> outer = m_box;
    m_box = &box;
    box.exec();
    m_box = outer;
}

bool QtUserDialogs::Question(QWidget* parent, const QString& caption, const QString& text) {
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

IUserDialogs::Answer QtUserDialogs::AbortRetryIgnore(QWidget* parent, const QString& caption,
                                                     const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, parent);
    QPointer<QMessageBox> outer = m_box;
    m_box = &box;
    const int answer = box.exec();
    m_box = outer;
    switch (answer) {
        case QMessageBox::Retry:
            return Retry;
        case QMessageBox::Ignore:
            return Ignore;
        default:
            return Abort;
    }
}

QStringList QtUserDialogs::OpenFileNames(QWidget* parent, const QString& title,
                                         const QString& filter) {
    return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
}

QString QtUserDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                    QString* selectedFilter) {
    return QFileDialog::getSaveFileName(parent, title, QString(), filter, selectedFilter);
}

QString QtUserDialogs::SaveDatabaseFile(QWidget* parent, int* typeFlag, int* range) {
    const QStringList filters = {"Text files (*.dat *.txt *.thdb)", "Binary files (*.bin)",
                                 "Chemkin input files (*.inp)", "Cantera YAML (*.yaml)"};
    const QStringList suffixes = {"dat", "bin", "inp", "yaml"};
    QFileDialog dialog(parent, "Save database");
    dialog.setOption(QFileDialog::DontUseNativeDialog);  // the range list goes into its layout
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix("dat");
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &filters, &suffixes](const QString& filter) {
                         const int type = filters.indexOf(filter);
                         if (type >= 0) dialog.setDefaultSuffix(suffixes[type]);
                     });
    auto* label = new QLabel("Select save range:", &dialog);
    auto* ranges = new QComboBox(&dialog);
    ranges->addItems({"All", "Selected", "Filtered"});
    ranges->setCurrentIndex(*range);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(ranges, row, 1);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    const int type = filters.indexOf(dialog.selectedNameFilter());
    *typeFlag = type == 1 ? 2 : type == 2 ? 4 : type == 3 ? 64 : 1;
    *range = ranges->currentIndex();
    return dialog.selectedFiles().first();
}

void QtUserDialogs::CancelQuestion() {
    if (m_box)
        m_box->done(m_box->buttons().contains(m_box->button(QMessageBox::Abort))
                        ? QMessageBox::Abort
                        : QMessageBox::Ok);
}

QColor QtUserDialogs::Colour(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
}
