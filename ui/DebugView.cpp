#include "ui/DebugView.h"

#include "app/MorvaneDoc.h"

CDebugView::CDebugView(CMorvaneDoc& document, QWidget* parent)
    : QPlainTextEdit(parent), m_document(document) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(9);
    setFont(font);
    connect(&m_document, &CMorvaneDoc::Update, this, &CDebugView::OnUpdate);
    // Another window on a loaded document shows its log when first seen.
    m_stale = m_document.IsLoaded() && !m_document.IsLoading();
}

void CDebugView::OnUpdate(const PlotHint& hint) {
    if (hint.code != HINT_LOAD_FINISHED) return;
    m_stale = true;
    if (isVisible()) Fill();
}

void CDebugView::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    if (m_stale) Fill();
}

void CDebugView::Fill() {
    m_stale = false;
    const std::string log = m_document.GetLogText();
    setPlainText(QString::fromLatin1(log.data(), static_cast<qsizetype>(log.size())));
    document()->setModified(false);
}
