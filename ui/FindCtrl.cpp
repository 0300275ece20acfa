#include "ui/FindCtrl.h"

#include <QKeyEvent>
#include <QLineEdit>

CFindCtrl::CFindCtrl(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(120);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    // Enter is taken before the edit sees it: the combo box would otherwise answer it too, as an
    // activation of the entry that matches the text.
    lineEdit()->installEventFilter(this);
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int) { emit FindRequest(currentText().left(255)); });
}

void CFindCtrl::Remember(const QString& text) {
    // The entry becomes the current one, so that the combo box, seeing the typed text already
    // current when the edit finishes, does not activate it as a second request.
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(i);
            return;
        }
    }
    insertItem(0, text);
    while (count() > kHistory) removeItem(count() - 1);
    setCurrentIndex(0);
    setEditText(text);
}

void CFindCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnter();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

bool CFindCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OnEnter();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CFindCtrl::OnEnter() {
    const QString text = currentText().left(255);
    if (text.isEmpty()) return;
    Remember(text);
    emit FindRequest(text);
}
