#include "ui/SourceView.h"

#include <QScrollBar>
#include <QTextBlock>

#include "app/MorvaneDoc.h"

CSourceView::CSourceView(CMorvaneDoc& document, QWidget* parent)
    : QPlainTextEdit(parent), m_document(document) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont font("Courier New");
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(10);
    setFont(font);
    connect(&m_document, &CMorvaneDoc::Update, this, &CSourceView::OnUpdate);
}

void CSourceView::OnUpdate(const PlotHint& hint) {
    if (hint.code == HINT_LOAD_FINISHED && isVisible()) Fill();
}

void CSourceView::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    Fill();
}

void CSourceView::Fill() {
    // The very bytes the load read; a load that could not read the file leaves the text shown.
    if (m_document.IsLoading()) return;
    const std::shared_ptr<const std::string> bytes = m_document.GetSourceBytes();
    if (!bytes || bytes == m_shown) return;
    m_shown = bytes;
    setPlainText(QString::fromLatin1(bytes->data(), static_cast<qsizetype>(bytes->size())));
    document()->setModified(false);
}

bool CSourceView::Find(const QString& text) {
    if (text.isEmpty()) return false;
    Fill();
    const QTextCursor match = document()->find(text, 0, QTextDocument::FindWholeWords);
    if (match.isNull()) return false;
    QTextCursor selection(document());
    selection.setPosition(match.selectionStart());
    selection.setPosition(
        std::min(match.selectionStart() + kFindSelection, document()->characterCount() - 1),
        QTextCursor::KeepAnchor);
    setTextCursor(selection);
    // The match's line becomes the first visible one, as far as the text allows.
    verticalScrollBar()->setValue(document()->findBlock(match.selectionStart()).blockNumber());
    return true;
}

QString CSourceView::CaretText() const {
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const QTextBlock block = document()->findBlock(start);
    return QString::asprintf("Line: % 3d  Pos: % 2d", block.blockNumber(),
                             start - block.position());
}
