#pragma once

#include <QFileDialog>

/// @brief The file dialog of every save: Qt's own dialog (not the desktop's, so that it can hold
/// more controls and finish the name), starting from a proposed folder and name, which gives a
/// name typed without an extension the chosen type's before it asks about replacing a file.
class CSaveFileDialog : public QFileDialog {
public:
    /// @param proposed the folder to start in and, unless it is a folder itself, the name typed
    /// in; an empty one leaves the dialog's own choice.
    /// @param filters the file types; @p selectedFilter is shown first when it is one of them.
    CSaveFileDialog(QWidget* parent, const QString& title, const QString& proposed,
                    const QStringList& filters, const QString& selectedFilter);

    /// @brief The one file chosen, with the extension it was saved with.
    QString ChosenPath() const;

    /// @brief Finishes the typed name, then accepts as Qt's dialog does.
    void accept() override;
};
