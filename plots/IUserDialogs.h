#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include "app/FileTypeFilter.h"

class QWidget;

/// @brief Every modal question the viewer asks: message boxes, file and colour dialogs.
///
/// The viewer shows real dialogs; tests put in answers, so that nothing ever waits for a person.
class IUserDialogs {
public:
    /// @brief Program shows the program's own icon.
    enum Icon { Information, Warning, Critical, Program };
    enum Answer { Abort, Retry, Ignore };

    virtual ~IUserDialogs() = default;

    virtual void Message(QWidget* parent, const QString& caption, const QString& text,
                         Icon icon) = 0;
    /// @brief Yes/No before something is destroyed; No is the default answer; true for Yes.
    virtual bool Question(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual Answer AbortRetryIgnore(QWidget* parent, const QString& caption,
                                    const QString& text) = 0;
    /// @brief Files to open; empty when cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& title,
                                      const QString& filter) = 0;
    /// @brief A file to write, as chosen; empty when cancelled. Callers use SaveFilePath.
    /// @param proposed the dialog starts in its folder with its file name typed in; a folder
    /// alone proposes no name.
    /// @param filter the file types offered, separated by ";;".
    /// @param selectedFilter in: the type shown first (the first when empty); out: the one chosen.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                 const QString& filter, QString* selectedFilter) = 0;
    /// @brief The "Save database" dialog with its "Select save range:" list.
    /// @param proposed and @p selectedFilter as for SaveFileName.
    /// @param filters the file types offered.
    /// @param range in and out: 0 All, 1 Selected, 2 Filtered.
    /// @return the path as chosen, or empty when cancelled.
    virtual QString SaveDatabaseFile(QWidget* parent, const QString& proposed,
                                     const QStringList& filters, QString* selectedFilter,
                                     int* range) = 0;
    /// @brief An invalid colour when cancelled.
    virtual QColor Colour(QWidget* parent, const QColor& initial) = 0;
    /// @brief Closes the message box or Abort/Retry/Ignore box now open, as Abort or OK: the
    /// question has lost its point (the load that asked was given up).
    virtual void CancelQuestion() = 0;

    /// @brief SaveFileName, and a name without an extension gets the chosen type's.
    QString SaveFilePath(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter, QString* selectedFilter = nullptr) {
        QString chosen = selectedFilter ? *selectedFilter : QString();
        const QString path = SaveFileName(parent, title, proposed, filter, &chosen);
        if (chosen.isEmpty()) chosen = filter.section(";;", 0, 0);
        if (selectedFilter) *selectedFilter = chosen;
        return WithTypeSuffix(path, chosen);
    }
    /// @brief @p path with the extension of @p filter when its file name has none.
    static QString WithTypeSuffix(const QString& path, const QString& filter) {
        if (path.isEmpty()) return path;
        return QString::fromStdString(
            FileTypeFilter::WithSuffix(path.toStdString(), filter.toStdString()));
    }
};
