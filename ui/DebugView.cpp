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
}

void CDebugView::OnUpdate(const PlotHint& hint) {
    if (hint.code != HINT_LOAD_FINISHED) return;
    setPlainText(QString::fromLatin1(m_document.GetLogText().c_str()));
    document()->setModified(false);
}
