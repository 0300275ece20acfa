#pragma once

#include <QPlainTextEdit>

#include <memory>
#include <string>

#include "app/PlotHint.h"

class CMorvaneDoc;

/// @brief The "Source file" tab: the text of the file the document was loaded from, read-only,
/// searchable from the find box. A large file is laid out when the tab is first seen or searched
/// after the load, not while the species list waits to be drawn.
class CSourceView : public QPlainTextEdit {
    Q_OBJECT

public:
    /// @brief How many characters a find selects, from the start of the match.
    static constexpr int kFindSelection = 324;

    explicit CSourceView(CMorvaneDoc& document, QWidget* parent = nullptr);

    /// @brief Selects the first whole-word match of @p text (any case) and brings its line to the
    /// top; false when there is none.
    bool Find(const QString& text);
    /// @brief "Line: % 3d  Pos: % 2d" for the caret.
    QString CaretText() const;

private:
    void OnUpdate(const PlotHint& hint);
    void showEvent(QShowEvent* event) override;
    /// @brief Shows the bytes of the last load if they are not shown yet.
    void Fill();
    CMorvaneDoc& m_document;
    /// @brief The bytes now shown: a paste or delete refills the views, not the source.
    std::shared_ptr<const std::string> m_shown;
};
