#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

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
    /// @brief Yes/No; true for Yes.
    virtual bool Question(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual Answer AbortRetryIgnore(QWidget* parent, const QString& caption,
                                    const QString& text) = 0;
    /// @brief Files to open; empty when cancelled.
    virtual QStringList OpenFileNames(QWidget* parent, const QString& title,
                                      const QString& filter) = 0;
    /// @brief A file to write; empty when cancelled. @p selectedFilter is in and out.
    virtual QString SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                 QString* selectedFilter) = 0;
    /// @brief The "Save database" dialog with its "Select save range:" list.
    /// @param typeFlag out: 1 text, 2 binary, 4 Chemkin input, 64 Cantera YAML.
    /// @param range in and out: 0 All, 1 Selected, 2 Filtered.
    /// @return the path, or empty when cancelled.
    virtual QString SaveDatabaseFile(QWidget* parent, int* typeFlag, int* range) = 0;
    /// @brief An invalid colour when cancelled.
    virtual QColor Colour(QWidget* parent, const QColor& initial) = 0;
    /// @brief Closes the message box or Abort/Retry/Ignore box now open, as Abort or OK: the
    /// question has lost its point (the load that asked was given up).
    virtual void CancelQuestion() = 0;
};
