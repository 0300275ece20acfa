#pragma once

#include <QStyledItemDelegate>

/// @brief Draws the rows of the species list: colour swatch, formula counts lowered, the grey sort
/// column, cell frames and the highlight band of selected rows.
class SpecieListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kRowHeight = 18;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    /// @brief The text a cell of @p column shows in @p width pixels: cut at the end with "...",
    /// except a source file path, which keeps its file name and loses its middle.
    static QString FittedText(const QString& text, int column, const QFontMetrics& metrics,
                              int width);

private:
    void PaintName(QPainter* painter, const QRect& area, const QString& name,
                   const QFont& font) const;
};
