/*
 * Declares the desktop implementation of IUserDialogs, whose only state is a guarded pointer to
 * the message box on screen.
 */
#pragma once

#include <QMessageBox>
#include <QPointer>

#include "plots/IUserDialogs.h"

/// @brief The real dialogs of the desktop.
class QtUserDialogs : public IUserDialogs {
public:
    void Message(QWidget* parent, const QString& caption, const QString& text, Icon icon) override;
    bool Question(QWidget* parent, const QString& caption, const QString& text) override;
    Answer AbortRetryIgnore(QWidget* parent, const QString& caption, const QString& text) override;
    QStringList OpenFileNames(QWidget* parent, const QString& title,
                              const QString& filter) override;
    // Gives an empty string on cancel; selectedFilter may be null.
    QString SaveFileName(QWidget* parent, const QString& title, const QString& proposed,
                         const QString& filter, QString* selectedFilter) override;
    // Both pointers must be valid: they supply the initial choice and receive the final one unless
    // the user cancels.
    QString SaveDatabaseFile(QWidget* parent, const QString& proposed, const QStringList& filters,
                             QString* selectedFilter, int* range) override;
    QColor Colour(QWidget* parent, const QColor& initial) override;
    // Does nothing while no tracked box is open.
    void CancelQuestion() override;

private:
    /// @brief The box now open, to be closed by CancelQuestion.
    QPointer<QMessageBox> m_box;
};
