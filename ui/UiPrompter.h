#pragma once

#include <QObject>
#include <QPointer>

#include "app/IDocumentPrompter.h"
#include "ui/IUserDialogs.h"

class QLabel;
class QWidget;

/// @brief A document's questions answered on the user-interface thread.
///
/// The load thread calls in and waits; the calls are carried over to the thread of this object,
/// which shows the wait window and the boxes through IUserDialogs.
class UiPrompter : public QObject, public IDocumentPrompter {
    Q_OBJECT

public:
    UiPrompter(IUserDialogs& dialogs, QWidget* window);
    ~UiPrompter() override;

    void ShowProgress(const std::string& text) override;
    void HideProgress() override;
    LoadErrorAnswer AskLoadError(const std::string& text) override;
    void ShowMessage(const std::string& text, const std::string& caption, Icon icon) override;
    bool AskSaveTarget(SaveRequest& request) override;

private:
    /// @brief Runs @p work on this object's thread and waits for it.
    template <typename Work>
    void OnUiThread(Work work);

    IUserDialogs& m_dialogs;
    QPointer<QWidget> m_window;
    QLabel* m_progress = nullptr;
};
