/*
 * Asks the user through Qt's message, colour and file dialogs, and through CSaveFileDialog for
 * saving. Message and AbortRetryIgnore keep their box on the stack and publish it in m_box while
 * exec runs a nested event loop; code running in that loop can then end the box through
 * CancelQuestion. The other dialogs do not set m_box, so CancelQuestion does not close them.
 */
#include "ui/QtUserDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

#include "ui/SaveFileDialog.h"

void QtUserDialogs::Message(QWidget* parent, const QString& caption, const QString& text,
                            Icon icon) {
    // Indexed by the Icon value, so the order must follow that enumeration. Program takes NoIcon
    // because its picture is set below.
    const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning,
                                       QMessageBox::Critical, QMessageBox::NoIcon};
    QMessageBox box(icons[icon], caption, text, QMessageBox::Ok, parent);
    if (icon == Program) {
        const QIcon program = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
        box.setIconPixmap(program.pixmap(64, 64));
    }
    // A box can open from the event loop of another. The outer one is put back afterwards, and
    // QPointer makes it null if it was destroyed meanwhile.
    QPointer<QMessageBox> outer = m_box;
    m_box = &box;
    box.exec();
    m_box = outer;
}

bool QtUserDialogs::Question(QWidget* parent, const QString& caption, const QString& text) {
    // Every question asks before something is destroyed: Enter alone must not say yes.
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

IUserDialogs::Answer QtUserDialogs::AbortRetryIgnore(QWidget* parent, const QString& caption,
                                                     const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text,
                    QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, parent);
    QPointer<QMessageBox> outer = m_box;
    m_box = &box;
    const int answer = box.exec();
    m_box = outer;
    // Whatever is neither Retry nor Ignore counts as Abort, including the code CancelQuestion
    // passes to done.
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

QString QtUserDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                    const QString& filter, QString* selectedFilter) {
    // A null selectedFilter means that no type is preselected and none is reported back.
    CSaveFileDialog dialog(parent, title, proposed, filter.split(";;", Qt::SkipEmptyParts),
                           selectedFilter ? *selectedFilter : QString());
    if (dialog.exec() != QDialog::Accepted) return QString();
    if (selectedFilter) *selectedFilter = dialog.selectedNameFilter();
    return dialog.ChosenPath();
}

QString QtUserDialogs::SaveDatabaseFile(QWidget* parent, const QString& proposed,
                                        const QStringList& filters, QString* selectedFilter,
                                        int* range) {
    // Unlike in SaveFileName, selectedFilter must not be null, and neither must range: 0 is All, 1
    // Selected, 2 Filtered.
    CSaveFileDialog dialog(parent, "Save database", proposed, filters, *selectedFilter);
    auto* label = new QLabel("Select save range:", &dialog);
    auto* ranges = new QComboBox(&dialog);
    ranges->setObjectName("saveRange");
    ranges->addItems({"All", "Selected", "Filtered"});
    ranges->setCurrentIndex(*range);
    // The dialog is Qt's own widget, not the desktop's, so its grid can take one more row at the
    // bottom.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(ranges, row, 1);
    }
    // On cancel the caller's filter and range stay as they were.
    if (dialog.exec() != QDialog::Accepted) return QString();
    *selectedFilter = dialog.selectedNameFilter();
    *range = ranges->currentIndex();
    return dialog.ChosenPath();
}

// Message's box has no Abort button, so button() gives null there, the list does not contain it,
// and the box ends with Ok.
void QtUserDialogs::CancelQuestion() {
    if (m_box)
        m_box->done(m_box->buttons().contains(m_box->button(QMessageBox::Abort))
                        ? QMessageBox::Abort
                        : QMessageBox::Ok);
}

QColor QtUserDialogs::Colour(QWidget* parent, const QColor& initial) {
    return QColorDialog::getColor(initial, parent);
}
