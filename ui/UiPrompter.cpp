#include "ui/UiPrompter.h"

#include <QLabel>
#include <QThread>
#include <QWidget>

UiPrompter::UiPrompter(IUserDialogs& dialogs, QWidget* window)
    : m_dialogs(dialogs), m_window(window) {}

UiPrompter::~UiPrompter() {
    delete m_progress;
}

template <typename Work>
void UiPrompter::OnUiThread(Work work) {
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

void UiPrompter::ShowProgress(const std::string& text) {
    const QString message = QString::fromLatin1(text.c_str());
    OnUiThread([this, message] {
        if (!m_progress) {
            m_progress = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
            m_progress->setFrameStyle(QFrame::Box | QFrame::Plain);
            m_progress->setAlignment(Qt::AlignCenter);
            m_progress->setMargin(12);
        }
        m_progress->setText(message);
        m_progress->adjustSize();
        if (m_window) {
            const QRect frame = m_window->geometry();
            m_progress->move(frame.center() - m_progress->rect().center());
        }
        m_progress->show();
        m_progress->raise();
    });
}

void UiPrompter::HideProgress() {
    OnUiThread([this] {
        if (m_progress) m_progress->hide();
    });
}

IDocumentPrompter::LoadErrorAnswer UiPrompter::AskLoadError(const std::string& text) {
    LoadErrorAnswer answer = ANSWER_ABORT;
    const QString message = QString::fromLatin1(text.c_str());
    OnUiThread([&] {
        switch (m_dialogs.AbortRetryIgnore(m_window, "Warning", message)) {
            case IUserDialogs::Retry:
                answer = ANSWER_RETRY;
                break;
            case IUserDialogs::Ignore:
                answer = ANSWER_IGNORE;
                break;
            case IUserDialogs::Abort:
                answer = ANSWER_ABORT;
                break;
        }
    });
    return answer;
}

void UiPrompter::ShowMessage(const std::string& text, const std::string& caption, Icon icon) {
    const QString message = QString::fromLatin1(text.c_str());
    const QString title = QString::fromLatin1(caption.c_str());
    OnUiThread([&] {
        const IUserDialogs::Icon icons[] = {IUserDialogs::Information, IUserDialogs::Warning,
                                            IUserDialogs::Critical};
        m_dialogs.Message(m_window, title, message, icons[icon]);
    });
}

bool UiPrompter::AskSaveTarget(SaveRequest& request) {
    bool chosen = false;
    OnUiThread([&] {
        int type = SaveRequest::TYPE_TEXT, range = 0;
        const QString path = m_dialogs.SaveDatabaseFile(m_window, &type, &range);
        if (path.isEmpty()) return;
        request.path = path.toStdString();
        request.fileType = type;
        request.range = range == 1   ? SaveRequest::RANGE_SELECTED
                        : range == 2 ? SaveRequest::RANGE_FILTERED
                                     : SaveRequest::RANGE_ALL;
        chosen = true;
    });
    return chosen;
}
