/*
 * Shows a warning box and waits for it to close; a zero owner, or one find() does not know, gives
 * no parent.
 */
#include "MessageBoxNotifier.h"

#include <QMessageBox>
#include <QWidget>

void MessageBoxNotifier::ShowMessage(std::uintptr_t owner, const char* caption, const char* text) {
    QWidget* parent = owner ? QWidget::find(static_cast<WId>(owner)) : nullptr;
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(caption), QString::fromLatin1(text),
                    QMessageBox::Ok, parent);
    box.exec();
}
