/*
 * Shows the document's source bytes and searches them as Latin-1 text. Fill fetches the bytes when
 * the view is shown, before a find, and after a finished load if the view is visible. Find passes
 * the text to FindWholeWord and selects from the offset it returns.
 */
#include "ui/SourceView.h"

#include <array>
#include <functional>

#include "app/MorvaneDoc.h"

namespace {

/// @brief Latin-1 characters as a case-blind comparison sees them.
const std::array<char16_t, 256>& FoldedLatin1() {
    // Built once, on the first call, so that comparing characters costs only a table look-up.
    static const std::array<char16_t, 256> folded = [] {
        std::array<char16_t, 256> table{};
        for (int c = 0; c < 256; ++c) table[std::size_t(c)] = QChar(c).toCaseFolded().unicode();
        return table;
    }();
    return folded;
}

struct FoldedHash {
    // The searcher needs characters that compare equal to hash alike, so both functors use the
    // same table. The cast keeps bytes above 0x7f from becoming negative indices.
    std::size_t operator()(char c) const { return FoldedLatin1()[uchar(c)]; }
};

struct FoldedEqual {
    bool operator()(char a, char b) const {
        return FoldedLatin1()[uchar(a)] == FoldedLatin1()[uchar(b)];
    }
};

bool IsWordPart(char c) {
    return QChar(uchar(c)).isLetterOrNumber();
}

}  // namespace

CSourceView::CSourceView(CMorvaneDoc& document, QWidget* parent)
    : CTextLinesView(10, parent), m_document(document) {
    connect(&m_document, &CMorvaneDoc::Update, this, &CSourceView::OnUpdate);
}

void CSourceView::OnUpdate(const PlotHint& hint) {
    if (hint.code == HINT_LOAD_FINISHED && isVisible()) Fill();
}

void CSourceView::showEvent(QShowEvent* event) {
    CTextLinesView::showEvent(event);
    Fill();
}

void CSourceView::Fill() {
    // The very bytes the load read; a load that could not read the file leaves the text shown.
    if (m_document.IsLoading()) return;
    std::shared_ptr<const std::string> bytes = m_document.GetSourceBytes();
    // Compares the pointers, not the contents, so showing the tab again costs nothing.
    if (bytes && bytes != Text()) SetText(std::move(bytes));
}

std::size_t CSourceView::FindWholeWord(const std::string& text, const QString& word) {
    std::string needle;
    for (const QChar c : word) {
        // The text is Latin-1: a character beyond it cannot occur there.
        if (c.unicode() > 0xff) return std::string::npos;
        needle.push_back(char(c.unicode()));
    }
    if (needle.empty()) return std::string::npos;
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end(), FoldedHash{},
                                                      FoldedEqual{});
    for (auto from = text.begin();;) {
        const auto [match, end] = searcher(from, text.end());
        if (match == text.end()) return std::string::npos;
        // Looking for "O2" in "CO2 O2", the match at 1 is refused because a letter precedes it;
        // the search resumes at 2 and returns 4.
        if ((match == text.begin() || !IsWordPart(match[-1])) &&
            (end == text.end() || !IsWordPart(*end)))
            return std::size_t(match - text.begin());
        from = match + 1;
    }
}

bool CSourceView::Find(const QString& text) {
    Fill();
    if (!Text()) return false;
    const std::size_t match = FindWholeWord(*Text(), text);
    if (match == std::string::npos) return false;
    Select(match, match + kFindSelection);
    ShowAtTop(match);
    return true;
}

QString CSourceView::CaretText() const {
    const std::size_t start = SelectionStart();
    const int line = LineOf(start);
    return QString::asprintf("Line: % 3d  Pos: % 2d", line, int(start - LineStart(line)));
}
