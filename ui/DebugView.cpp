/*
 * Copies the document's loading log into a text view on demand. A finished load only marks the
 * view stale; Fill then runs at once if the view is visible, or else at its next show event.
 */
#include "ui/DebugView.h"

#include "app/MorvaneDoc.h"

CDebugView::CDebugView(CMorvaneDoc& document, QWidget* parent)
    : CTextLinesView(9, parent), m_document(document) {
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
    CTextLinesView::showEvent(event);
    if (m_stale) Fill();
}

void CDebugView::Fill() {
    m_stale = false;
    SetText(std::make_shared<const std::string>(m_document.GetLogText()));
}
