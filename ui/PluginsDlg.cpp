#include "ui/PluginsDlg.h"

#include <QListWidget>
#include <QVBoxLayout>

CPluginsDlg::CPluginsDlg(const QStringList& messages, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)) {
    setWindowTitle("Plugins");
    m_list->setObjectName("pluginList");
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setSortingEnabled(false);
    m_list->addItems(messages);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    resize(520, 240);
}
