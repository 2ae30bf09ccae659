/*
 * Shows one directory as rows and lets the operator walk into its subdirectories. Fuelle rebuilds
 * the rows and stores the kind of each entry under Qt::UserRole in column 0, where selection,
 * entering and path display read it back. Enter and double click both go through
 * BetreteAusgewaehlte, which extends m_astrPfad and then lists its last element. Fuelle itself
 * leaves the stack alone, so a caller that lists another directory must set the stack first, or
 * the path display shows the old one.
 */
#include "fendra/DateiListe.h"

#include "fendra/FendraTexte.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

} // namespace

CDateiListe::CDateiListe(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // The rows keep the order LeseEintraege gives them; sorting by column text would mix
    // directories and files.
    setSortingEnabled(false);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setColumnCount(3);
    setHeaderLabels({Q(FendraText(IDS_FENDRA_NAME)), Q(FendraText(IDS_FENDRA_GROESSE)), Q(FendraText(IDS_FENDRA_DATUM))});
    headerItem()->setTextAlignment(1, Qt::AlignHCenter);
    // resizeEvent shares out the width itself, so the header must not stretch the last column.
    header()->setStretchLastSection(false);
}

void CDateiListe::Fuelle(const std::string& strVerzeichnis, int nModus)
{
    // Deletes the old items, so an item pointer taken before this call must not be used after it.
    clear();
    const QIcon verzeichnis = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon datei = style()->standardIcon(QStyle::SP_FileIcon);
    for (const SDateiEintrag& e : LeseEintraege(strVerzeichnis, m_strFilter, nModus, m_bVerzeichnisseAnzeigen)) {
        auto* it = new QTreeWidgetItem({Q(e.strName), Q(e.strGroesse), Q(e.strDatum)});
        it->setIcon(0, e.nBild == BILD_VERZEICHNIS ? verzeichnis : datei);
        it->setData(0, Qt::UserRole, e.nBild);
        it->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        addTopLevelItem(it);
    }
    ZeigePfad();
}

// Walks the rows from top to bottom, because selectedItems() promises no list order.
std::vector<SKopierAuswahl> CDateiListe::Auswahl() const
{
    std::vector<SKopierAuswahl> a;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = topLevelItem(i);
        if (it->isSelected())
            a.push_back({it->text(0).toStdString(), it->data(0, Qt::UserRole).toInt() == BILD_VERZEICHNIS});
    }
    return a;
}

void CDateiListe::ZeigePfad()
{
    if (m_pPfadAnzeige)
        m_pPfadAnzeige->setText(Q(m_astrPfad.Letztes()));
}

// With a directory as the current entry, or the option off, the display keeps its text.
void CDateiListe::ZeigePfadNachAuswahl()
{
    const QTreeWidgetItem* it = currentItem();
    if (m_bPfadNachAuswahl && it && it->data(0, Qt::UserRole).toInt() == BILD_DATEI)
        ZeigePfad();
}

// The entry must be current, selected and a directory; otherwise the result is false and neither
// stack nor list changes.
bool CDateiListe::BetreteAusgewaehlte()
{
    const QTreeWidgetItem* it = currentItem();
    if (!it || !it->isSelected() || it->data(0, Qt::UserRole).toInt() != BILD_VERZEICHNIS)
        return false;
    // The name goes onto the stack before Fuelle deletes the item, and Fuelle then shows the new
    // last element as the path.
    m_astrPfad.Betrete(it->text(0).toStdString());
    // The list keeps no mode of its own: a directory entered from the list lists all files.
    Fuelle(m_astrPfad.Letztes(), 0);
    return true;
}

void CDateiListe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // Swallowed while an entry is selected: Enter never reaches the dialog's Copy button then.
        if (currentItem() && currentItem()->isSelected()) {
            BetreteAusgewaehlte();
            e->accept();
            return;
        }
        e->ignore();
        return;
    }
    // The base class moves the current entry, so it has to run before the path display looks at
    // it.
    QTreeWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        ZeigePfadNachAuswahl();
        break;
    default:
        break;
    }
}

void CDateiListe::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTreeWidgetItem* it = itemAt(e->position().toPoint());
    if (it && it->data(0, Qt::UserRole).toInt() == BILD_VERZEICHNIS) {
        // BetreteAusgewaehlte works on the current entry, not on the mouse position. The base
        // class is not called afterwards, as the clicked item no longer exists.
        setCurrentItem(it);
        BetreteAusgewaehlte();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(e);
}

void CDateiListe::mousePressEvent(QMouseEvent* e)
{
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        ZeigePfadNachAuswahl();
}

void CDateiListe::focusInEvent(QFocusEvent* e)
{
    QTreeWidget::focusInEvent(e);
    if (topLevelItemCount() == 0) {
        ZeigePfad();
        return;
    }
    // Picks the first entry, so that the keys have one to work on.
    if (selectedItems().isEmpty()) {
        setCurrentItem(topLevelItem(0));
        topLevelItem(0)->setSelected(true);
    }
    const QTreeWidgetItem* it = currentItem();
    if ((it && it->data(0, Qt::UserRole).toInt() == BILD_DATEI) || !m_bPfadNachAuswahl)
        ZeigePfad();
}

void CDateiListe::resizeEvent(QResizeEvent* e)
{
    QTreeWidget::resizeEvent(e);
    const QFontMetrics fm(font());
    const int nGroesse = fm.horizontalAdvance(QStringLiteral(" 12345 MB "));
    // Two digits longer than a real "dd.mm.yy hh:mm", which leaves some margin in the column.
    const int nDatum = fm.horizontalAdvance(QStringLiteral("899.99.99 99:998"));
    const int nBreite = viewport()->width();
    setColumnWidth(1, nGroesse);
    setColumnWidth(2, nDatum);
    // The name gets what the other two leave: of 300 pixels with 70 and 110 taken it gets 120; of
    // 200 only 20 would remain, so it gets 40.
    setColumnWidth(0, std::max(nBreite - nGroesse - nDatum, 40));
}

void CDateiListe::startDrag(Qt::DropActions /*aktionen*/)
{
    // The drag shows the entry under the mouse and ends where it is let go; it carries no data,
    // so nothing is copied or moved.
    QTreeWidgetItem* it = currentItem();
    if (!it)
        return;
    const QRect r = visualItemRect(it);
    QPixmap bild(r.size());
    bild.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is passed on.
        QPainter p(&bild);
        p.drawPixmap(0, 0, it->icon(0).pixmap(16, 16));
        p.drawText(QRect(20, 0, r.width() - 20, r.height()), Qt::AlignVCenter, it->text(0));
    }
    auto* drag = new QDrag(this);
    // Qt starts no drag without a mime data object, so an empty one is set.
    drag->setMimeData(new QMimeData);
    drag->setPixmap(bild);
    drag->exec(Qt::IgnoreAction);
}
