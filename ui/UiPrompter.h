#pragma once

#include <QObject>
#include <QPointer>

#include "app/IDocumentPrompter.h"
#include "plots/IUserDialogs.h"

class QLabel;
class QWidget;

/// @brief A document's questions answered with the viewer's dialogs, on the user-interface
/// thread; also the small wait window of a load.
class UiPrompter : public QObject, public IDocumentPrompter {
    Q_OBJECT

public:
    UiPrompter(IUserDialogs& dialogs, QWidget* window);
    ~UiPrompter() override;

    /// @brief The file types of the "Save database" dialog, in the order of the SaveRequest
    /// file types: text, binary, Chemkin input, Cantera YAML.
    static QStringList DatabaseFilters();

    void ShowProgress(const std::string& text) override;
    void HideProgress() override;
    LoadErrorAnswer AskLoadError(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption, Icon icon) override;
    /// @brief Proposes @p request's path and file type; a proposed name whose extension names
    /// another type takes the proposed type's instead. A chosen name whose extension names a type
    /// is saved in that type, whatever type the dialog showed; one without an extension gets the
    /// chosen type's.
    bool AskSaveTarget(SaveRequest& request) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void CancelQuestion() override;

private:
    IUserDialogs& m_dialogs;
    QPointer<QWidget> m_window;
    QLabel* m_progress = nullptr;
};
