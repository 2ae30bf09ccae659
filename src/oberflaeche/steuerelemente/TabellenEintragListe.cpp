/*
 * Runs in-place editing of a tree-widget table with a single QLineEdit that is moved from cell to
 * cell. A click or a walking key first closes the open edit, then changes m_nAktZeile and
 * m_nAktSpalte, then opens the edit on the new cell. That order matters because BeendeEdit writes
 * the text to whatever cell those two members name. The event filter sees the keys of both the
 * list and the edit, and closes the edit when it loses the focus.
 */
#include "oberflaeche/steuerelemente/TabellenEintragListe.h"

#include "kern/eingaben/TabellenNavigation.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <vector>

CTabellenEintragListe::CTabellenEintragListe(QWidget* parent, std::function<QString(int)> texte)
    : QTreeWidget(parent), m_texte(std::move(texte))
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    // The list filters its own events, so Tab and the arrow keys reach Taste before the widget's
    // normal key handling.
    installEventFilter(this);
}

// Adds up the widths of the columns to the left and subtracts the scroll offset: with widths 40
// and 80 and an offset of 10, column 2 starts at 110. Both callers in this class make sure that
// the row exists.
QRect CTabellenEintragListe::ZellRechteck(int nZeile, int nSpalte) const
{
    const QRect zeile = visualItemRect(topLevelItem(nZeile));
    int links = -horizontalOffset();
    for (int c = 0; c < nSpalte; ++c)
        links += columnWidth(c);
    return QRect(links, zeile.top(), columnWidth(nSpalte), zeile.height());
}

void CTabellenEintragListe::PasseSpaltenAn()
{
    const QFontMetrics fm(font());
    const int n = columnCount();
    if (n >= 1)
        setColumnWidth(0, std::max(fm.horizontalAdvance(QStringLiteral("N999")) + 10, 40));
    if (n >= 2)
        setColumnWidth(1, std::max(fm.horizontalAdvance(QStringLiteral("-99999")) + 10, 80));
    if (n >= 3) {
        QString bezeichnung = m_texte ? m_texte(32910) : QString();
        if (bezeichnung.isEmpty())
            bezeichnung = QStringLiteral("Bezeichnung");
        const int rest = viewport()->width() - columnWidth(0) - columnWidth(1);
        // The last column fills the space left over, but never gets narrower than its heading plus
        // 20 or than 80. A viewport of 400 with columns of 40 and 80 leaves 280 for it.
        setColumnWidth(2, std::max({fm.horizontalAdvance(bezeichnung) + 20, 80, rest}));
    }
}

void CTabellenEintragListe::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    PasseSpaltenAn();
    // The edit is placed by hand over its cell, so it has to follow when the column widths change.
    if (m_bEditAktiv && m_editZelle && topLevelItem(m_nAktZeile))
        m_editZelle->setGeometry(ZellRechteck(m_nAktZeile, m_nAktSpalte));
}

void CTabellenEintragListe::StarteEdit()
{
    QTreeWidgetItem* zeile = topLevelItem(m_nAktZeile);
    // Column 0 is never edited. As m_nSpalten starts at 0 and m_bEditierbar at false, no edit
    // opens until the owner has set both.
    if (!m_bEditierbar || !zeile || m_nAktSpalte < 1 || m_nAktSpalte >= m_nSpalten)
        return;
    m_strAlt = zeile->text(m_nAktSpalte);
    // Created on first use and then kept. Its parent is the viewport, so the coordinates from
    // ZellRechteck fit without conversion and Qt deletes it along with the table.
    if (!m_editZelle) {
        m_editZelle = new QLineEdit(viewport());
        m_editZelle->setObjectName(QStringLiteral("1132"));
        m_editZelle->setFont(font());
        m_editZelle->installEventFilter(this);
    }
    m_editZelle->setEnabled(true);
    m_editZelle->setGeometry(ZellRechteck(m_nAktZeile, m_nAktSpalte));
    m_editZelle->show();
    m_editZelle->setText(m_strAlt);
    m_editZelle->selectAll();
    m_editZelle->setFocus(Qt::OtherFocusReason);
    scrollToItem(zeile);
    viewport()->update();
    m_bEditAktiv = true;
}

void CTabellenEintragListe::BeendeEdit()
{
    if (!m_editZelle || m_bBeendet)
        return;
    // Giving the focus away below sends FocusOut to the edit, and the event filter calls this
    // method again while m_bEditAktiv is still true. The guard makes that inner call return at
    // once.
    m_bBeendet = true;
    const QString text = m_editZelle->text();
    // Keep the keyboard in the table while the edit disappears.
    if (m_editZelle->hasFocus())
        setFocus(Qt::OtherFocusReason);
    m_editZelle->hide();
    m_editZelle->setEnabled(false);
    viewport()->update();
    // Only text that differs from the text at opening is written back and marks the table as
    // changed. This class never clears m_bGeaendert again.
    if (text != m_strAlt) {
        if (QTreeWidgetItem* zeile = topLevelItem(m_nAktZeile))
            zeile->setText(m_nAktSpalte, text);
        m_bGeaendert = true;
    }
    m_bEditAktiv = false;
    m_bBeendet = false;
}

void CTabellenEintragListe::MausAuf(const QPoint& ort)
{
    int zeile = -1;
    for (int r = 0; r < topLevelItemCount(); ++r) {
        const QRect z = visualItemRect(topLevelItem(r));
        // Only the height decides the row here. QRect::bottom() is the last pixel inside the
        // rectangle, so both bounds are inclusive.
        if (z.top() <= ort.y() && ort.y() <= z.bottom()) {
            zeile = r;
            break;
        }
    }
    if (zeile < 0)
        return;
    std::vector<int> breiten;
    for (int c = 0; c < columnCount(); ++c)
        breiten.push_back(columnWidth(c));
    // The widths count from the left edge of the content, so the scroll offset is added to the
    // click: x = 30 with an offset of 100 is looked up at 130.
    const int spalte = SpalteBeiX(breiten, ort.x() + horizontalOffset());
    if (spalte < 0 || spalte >= m_nSpalten)
        return;
    if (m_bEditAktiv)
        BeendeEdit();
    // A click on column 0 still makes it the current cell, though StarteEdit then opens nothing.
    // Walking with the keys continues from there.
    m_nAktZeile = zeile;
    m_nAktSpalte = spalte;
    StarteEdit();
}

void CTabellenEintragListe::mousePressEvent(QMouseEvent* event)
{
    // The list's own selection handling does not run.
    MausAuf(event->position().toPoint());
}

void CTabellenEintragListe::mouseDoubleClickEvent(QMouseEvent* event)
{
    MausAuf(event->position().toPoint());
}

bool CTabellenEintragListe::Taste(QKeyEvent* event)
{
    // False hands the event on to its receiver, so a held letter keeps repeating in the edit while
    // a held walking key does not run through the cells.
    if (event->isAutoRepeat())
        return false;
    const CZelle aktuell{m_nAktZeile, m_nAktSpalte};
    CZelle neu;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        neu = NaechsteZelle(aktuell, topLevelItemCount(), m_nSpalten);
        break;
    case Qt::Key_Up:
        neu = VorherigeZelle(aktuell, topLevelItemCount(), m_nSpalten);
        break;
    default:
        // Typing goes to the open edit; the list itself takes no keys.
        return !m_bEditAktiv;
    }
    if (m_bEditAktiv)
        BeendeEdit();
    m_nAktZeile = neu.m_nZeile;
    m_nAktSpalte = neu.m_nSpalte;
    StarteEdit();
    return true;
}

bool CTabellenEintragListe::eventFilter(QObject* objekt, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (objekt == this || objekt == m_editZelle))
        return Taste(static_cast<QKeyEvent*>(event));
    if (objekt == m_editZelle && event->type() == QEvent::FocusOut && m_bEditAktiv)
        BeendeEdit();
    // The focus event is not swallowed: the edit still handles it itself after BeendeEdit has run.
    return QTreeWidget::eventFilter(objekt, event);
}
