#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CChildFrame;
class CMainFrame;
class CMorvaneDoc;

/// @brief Waits for the load of the database the viewer opened at start, so that the start-up
/// modes (check, windows, filter options) act on its species whatever time the load takes.
///
/// Reports once, always from the event loop (never from the constructor), so that a caller may
/// quit the application from the report.
class CStartLoadWatch : public QObject {
    Q_OBJECT

public:
    /// @brief Watches the document of @p frame's active window.
    explicit CStartLoadWatch(CMainFrame& frame, QObject* parent = nullptr);

signals:
    /// @brief The load has ended with species to show in @p child.
    void Loaded(CChildFrame* child);
    /// @brief There is nothing to act on: no file was opened, or its load failed (the user was
    /// told why by the load itself). @p reason says which, for a message.
    void Failed(const QString& reason);

private:
    void Finish();

    QPointer<CChildFrame> m_child;
    QPointer<CMorvaneDoc> m_document;
    QString m_title;
    bool m_opened = false;
    bool m_done = false;
};
