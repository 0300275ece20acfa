#include "ui/FindCtrl.h"

#include <QLineEdit>

CFindCtrl::CFindCtrl(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(120);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    connect(lineEdit(), &QLineEdit::returnPressed, this, &CFindCtrl::OnEnter);
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int) { emit FindRequest(currentText().left(255)); });
}

void CFindCtrl::Remember(const QString& text) {
    for (int i = 0; i < count(); ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0) return;
    insertItem(0, text);
    while (count() > kHistory) removeItem(count() - 1);
    setEditText(text);
}

void CFindCtrl::OnEnter() {
    const QString text = currentText().left(255);
    if (text.isEmpty()) return;
    Remember(text);
    emit FindRequest(text);
}
