/*
 * Paints a flat tree widget row by row instead of leaving the cells to Qt's delegates. The
 * constructor sets up whole-row selection, and drawRow then derives the look of a complete row
 * from its first cell: selection, marking and focus are decided once and applied across the
 * columns. Colours come from the palette at each paint, apart from m_clrMarkiert.
 */
#include "oberflaeche/steuerelemente/ColorListCtrl.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionFocusRect>

CColorListCtrl::CColorListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    if (!m_bGeleert) {
        clear();
        m_bGeleert = true;
        // A flat list: no indentation for tree levels.
        setIndentation(0);
    }
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CColorListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const QColor fenster = palette().color(QPalette::Base);
    const QColor hervor = palette().color(QPalette::Highlight);
    const QColor text = palette().color(QPalette::Text);
    // Inverts the RGB bits and masks off alpha: black text 0x000000 becomes white 0xFFFFFF on a
    // selected row.
    const QColor invertiert = QColor::fromRgb(~text.rgb() & 0xFFFFFF);
    const QModelIndex erste = index.siblingAtColumn(0);
    const bool ausgewaehlt = selectionModel() && selectionModel()->isSelected(erste);
    const QRect zeile = option.rect;

    painter->save();
    // This also covers the strip right of the last column, which the cell loop doesn't reach.
    if (ausgewaehlt)
        painter->fillRect(zeile, hervor);

    const bool markiert = erste.data(Qt::DisplayRole).toString().contains(u'A');
    const QHeaderView* kopf = header();
    int links = 0;
    for (int s = 0; s < kopf->count(); ++s) {
        // Scrolling shifts the cells left: with widths 100 and 60 and an offset of 20 they start
        // at -20 and 80.
        const QRect zelle(links - horizontalOffset(), zeile.top(), kopf->sectionSize(s),
                          zeile.height());
        links += kopf->sectionSize(s);
        const QModelIndex i = index.siblingAtColumn(s);
        QColor schrift = ausgewaehlt ? invertiert : text;
        if (!(i.flags() & Qt::ItemIsEnabled))
            schrift = palette().color(QPalette::Disabled, QPalette::Text);
        // Selection takes precedence over the marking colour.
        painter->fillRect(zelle, ausgewaehlt ? hervor : (markiert ? m_clrMarkiert : fenster));
        painter->setPen(schrift);
        painter->drawText(zelle, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          i.data(Qt::DisplayRole).toString());
    }
    if (currentIndex().isValid() && currentIndex().row() == index.row()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = zeile;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, painter, this);
    }
    painter->restore();
}
