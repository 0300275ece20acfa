#pragma once

#include <QList>
#include <QStringList>

#include "plots/IUserDialogs.h"

// Answers the viewer's questions from fields set by the test and records what was shown.
class FakeDialogs : public IUserDialogs {
public:
    bool questionAnswer = true;
    Answer loadAnswer = Abort;
    QColor colour = QColor(10, 20, 30);
    QString savePath;
    QString saveFilter;  // the file type picked in a save dialog, when set
    int saveRange = 0;
    // What the last save dialog offered: title, proposed path, file types, the type shown first.
    QString saveTitle, proposedPath, offeredFilter;
    QStringList offeredFilters;
    QStringList openPaths;
    QStringList shown;  // "caption: text" of every message and question
    QList<Icon> icons;  // the icon of every message

    void Message(QWidget*, const QString& caption, const QString& text, Icon icon) override {
        shown << caption + ": " + text;
        icons << icon;
    }
    bool Question(QWidget*, const QString& caption, const QString& text) override {
        shown << caption + ": " + text;
        return questionAnswer;
    }
    Answer AbortRetryIgnore(QWidget*, const QString& caption, const QString& text) override {
        shown << caption + ": " + text;
        return loadAnswer;
    }
    QStringList OpenFileNames(QWidget*, const QString&, const QString& filter) override {
        openFilter = filter;
        return openPaths;
    }
    QString openFilter;  // the file types the last Open dialog offered
    QString SaveFileName(QWidget*, const QString& title, const QString& proposed,
                         const QString& filter, QString* selectedFilter) override {
        return Offer(title, proposed, filter.split(";;", Qt::SkipEmptyParts), selectedFilter);
    }
    QString SaveDatabaseFile(QWidget*, const QString& proposed, const QStringList& filters,
                             QString* selectedFilter, int* range) override {
        *range = saveRange;
        return Offer("Save database", proposed, filters, selectedFilter);
    }
    QColor Colour(QWidget*, const QColor&) override { return colour; }
    void CancelQuestion() override { ++cancelled; }
    int cancelled = 0;

private:
    QString Offer(const QString& title, const QString& proposed, const QStringList& filters,
                  QString* selectedFilter) {
        saveTitle = title;
        proposedPath = proposed;
        offeredFilters = filters;
        offeredFilter = selectedFilter ? *selectedFilter : QString();
        if (selectedFilter && !saveFilter.isEmpty()) *selectedFilter = saveFilter;
        return savePath;
    }
};
