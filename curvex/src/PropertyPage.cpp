/*
 * Provides the value checks, error messages and change tracking that the dialog's pages share.
 * validate() clears old messages, runs the page's own check() and judges the outcome by
 * m_firstError, which complain() sets; readDouble() and readInt() report through complain() too. A
 * field must have gone through withMessage() for its message to show, since that fills the map
 * messageOf() searches.
 */
#include "PropertyPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>
#include <cmath>

#include "Graph.h"

CPropertyPage::CPropertyPage(Graph& graph, PropertiesCopy& copy, const QString& title)
    : m_graph(graph), m_copy(copy), m_title(title) {}

void CPropertyPage::setModified(bool modified) {
    m_modified = modified;
    // Clearing the state is silent; only a change to modified calls back, and only if a callback
    // is set.
    if (modified && onModified) onModified();
}

bool CPropertyPage::validate() {
    m_firstError = nullptr;
    for (auto& [field, label] : m_messages) {
        label->clear();
        label->hide();
    }
    check();
    return m_firstError == nullptr;
}

void CPropertyPage::complain(QLineEdit* field, const QString& message) {
    // Later complaints still show their messages, but the first field in the order of check() is
    // the one remembered.
    if (!m_firstError) m_firstError = field;
    if (QLabel* label = messageOf(field)) {
        label->setText(message);
        label->show();
    }
}

// The caller places the returned box, which becomes the parent of field and label. The field's
// object name must be set beforehand, because the label's name is built from it.
QWidget* CPropertyPage::withMessage(QLineEdit* field) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(field);
    auto* label = new QLabel;
    label->setObjectName(field->objectName() + QStringLiteral("Message"));
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->hide();
    layout->addWidget(label);
    m_messages[field] = label;
    return box;
}

void CPropertyPage::fitNumber(QLineEdit* field) {
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);
}

QLabel* CPropertyPage::messageOf(QLineEdit* field) const {
    auto it = m_messages.find(field);
    return it == m_messages.end() ? nullptr : it->second;
}

bool CPropertyPage::readDouble(QLineEdit* field, double& value) {
    // Numbers are written with a point, as the chart writes them, whatever the user's locale.
    bool ok = false;
    const double read = QLocale::c().toDouble(field->text().trimmed(), &ok);
    if (!ok || !std::isfinite(read)) {
        complain(field, QStringLiteral("Enter a number, such as 1500 or 2.5e-3."));
        return false;
    }
    // The caller's variable is written only on success, so a rejected text leaves it as it was.
    value = read;
    return true;
}

bool CPropertyPage::readInt(QLineEdit* field, int low, int high, int& value, bool allowEmpty,
                            int emptyValue) {
    const QString text = field->text().trimmed();
    // The value for an empty field is not held to the range, so it may lie outside low to high.
    if (allowEmpty && text.isEmpty()) {
        value = emptyValue;
        return true;
    }
    bool ok = false;
    const int read = QLocale::c().toInt(text, &ok);
    if (!ok || read < low || read > high) {
        complain(field, QStringLiteral("Enter a whole number from %1 to %2.").arg(low).arg(high));
        return false;
    }
    value = read;
    return true;
}

void CPropertyPage::watch(QAbstractButton* button) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this] { setModified(true); });
}

void CPropertyPage::watch(QLineEdit* edit) {
    // textEdited, unlike textChanged, stays quiet when code calls setText(), so filling the field
    // does not mark the page modified.
    QObject::connect(edit, &QLineEdit::textEdited, this, [this] { setModified(true); });
}

void CPropertyPage::watch(QComboBox* combo) {
    // activated likewise reports the user's choice and not setCurrentIndex(). QOverload picks the
    // int version where Qt also has one for text.
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                     [this] { setModified(true); });
}

void CPropertyPage::watch(QListWidget* list) {
    QObject::connect(list, &QListWidget::itemClicked, this, [this] { setModified(true); });
}

void CPropertyPage::repaintChart() {
    m_graph.requestRepaint();
}

QStringList lineTypeNames(bool withCustom) {
    QStringList names{"SOLID", "DASH", "DOT", "DASHDOT", "DASHDOTDOT"};
    // CUSTOM goes last so that the other names keep their indexes with or without it.
    if (withCustom) names << QStringLiteral("CUSTOM");
    return names;
}
