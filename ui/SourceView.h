#pragma once

#include <cstddef>
#include <string>

#include "app/PlotHint.h"
#include "ui/TextLinesView.h"

class CMorvaneDoc;

/// @brief The "Source file" tab: the text of the file the document was loaded from, read-only,
/// searchable from the find box. It shows the very bytes the load read, shared with the
/// document, so a large database is not held a second time.
class CSourceView : public CTextLinesView {
    Q_OBJECT

public:
    /// @brief How many characters a find selects, from the start of the match.
    static constexpr int kFindSelection = 324;

    explicit CSourceView(CMorvaneDoc& document, QWidget* parent = nullptr);

    /// @brief Selects the first whole-word match of @p text (any case) and brings its line to the
    /// top; false when there is none.
    bool Find(const QString& text);
    /// @brief "Line: % 3d  Pos: % 2d" for the start of the selection.
    QString CaretText() const;

    /// @brief Offset of the first whole-word match of @p word in @p text, without regard to
    /// case; npos when there is none.
    static std::size_t FindWholeWord(const std::string& text, const QString& word);

private:
    void OnUpdate(const PlotHint& hint);
    void showEvent(QShowEvent* event) override;
    /// @brief Shows the bytes of the last load if they are not shown yet.
    void Fill();
    CMorvaneDoc& m_document;
};
