/*
 * Answers a document's calls by showing dialogs through the IUserDialogs it was given, and keeps
 * one frameless label as the wait window. That label is built on the first ShowProgress and then
 * reused, so HideProgress only hides it. Messages and captions are read as Latin-1, while the save
 * path goes to the dialog and back as UTF-8. AskSaveTarget both reads and fills the caller's
 * request: its path and type seed the dialog, and the answer overwrites them.
 */
#include "ui/UiPrompter.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>
#include <iterator>
#include <vector>

UiPrompter::UiPrompter(IUserDialogs& dialogs, QWidget* window)
    : m_dialogs(dialogs), m_window(window) {}

// The label has no parent widget, so Qt would not delete it with the window. It stays null, which
// delete accepts, if no progress was shown.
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
    // The window is held by a QPointer, which turns null once the window is destroyed; the label
    // then shows wherever the system puts it. Centring needs the size set by adjustSize: a window
    // at x 100 and 800 wide has its centre at 499, and a label 200 wide has its own at 99, so the
    // label goes to x 400.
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
        // Any other answer counts as abort, so the load goes on only when the user asked for it.
        default:
            return ANSWER_ABORT;
    }
}

void UiPrompter::ShowMessage(const std::string& text, const std::string& caption, Icon icon) {
    const IUserDialogs::Icon icons[] = {IUserDialogs::Information, IUserDialogs::Warning,
                                        IUserDialogs::Critical};
    // The icon's value is the index into the array, so the array must keep the order of the Icon
    // enumerators.
    m_dialogs.Message(m_window, QString::fromLatin1(caption.c_str()),
                      QString::fromLatin1(text.c_str()), icons[icon]);
}

QStringList UiPrompter::DatabaseFilters() {
    return {"Text files (*.dat *.txt *.thdb)", "Binary files (*.bin)",
            "Chemkin input files (*.inp)", "Cantera YAML (*.yaml *.yml)"};
}

bool UiPrompter::AskSaveTarget(SaveRequest& request) {
    // One index serves this array, the filters and the names, so all must keep the same order. A
    // preset of TYPE_CHEMKIN is found at 2 and shows the third filter; a type not listed here
    // falls back to 0, text.
    static const int kTypes[] = {SaveRequest::TYPE_TEXT, SaveRequest::TYPE_BINARY,
                                 SaveRequest::TYPE_CHEMKIN, SaveRequest::TYPE_YAML};
    const QStringList filters = DatabaseFilters();
    std::vector<std::string> names;
    for (const QString& filter : filters) names.push_back(filter.toStdString());
    const int* preset = std::find(std::begin(kTypes), std::end(kTypes), request.fileType);
    const int shown = preset == std::end(kTypes) ? 0 : static_cast<int>(preset - kTypes);
    // Accepting what is proposed must save in the type shown: thermo.inp read as thermo text is
    // proposed as thermo.dat, not as a names-only Chemkin input file over itself.
    const std::string proposed = FileTypeFilter::ForType(request.path, names, shown);
    QString filter = filters[shown];
    int range = 0;
    const QString path = m_dialogs.SaveDatabaseFile(m_window, QString::fromStdString(proposed),
                                                    filters, &filter, &range);
    // An empty path means no file was chosen; the request is left untouched.
    if (path.isEmpty()) return false;
    const int typed = FileTypeFilter::IndexFor(path.toStdString(), names);
    // A type named by the typed extension wins over the filter: a .yaml name under the text filter
    // gives 3, TYPE_YAML. Otherwise the filter decides, and one not in the list (indexOf gives -1)
    // becomes 0.
    const int type = typed >= 0 ? typed : std::max(0, static_cast<int>(filters.indexOf(filter)));
    request.path = IUserDialogs::WithTypeSuffix(path, filters[type]).toStdString();
    request.fileType = kTypes[type];
    request.range = range == 1   ? SaveRequest::RANGE_SELECTED
                    : range == 2 ? SaveRequest::RANGE_FILTERED
                                 : SaveRequest::RANGE_ALL;
    return true;
}

bool UiPrompter::Confirm(const std::string& text, const std::string& caption) {
    return m_dialogs.Question(m_window, QString::fromLatin1(caption.c_str()),
                              QString::fromLatin1(text.c_str()));
}

void UiPrompter::CancelQuestion() {
    m_dialogs.CancelQuestion();
}
