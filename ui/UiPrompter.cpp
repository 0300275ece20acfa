#include "ui/UiPrompter.h"

#include <QLabel>
#include <QWidget>

UiPrompter::UiPrompter(IUserDialogs& dialogs, QWidget* window)
    : m_dialogs(dialogs), m_window(window) {}

UiPrompter::~UiPrompter() {
    delete m_progress;
}

void UiPrompter::ShowProgress(const std::string& text) {
    if (!m_progress) {
        m_progress = new QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        m_progress->setFrameStyle(QFrame::Box | QFrame::Plain);
        m_progress->setAlignment(Qt::AlignCenter);
        m_progress->setMargin(12);
    }
    m_progress->setText(QString::fromLatin1(text.c_str()));
    m_progress->adjustSize();
    if (m_window) {
        const QRect frame = m_window->geometry();
        m_progress->move(frame.center() - m_progress->rect().center());
    }
    m_progress->show();
    m_progress->raise();
}

void UiPrompter::HideProgress() {
    if (m_progress) m_progress->hide();
}

IDocumentPrompter::LoadErrorAnswer UiPrompter::AskLoadError(const std::string& text) {
    switch (m_dialogs.AbortRetryIgnore(m_window, "Warning", QString::fromLatin1(text.c_str()))) {
        case IUserDialogs::Retry:
            return ANSWER_RETRY;
        case IUserDialogs::Ignore:
            return ANSWER_IGNORE;
        default:
            return ANSWER_ABORT;
    }
}

void UiPrompter::ShowMessage(const std::string& text, const std::string& caption, Icon icon) {
    const IUserDialogs::Icon icons[] = {IUserDialogs::Information, IUserDialogs::Warning,
                                        IUserDialogs::Critical};
    m_dialogs.Message(m_window, QString::fromLatin1(caption.c_str()),
                      QString::fromLatin1(text.c_str()), icons[icon]);
}

bool UiPrompter::AskSaveTarget(SaveRequest& request) {
    int type = SaveRequest::TYPE_TEXT, range = 0;
    const QString path = m_dialogs.SaveDatabaseFile(m_window, &type, &range);
    if (path.isEmpty()) return false;
    request.path = path.toStdString();
    request.fileType = type;
    request.range = range == 1   ? SaveRequest::RANGE_SELECTED
                    : range == 2 ? SaveRequest::RANGE_FILTERED
                                 : SaveRequest::RANGE_ALL;
    return true;
}

void UiPrompter::CancelQuestion() {
    m_dialogs.CancelQuestion();
}
