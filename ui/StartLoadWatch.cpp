#include "ui/StartLoadWatch.h"

#include "app/MorvaneDoc.h"
#include "ui/ChildFrame.h"
#include "ui/MainFrame.h"

CStartLoadWatch::CStartLoadWatch(CMainFrame& frame, QObject* parent)
    : QObject(parent), m_child(frame.ActiveChild()) {
    if (m_child) {
        m_opened = true;
        m_document = &m_child->Document();
        m_title = QString::fromStdString(m_document->GetTitle());
    }
    if (!m_document || !m_document->IsLoading()) {
        // Nothing to wait for: the answer still comes from the event loop.
        QMetaObject::invokeMethod(this, &CStartLoadWatch::Finish, Qt::QueuedConnection);
        return;
    }
    connect(m_document, &CMorvaneDoc::LoadFinished, this, &CStartLoadWatch::Finish);
    // A failed load closes its windows, and its document may go before this hears the end.
    connect(m_document, &QObject::destroyed, this, &CStartLoadWatch::Finish);
}

void CStartLoadWatch::Finish() {
    if (m_done) return;
    m_done = true;
    if (!m_opened)
        emit Failed("no database file was opened");
    else if (!m_document || !m_child || m_document->IsLoading() || m_document->LoadFailed())
        emit Failed(QString("the load of %1 failed").arg(m_title));
    else
        emit Loaded(m_child);
}
