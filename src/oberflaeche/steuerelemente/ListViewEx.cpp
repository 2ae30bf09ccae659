/*
 * Draws complete list rows by hand once PreCreateWindow has switched on full-row mode; before
 * that, drawRow hands over to Qt. A row's images, colour and highlight come from item data on
 * column 0, while the other columns supply only text. The viewport width recorded in viewportEvent
 * lets the selection bar run past the last column. Focus, selection and current-row changes go to
 * the base class first and then request a repaint of the visible area, since each can alter the
 * look of whole rows.
 */
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include "oberflaeche/steuerelemente/QtZeichenMetrik.h"

#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QStyleOptionFocusRect>

namespace {
constexpr int kBildGroesse = 16;
constexpr int kOffsetErsteSpalte = 4;   // text offset and 2 pixels margin on each side
constexpr int kOffsetSpalte = 12;       // text offset and 6 pixels margin on each side

// Draws a 16 x 16 image; blend tints its opaque pixels half with the given colour.
void ZeichneBild(QPainter* p, const QPoint& ort, const QPixmap& bild, const QColor* blend)
{
    QPixmap kopie = bild.scaled(kBildGroesse, kBildGroesse, Qt::IgnoreAspectRatio,
                                Qt::SmoothTransformation);
    // SourceAtop keeps the alpha of the image, so transparent pixels stay transparent. Alpha 128
    // of 255 gives the half tint, and the inner scope ends the painter before the copy is drawn.
    if (blend) {
        QPainter bp(&kopie);
        bp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        QColor halb = *blend;
        halb.setAlpha(128);
        bp.fillRect(kopie.rect(), halb);
    }
    p->drawPixmap(ort, kopie);
}
} // namespace

CListViewEx::CListViewEx(QWidget* parent) : QTreeView(parent)
{
    // Copied once: a later palette change doesn't reach these three colours, only their setters
    // do.
    m_clrTextBk = palette().color(QPalette::Base);
    m_clrBkgnd = palette().color(QPalette::Base);
    m_clrText = palette().color(QPalette::Text);
}

void CListViewEx::PreCreateWindow()
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // The last column keeps its own width; drawRow fills the rest of the row instead.
    header()->setStretchLastSection(false);
    m_bFullRowSel = true;
}

// pDaten must not be null, and the view does not take ownership of it. The titles are set on the
// model, so other views of the same model show them too.
void CListViewEx::RichteListeEin(QStandardItemModel* pDaten, const QStringList& kopf,
                                 QAbstractItemView::SelectionMode modus)
{
    PreCreateWindow();
    setModel(pDaten);
    setSelectionMode(modus);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    pDaten->setHorizontalHeaderLabels(kopf);
}

QString CListViewEx::MakeShortString(const QFontMetrics& fm, const QString& text,
                                     int nSpaltenBreite, int nOffset)
{
    // The leading :: is needed because the member of the same name hides the free function. The
    // text passes through UTF-8 both ways.
    return QString::fromStdString(::MakeShortString(CQtZeichenMetrik(fm), text.toStdString(),
                                                    nSpaltenBreite, nOffset));
}

void CListViewEx::SetTextBkColor(const QColor& farbe)
{
    m_clrTextBk = farbe;
    viewport()->update();
}

// Colours the area without rows through the viewport palette and also the ground behind the small
// images. The bar behind the texts has its own colour, m_clrTextBk.
void CListViewEx::SetBkColor(const QColor& farbe)
{
    m_clrBkgnd = farbe;
    QPalette p = viewport()->palette();
    p.setColor(QPalette::Base, farbe);
    viewport()->setPalette(p);
    viewport()->update();
}

void CListViewEx::SetTextColor(const QColor& farbe)
{
    m_clrText = farbe;
    viewport()->update();
}

void CListViewEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    if (!m_bFullRowSel) {
        QTreeView::drawRow(painter, option, index);
        return;
    }
    const QModelIndex erste = index.siblingAtColumn(0);
    const int oben = option.rect.top();
    const int hoehe = option.rect.height();
    const QHeaderView* kopf = header();

    const bool fokus = hasFocus();
    // Without focus a selected row looks unselected unless m_bShowSelAlways is set; a drop target
    // is highlighted in either case.
    const bool ausgewaehlt =
        ((fokus || m_bShowSelAlways) && selectionModel()
         && selectionModel()->isSelected(erste))
        || erste.data(RolleDropHervorgehoben).toBool();

    // Column 0: state image, small image, then the label.
    const int x0 = kopf->sectionViewportPosition(0);
    const int breite0 = kopf->sectionSize(0);
    const QRect element(x0, oben, breite0, hoehe);
    // Each non-empty image list reserves 16 pixels in every row, even one without an image, so
    // labels line up. With both lists and a column from 0 to 100, the small image starts at 16 and
    // the label at 32 with width 68. A column narrower than its images gives label width 0, not a
    // negative one.
    int xLabel = x0;
    if (!m_aStatusBilder.isEmpty())
        xLabel += kBildGroesse;
    const QRect bildRechteck(xLabel, oben, kBildGroesse, hoehe);
    if (!m_aBilder.isEmpty())
        xLabel += kBildGroesse;
    const QRect label(xLabel, oben, std::max(0, x0 + breite0 - xLabel), hoehe);

    // Takes the furthest right edge, not that of the last index, because header sections can be
    // moved. Columns ending at 180 in a 300 pixel viewport give a bar up to 300.
    int rechts = x0 + breite0;
    for (int s = 1; s < kopf->count(); ++s) {
        if (!kopf->isSectionHidden(s))
            rechts = std::max(rechts, kopf->sectionViewportPosition(s) + kopf->sectionSize(s));
    }
    if (m_bClientWidthSel && rechts < m_cxClient)
        rechts = m_cxClient;
    // The bar starts at the label, so the images stay outside the highlight.
    const QRect zeile(label.left(), oben, rechts - label.left(), hoehe);

    painter->save();
    painter->setFont(font());
    const QColor hervor = palette().color(QPalette::Highlight);
    painter->fillRect(zeile, ausgewaehlt ? hervor : m_clrTextBk);
    // A row may carry its own text colour in its first column (the custom draw of a list).
    const QVariant vordergrund = erste.data(Qt::ForegroundRole);
    // Without a colour in the item the variant is invalid and doesn't convert, so m_clrText
    // applies. A selected row ignores both.
    const QColor text = vordergrund.canConvert<QBrush>() ? vordergrund.value<QBrush>().color() : m_clrText;
    painter->setPen(ausgewaehlt ? palette().color(QPalette::HighlightedText) : text);

    // Missing data converts to 0, which means no state image; number 1 picks list entry 0.
    const int status = erste.data(RolleStatusBild).toInt();
    if (status > 0 && status <= m_aStatusBilder.size())
        ZeichneBild(painter, element.topLeft(), m_aStatusBilder[status - 1], nullptr);

    if (!m_aBilder.isEmpty() && element.width() >= 2) {
        const QVariant nr = erste.data(RolleBild);
        // The isValid test matters because missing data would also convert to 0 and draw the first
        // image.
        if (nr.isValid() && nr.toInt() >= 0 && nr.toInt() < m_aBilder.size()) {
            const QColor* blend = nullptr;
            // Cut takes precedence over selected: the image fades towards the background instead
            // of the highlight.
            if (erste.data(RolleAusgeschnitten).toBool())
                blend = &m_clrBkgnd;
            else if (ausgewaehlt)
                blend = &hervor;
            // Fills the full row height, since the bar left this part out and the image may be
            // lower than the row.
            painter->fillRect(bildRechteck.left(), oben, kBildGroesse, hoehe, m_clrBkgnd);
            ZeichneBild(painter, bildRechteck.topLeft(), m_aBilder[nr.toInt()], blend);
        }
    }

    const QFontMetrics fm(font());
    const int einzeilig = Qt::TextSingleLine | Qt::AlignVCenter;
    const QString text0 = erste.data(Qt::DisplayRole).toString();
    // The insets of 2 pixels per side add up to kOffsetErsteSpalte; change both together, or
    // shortened text no longer matches the room it gets. The 6 pixel insets and kOffsetSpalte are
    // tied in the same way.
    painter->drawText(label.adjusted(2, 0, -2, 0), einzeilig | Qt::AlignLeft,
                      MakeShortString(fm, text0, label.width(), kOffsetErsteSpalte));

    for (int s = 1; s < kopf->count(); ++s) {
        if (kopf->isSectionHidden(s))
            continue;
        const QRect zelle(kopf->sectionViewportPosition(s), oben, kopf->sectionSize(s), hoehe);
        const QString text = index.siblingAtColumn(s).data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QString kurz = MakeShortString(fm, text, zelle.width(), kOffsetSpalte);
        // A shortened text always starts at the left, so its "..." shows where it was cut.
        int ausrichtung = Qt::AlignLeft;
        if (kurz == text) {
            const int spalte =
                model()->headerData(s, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
            if (spalte & Qt::AlignRight)
                ausrichtung = Qt::AlignRight;
            else if (spalte & Qt::AlignHCenter)
                ausrichtung = Qt::AlignHCenter;
        }
        painter->drawText(zelle.adjusted(6, 0, -6, 0), einzeilig | ausrichtung, kurz);
    }

    // Row numbers repeat under different parents, so the parent is compared as well.
    if (fokus && currentIndex().isValid() && currentIndex().row() == index.row()
        && currentIndex().parent() == index.parent()) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = zeile;
        fr.backgroundColor = ausgewaehlt ? hervor : m_clrTextBk;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, painter, this);
    }
    painter->restore();
}

bool CListViewEx::viewportEvent(QEvent* event)
{
    // The client width changes also when a scroll bar comes or goes, so it is taken from the
    // viewport's own size changes.
    if (event->type() == QEvent::Resize)
        m_cxClient = static_cast<QResizeEvent*>(event)->size().width();
    return QTreeView::viewportEvent(event);
}

void CListViewEx::RepaintSelectedItems()
{
    // The whole visible area: rows switch between the selected and the unfocused look, and the
    // bar beyond the last column belongs to no cell that Qt would repaint on its own.
    if (m_bFullRowSel)
        viewport()->update();
}

void CListViewEx::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    RepaintSelectedItems();
}

void CListViewEx::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    RepaintSelectedItems();
}

void CListViewEx::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    RepaintSelectedItems();
}

void CListViewEx::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    RepaintSelectedItems();
}
