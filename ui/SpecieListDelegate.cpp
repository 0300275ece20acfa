/*
 * Paints the cells of the species list in layers: base colour, swatch in the first column,
 * highlight or sort band, text, and finally the frame. The model supplies the content of each cell
 * through its data roles. The first column goes to PaintName, which draws character by character
 * so that the counts of a formula sit lower. The other columns are shortened by FittedText and
 * drawn in one piece.
 */
#include "ui/SpecieListDelegate.h"

#include <QApplication>
#include <QPainter>

#include <vector>

#include "app/FormulaName.h"
#include "ui/SpecieListModel.h"

namespace {

const QColor kHighlightBand(182, 189, 210);
const QColor kSortColumn(240, 240, 240);
constexpr int kSwatchCell = 18;

// Which characters of @p name are lowered: the counts of a formula, not every digit of a name.
std::vector<bool> Subscripts(const QString& name) {
    // Names are Latin-1, one byte a character, so the flags line up with the characters.
    const QByteArray latin1 = name.toLatin1();
    // The view does not own the bytes, so latin1 has to live until the call returns.
    return FormulaName::Subscripts(
        std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
}

}  // namespace

QSize SpecieListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(kRowHeight);
    return size;
}

void SpecieListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Paired with the restore at the end, so that the pen and font set here do not carry over to
    // the next cell.
    painter->save();
    const QPalette& palette = option.palette;
    const bool highlighted = option.state & QStyle::State_Selected;
    QRect cell = option.rect;

    painter->fillRect(cell, palette.color(QPalette::Base));
    QRect textArea = cell;
    if (index.column() == 0) {
        const QColor swatch = index.data(Qt::DecorationRole).value<QColor>();
        // The swatch is 12 pixels wide: the 18 of its cell less 3 on each side.
        painter->fillRect(
            QRect(cell.left(), cell.top(), kSwatchCell, cell.height()).adjusted(3, 3, -3, -3),
            swatch);
        // The bands and the name start to the right of the swatch, so its colour stays visible in
        // a selected row.
        textArea.setLeft(cell.left() + kSwatchCell);
    }
    // The highlight goes before the sort column's shade, so a selected cell shows only the former.
    if (highlighted)
        painter->fillRect(textArea.adjusted(index.column() == 0 ? 0 : 1, 0, -1, 0), kHighlightBand);
    else if (index.data(SpecieListModel::SortColumnRole).toBool())
        painter->fillRect(textArea, kSortColumn);

    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor textColour =
        foreground.isValid() ? foreground.value<QColor>() : palette.color(QPalette::Text);
    // A name is not drawn in pure red: the first column falls back to the normal text colour,
    // while the other columns keep the red.
    if (index.column() == 0 && textColour == QColor(255, 0, 0))
        textColour = palette.color(QPalette::Text);
    painter->setPen(textColour);

    const QString text = index.data(Qt::DisplayRole).toString();
    const int blank = option.fontMetrics.horizontalAdvance(' ');
    if (index.column() == 0) {
        QRect nameArea = textArea.adjusted(3 + blank - 2, 0, -blank, 0);
        // A species with findings of a database check carries a warning sign at the right.
        if (!index.data(SpecieListModel::FindingRole).toString().isEmpty()) {
            // The sign is a square of 14 pixels, centred in height: in a cell 20 high it starts 3
            // below the top.
            const int side = kSwatchCell - 4;
            const QRect sign(textArea.right() - side - 1, cell.top() + (cell.height() - side) / 2,
                             side, side);
            QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).paint(painter, sign);
            // The name ends short of the sign, so a long one gets its dots there instead of
            // running under it.
            nameArea.setRight(sign.left() - 2);
        }
        PaintName(painter, nameArea, text, option.font);
    } else {
        const QRect inner = textArea.adjusted(blank, 0, -blank, 0);
        const QString shown = FittedText(text, index.column(), option.fontMetrics, inner.width());
        const auto alignment =
            Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter;
        painter->setFont(option.font);
        painter->drawText(inner, int(alignment) | Qt::TextSingleLine, shown);
    }

    // The frame comes after the fills, which would otherwise cover it.
    painter->setPen(palette.color(QPalette::Inactive, QPalette::Mid).lighter(130));
    painter->drawRect(cell.adjusted(0, 0, 0, 0));
    // Only the first column shows the focus, with a second frame drawn inside the cell's own.
    if ((option.state & QStyle::State_HasFocus) && index.column() == 0) {
        painter->setPen(palette.color(QPalette::Dark));
        painter->drawRect(cell.adjusted(1, 0, -2, -1));
    }
    painter->restore();
}

void SpecieListDelegate::PaintName(QPainter* painter, const QRect& area, const QString& name,
                                   const QFont& font) const {
    const QFontMetrics metrics(font);
    const std::vector<bool> lowered = Subscripts(name);
    auto isLowered = [&](int i) { return lowered[static_cast<std::size_t>(i)]; };
    auto widthOf = [&](int i) {
        // A lowered character takes one pixel more on each side. The drawing loop below must
        // advance by the same amounts, or the name would not fit the width measured here.
        return metrics.horizontalAdvance(name[i]) + (isLowered(i) ? 2 : 0);
    };
    int total = 0;
    for (int i = 0; i < name.size(); ++i) total += widthOf(i);
    int count = name.size();
    bool ellipsis = false;
    // A name exactly as wide as the area is shortened too.
    if (total >= area.width()) {
        // With an area of 60 and dots 9 wide, 49 pixels remain: four characters of 10 fit, as a
        // fifth would reach 50. In a very narrow cell none fits and only the dots are drawn.
        const int room = area.width() - metrics.horizontalAdvance("...") - 2;
        int used = 0;
        for (count = 0; count < name.size() && used + widthOf(count) <= room; ++count)
            used += widthOf(count);
        ellipsis = true;
    }
    painter->setFont(font);
    int x = area.left();
    const int baseline = area.top() + 2 + metrics.ascent();
    for (int i = 0; i < count; ++i) {
        if (isLowered(i)) {
            painter->drawText(QPoint(x + 1, baseline + 3), QString(name[i]));
            x += metrics.horizontalAdvance(name[i]) + 2;
        } else {
            painter->drawText(QPoint(x, baseline), QString(name[i]));
            x += metrics.horizontalAdvance(name[i]);
        }
    }
    if (ellipsis) painter->drawText(QPoint(x, baseline), "...");
}

QString SpecieListDelegate::FittedText(const QString& text, int column, const QFontMetrics& metrics,
                                       int width) {
    // The last column loses its middle, so that both the start and the end of a path stay
    // readable; the others lose their end.
    const bool path = column == SpecieListModel::kColumns - 1;
    return metrics.elidedText(text, path ? Qt::ElideMiddle : Qt::ElideRight, width);
}
