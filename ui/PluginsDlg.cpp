/*
 * Shows the given messages in a small dialog whose width follows the longest one.
 */
#include "ui/PluginsDlg.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

CPluginsDlg::CPluginsDlg(const QStringList& messages, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle("Plugins");
    m_list->setObjectName("pluginList");
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // With sorting off the rows keep the order of the messages.
    m_list->setSortingEnabled(false);
    m_list->addItems(messages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Wide enough for the longest message, within reason.
    const int width = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() + 40;
    // A computed width of 300 becomes 520, one of 1200 becomes 960.
    resize(std::clamp(width, 520, 960), 240);
}
