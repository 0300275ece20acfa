#include "ui/ValuesView.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "app/MorvaneDoc.h"
#include "species/NumberText.h"
#include "species/Units.h"

namespace {

constexpr int kEntryRole = Qt::UserRole + 1;

QString General(double value) {
    return QString::fromStdString(FormatGeneral(value));
}

// Cells framed like a grid, as a list with grid lines shows them.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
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
    : QTreeWidget(parent), m_document(document) {
    // The middle dot is the program's 8-bit 0xB7.
    setHeaderLabels({"Specie", "Enthalpy [kJoul/mole]",
                     QString::fromLatin1("Entropy [Joul/(mole\xb7K)]"),
                     QString::fromLatin1("Heat capacity [Joul/(mole\xb7K)]"), "Temperature [K]"});
    // At least 100 pixels, and never narrower than the header's text.
    const QFontMetrics head(header()->font());
    const int margin = 2 * head.horizontalAdvance(' ') + 12;
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, std::max(100, head.horizontalAdvance(headerItem()->text(c)) + margin));
    setItemDelegate(new GridDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAllColumnsShowFocus(true);
    connect(&m_document, &CMorvaneDoc::Update, this, &CValuesView::OnUpdate);
    // Another window on the document shows the species selected so far.
    if (!m_document.IsLoading())
        for (const auto& [identifier, entry] : m_document.GetSelection()) {
            PlotHint hint;
            hint.code = HINT_SPECIE_SELECTED;
            hint.entry = entry;
            hint.temperature = m_document.GetCurrentTemperature();
            OnUpdate(hint);
        }
}

void CValuesView::OnUpdate(const PlotHint& hint) {
    switch (hint.code) {
        case HINT_CONTENTS_CLEARED:
            clear();
            m_temperature = -1.0;
            break;
        case HINT_SPECIE_SELECTED: {
            if (!hint.entry) break;
            auto* item = new QTreeWidgetItem(this);
            item->setText(0, QString::fromLatin1(hint.entry->species->GetName().c_str()));
            item->setData(0, kEntryRole, QVariant::fromValue(static_cast<const void*>(hint.entry)));
            if (hint.temperature == m_temperature)
                Compute(*item, hint.temperature);
            else
                Recompute(hint.temperature);
            break;
        }
        case HINT_SPECIE_DESELECTED:
            if (!hint.entry) {
                clear();
                break;
            }
            for (int i = 0; i < topLevelItemCount(); ++i) {
                if (topLevelItem(i)->data(0, kEntryRole).value<const void*>() == hint.entry) {
                    delete takeTopLevelItem(i);
                    break;
                }
            }
            break;
        case HINT_TEMPERATURE:
            Recompute(hint.temperature);
            break;
        default:
            break;
    }
}

void CValuesView::Recompute(double t) {
    m_temperature = t;
    for (int i = 0; i < topLevelItemCount(); ++i) Compute(*topLevelItem(i), t);
}

void CValuesView::Compute(QTreeWidgetItem& item, double t) {
    const auto* entry =
        static_cast<const SpeciesEntry*>(item.data(0, kEntryRole).value<const void*>());
    const CSpecie& s = *entry->species;
    item.setText(1, General(EnthalpyKJ(s.GetHRT(t), t)));
    item.setText(2, General(PerMoleKelvin(s.GetSR(t))));
    item.setText(3, General(PerMoleKelvin(s.GetCpR(t))));
    item.setText(4, General(t));
}
