/*
 * Shows the values model in a tree view set up to look like a flat grid. The view creates the
 * model and the delegate as its children, so both are destroyed with it. RowCount and Text ask the
 * model directly and therefore give the same contents that are drawn.
 */
#include "ui/ValuesView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "ui/ValuesModel.h"

namespace {

// Cells framed like a grid, as a list with grid lines shows them.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The cell is painted first so that its background does not cover the lines. Each cell
        // draws only its right and bottom edges; the neighbours supply the other two, which keeps
        // the lines one pixel wide.
        QStyledItemDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        const QRect& r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

}  // namespace

CValuesView::CValuesView(CMorvaneDoc& document, QWidget* parent)
    : QTreeView(parent), m_model(new CValuesModel(document, this)) {
    setModel(m_model);
    // At least 100 pixels, and never narrower than the header's text.
    const QFontMetrics head(header()->font());
    // With a space 4 pixels wide the margin is 20: a title of 150 pixels gets a column of 170,
    // while one of 60 would need 80 and gets 100.
    const int margin = 2 * head.horizontalAdvance(' ') + 12;
    for (int c = 0; c < CValuesModel::kColumns; ++c)
        setColumnWidth(c, std::max(100, head.horizontalAdvance(
                                            m_model->headerData(c, Qt::Horizontal).toString()) +
                                            margin));
    setItemDelegate(new GridDelegate(this));
    setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them, which matters for large selections; it
    // holds because every cell is a single line of text.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
}

int CValuesView::RowCount() const {
    return m_model->rowCount();
}

QString CValuesView::Text(int row, int column) const {
    return m_model->Text(row, column);
}
