/*
 * Fills two lists with rows from configuration files and then keeps their state column up to date.
 * BaueListen runs once from the constructor: it sizes both lists, lets the model read the files
 * and adds one item for each row it delivers. The timer starts just when that reading succeeded.
 * Each refresh then asks the model for the indices of changed rows and rewrites those cells alone,
 * which works because an item's position in the list equals its index in the model.
 */
#include "oberflaeche/bildschirme/maschine/KoppelFrame.h"

#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/plc/PlcDaten.h"
#include "fendra/DialogEinheiten.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

using K = CKoppelbereich;

// The TypeWriter hint makes Qt look for another typewriter face where Courier is not installed, so
// that addresses stay aligned.
QFont Courier()
{
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace

CKoppelView::CKoppelView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CKoppelView"));
    setAutoFillBackground(true);
    const CDialogEinheiten d(font());
    const int ids[] = {1570, 1567};
    const int xs[] = {8, 190};
    for (int i = 0; i < 2; ++i) {
        auto* l = new QTreeWidget(this);
        l->setObjectName(QString::number(ids[i]));
        l->setGeometry(d.Rechteck(xs[i], 6, 164, 195));
        l->setRootIsDecorated(false);
        // Lets Qt take the height of one row for all. This holds as long as the items are single
        // lines in one font.
        l->setUniformRowHeights(true);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setFont(Courier());
        l->setColumnCount(3);
        // The last column must keep the width BaueListen gives it and not grow to the edge.
        l->header()->setStretchLastSection(false);
        m_aListen[static_cast<std::size_t>(i)] = l;
    }
    m_stEingaenge = new QLabel(QStringLiteral("Daten von der NC-Steuerung lesen"), this);
    m_stEingaenge->setObjectName(QStringLiteral("1575"));
    m_stEingaenge->setGeometry(d.Rechteck(8, 204, 164, 10));
    m_stAusgaenge = new QLabel(QStringLiteral("Daten zur NC-Steuerung schreiben"), this);
    m_stAusgaenge->setObjectName(QStringLiteral("1577"));
    m_stAusgaenge->setGeometry(d.Rechteck(190, 204, 164, 10));
}

CKoppelFrame::CKoppelFrame(CMainFrame& rahmen, CKoppelDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 266, CKoppelModell::kTitel, CKoppelModell::Menue())
{
    m_pView = new CKoppelView(this);
    setWidget(m_pView);
    m_pModell = std::make_unique<CKoppelModell>(dokument.Plc().Abbild(), *this, rahmen.Umgebung().Fehler());
    // Needs the view for its lists and the model for its rows, so it comes after both.
    BaueListen();
}

CKoppelFrame::~CKoppelFrame() = default;

void CKoppelFrame::BaueListen()
{
    // The widths are measured once, with the right list, and serve both. A list that the
    // three columns would overflow is widened, so that no state hides behind a scroll bar.
    QTreeWidget* rechts = m_pView->m_aListen[1];
    const QFontMetrics fm(rechts->font());
    const QString titel[] = {QText(33322), QText(33283), QText(33324)};
    const int b0 = std::max(fm.horizontalAdvance(titel[0]) + 20, 70);
    const int b1 = std::max(fm.horizontalAdvance(titel[1]) + 20, 150);
    // The room lost to the frame on both sides and to a vertical scroll bar, reserved even while
    // no bar is shown.
    const int nRand = rechts->frameWidth() * 2 + rechts->verticalScrollBar()->sizeHint().width();
    const int nInnen = rechts->width() - nRand;
    // The state column takes what is left, less 16 pixels, but never less than its title needs or
    // 30. With nInnen = 400, b0 = 70 and b1 = 150 it gets 164; with nInnen = 240 just 4 would
    // remain, so the minimum applies.
    const int b2 = std::max(nInnen - 16 - b0 - b1, std::max(fm.horizontalAdvance(titel[2]) + 20, 30));
    // Grows the list only if the columns do not fit. In the narrow case, with b2 = 30, the sum is
    // 250 + nRand + 2, which is 12 pixels more than the old width of 240 + nRand.
    const int nBreite = std::max(rechts->width(), b0 + b1 + b2 + nRand + 2);
    int x = m_pView->m_aListen[0]->x();
    for (QTreeWidget* l : m_pView->m_aListen) {
        l->setHeaderLabels({titel[0], titel[1], titel[2]});
        l->header()->resizeSection(0, b0);
        l->header()->resizeSection(1, b1);
        l->header()->resizeSection(2, b2);
        l->headerItem()->setTextAlignment(2, Qt::AlignCenter);
        l->setGeometry(x, l->y(), nBreite, l->height());
        // Moves the right list along with the widened left one, leaving 12 pixels between them.
        x += nBreite + 12;
    }
    // The captions were placed for the original list positions, so they follow the lists sideways;
    // their height on the form stays.
    for (QLabel* t : {m_pView->m_stEingaenge, m_pView->m_stAusgaenge})
        t->move(t == m_pView->m_stEingaenge ? m_pView->m_aListen[0]->x() : m_pView->m_aListen[1]->x(), t->y());

    const std::filesystem::path konfiguration = umgebung::KonfigurationVerzeichnis(Dok().Umgebung().Programm());
    const bool bGebaut = m_pModell->Baue(konfiguration);
    // The rows as far as they were read; without both files they keep "0" and no refresh runs.
    for (int n = 0; n < 2; ++n) {
        QTreeWidget* l = m_pView->m_aListen[static_cast<std::size_t>(n)];
        QList<QTreeWidgetItem*> zeilen;
        for (const SKoppelZeile& z : m_pModell->Bereich().Zeilen(static_cast<K::EListe>(n))) {
            auto* item = new QTreeWidgetItem({Qt8(z.strAdresse), Qt8(z.strName), QStringLiteral("0")});
            item->setTextAlignment(2, Qt::AlignCenter);
            zeilen.push_back(item);
        }
        // Keeps the order of Zeilen. Sorting or inserting items here would break the index lookup
        // in Aktualisiere.
        l->addTopLevelItems(zeilen);
        if (!zeilen.isEmpty())
            l->setCurrentItem(zeilen.front());
    }
    if (bGebaut)
        StarteTimer(CKoppelModell::kTimerMs);
}

void CKoppelFrame::OnSetFocus()
{
    // The screen toolbar stays as it is.
    CBildschirmFrame::ZeigeTasten(CKoppelModell::Tasten());
}

bool CKoppelFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CKoppelFrame::OnBefehl(unsigned nBefehl) { return m_pModell->OnBefehl(nBefehl); }

void CKoppelFrame::Aktualisiere()
{
    if (!m_pModell->Aktualisiere())
        return;
    const QString eins = QStringLiteral("1"), null = QStringLiteral("0");
    for (int n = 0; n < 2; ++n) {
        const auto liste = static_cast<K::EListe>(n);
        QTreeWidget* l = m_pView->m_aListen[static_cast<std::size_t>(n)];
        // z is a row index of this same list; topLevelItem returns null for an index outside it,
        // so items and model rows must stay equal in number.
        for (std::size_t z : m_pModell->Geaendert(liste))
            l->topLevelItem(static_cast<int>(z))->setText(2, m_pModell->Bereich().Zustand(liste, z) ? eins : null);
    }
}
