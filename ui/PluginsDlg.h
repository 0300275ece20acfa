#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

/// @brief The list of the plug-ins loaded, one "Plugin loaded" message per line in load order;
/// closed with Escape or its close box.
class CPluginsDlg : public QDialog {
    Q_OBJECT

public:
    CPluginsDlg(const QStringList& messages, QWidget* parent = nullptr);

    QListWidget& List() { return *m_list; }

private:
    QListWidget* m_list;
};
