/*
 * Shows the current basic element of a document on a data page and, if asked for, the list of
 * elements on a second page. The constructor builds the pages once; afterwards ZeigeElement
 * refills the labels and ZeigeElemente the rows, with texts prepared by CBasiselementInfoModell.
 * The list stays empty until its page is first opened. Choices, double clicks and arrow keys in it
 * go to the host through callbacks that may be unset, and m_bFuellen keeps the program's own
 * filling from being taken for a choice.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"

#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Controls of the data page: element, description, travel range X/Y/Z minimum then maximum,
// tool type, length, diameter.
constexpr std::array<int, 11> kFelder = {1129, 1130, 1139, 1188, 1189, 1292, 1296, 1194, 1140, 1141, 1142};

// Number, value, unit and name of parameter row r (0-based).
std::array<int, 4> ZeilenIds(std::size_t r)
{
    // The first ten rows have irregular numbers, so they are listed.
    static constexpr std::array<std::array<int, 4>, 10> kErste = {{{1678, 1132, 1133, 1134},
                                                                   {1135, 1136, 1137, 1138},
                                                                   {1143, 1144, 1145, 1338},
                                                                   {1316, 1317, 1149, 1318},
                                                                   {1154, 1155, 1321, 1157},
                                                                   {1158, 1323, 1325, 1326},
                                                                   {1163, 1165, 1168, 1170},
                                                                   {1171, 1272, 1173, 1174},
                                                                   {1175, 1176, 1275, 1278},
                                                                   {1180, 1182, 1185, 1284}}};
    if (r < kErste.size())
        return kErste[r];
    // Later rows take four consecutive numbers, with the value on the last: row 10 gives 2001,
    // 2004, 2002, 2003 and row 11 gives 2005, 2008, 2006, 2007.
    const int k = static_cast<int>(r - kErste.size());
    return {2001 + 4 * k, 2004 + 4 * k, 2002 + 4 * k, 2003 + 4 * k};
}

QLabel* Feld(int nId, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::number(nId));
    return l;
}

// State image 1: a red disc with an exclamation mark.
QIcon Fehlerbild()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::red);
    p.setPen(Qt::darkRed);
    p.drawEllipse(1, 1, 14, 14);
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(8, 4, 8, 9);
    p.drawPoint(8, 12);
    return QIcon(bild);
}

} // namespace

// dok is held by reference and ppWzDaten as a pointer, so what they refer to must outlive the
// widget. Without the list, m_pListe is not created and the list methods return early.
CBasiselementInfo::CBasiselementInfo(IBasiselementDokument& dok, bool bMitListe, std::function<QString(int)> text,
                                     CWzDatenArray* const* ppWzDaten, CWzTypNamen namen, QWidget* parent)
    : QWidget(parent), m_dok(dok), m_bMitListe(bMitListe), m_text(std::move(text)), m_ppWzDaten(ppWzDaten),
      m_namen(std::move(namen))
{
    setObjectName(QStringLiteral("CBasiselementInfo"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    m_pBlatt = new QTabWidget(this);
    aussen->addWidget(m_pBlatt);

    // Template 165: the page scrolls when the pane is smaller than it.
    m_pDatenSeite = new QScrollArea(m_pBlatt);
    m_pDatenSeite->setObjectName(QStringLiteral("165"));
    m_pDatenSeite->setWidgetResizable(true);
    // Without a parent for now; setWidget below hands it to the scroll area.
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    g->setVerticalSpacing(2);
    int z = 0;
    g->addWidget(new QLabel(QStringLiteral("Element"), seite), z, 0);
    g->addWidget(m_aFelder[0] = Feld(kFelder[0], seite), z++, 1, 1, 3);
    g->addWidget(m_aFelder[1] = Feld(kFelder[1], seite), z++, 0, 1, 4);
    auto* bereich = new QGroupBox(QStringLiteral("Störbereich"), seite);
    auto* bg = new QGridLayout(bereich);
    const char* achsen[6] = {"X-Min.", "Y-Min.", "Z-Min.", "X-Max.", "Y-Max.", "Z-Max."};
    for (int i = 0; i < 6; ++i) {
        bg->addWidget(new QLabel(QString::fromLatin1(achsen[i]), bereich), i, 0);
        // Fields 2 to 7 follow the order of achsen: i = 3 is X-Max. and takes field 5.
        bg->addWidget(m_aFelder[static_cast<std::size_t>(2 + i)] = Feld(kFelder[static_cast<std::size_t>(2 + i)], bereich), i, 1);
        bg->addWidget(new QLabel(QStringLiteral("mm"), bereich), i, 2);
    }
    bg->setColumnStretch(1, 1);
    g->addWidget(bereich, z++, 0, 1, 4);
    auto* wz = new QGroupBox(QStringLiteral("Werkzeug"), seite);
    auto* wg = new QGridLayout(wz);
    const QString wzTexte[3] = {QStringLiteral("WZ-Typ"), QStringLiteral("Wz-Länge"), QStringLiteral("WZ-Durchmesser")};
    for (int i = 0; i < 3; ++i) {
        wg->addWidget(new QLabel(wzTexte[i], wz), i, 0);
        wg->addWidget(m_aFelder[static_cast<std::size_t>(8 + i)] = Feld(kFelder[static_cast<std::size_t>(8 + i)], wz), i, 1);
        // The tool type in row 0 is no measure and gets no unit.
        if (i > 0)
            wg->addWidget(new QLabel(QStringLiteral("mm"), wz), i, 2);
    }
    wg->setColumnStretch(1, 1);
    g->addWidget(wz, z++, 0, 1, 4);
    auto* par = new QGroupBox(QStringLiteral("Parameter"), seite);
    auto* pg = new QGridLayout(par);
    pg->setVerticalSpacing(1);
    for (std::size_t r = 0; r < m_aZeilen.size(); ++r) {
        const auto ids = ZeilenIds(r);
        for (std::size_t s = 0; s < 4; ++s) {
            // The labels of all rows are created here once; ZeigeElement shows as many rows as
            // there are parameters.
            m_aZeilen[r][s] = Feld(ids[s], par);
            pg->addWidget(m_aZeilen[r][s], static_cast<int>(r), static_cast<int>(s));
        }
    }
    pg->setColumnStretch(3, 1);
    g->addWidget(par, z++, 0, 1, 4);
    // The empty row after the last one takes the spare height, so the groups stay together at the
    // top.
    g->setRowStretch(z, 1);
    m_pDatenSeite->setWidget(seite);
    m_pBlatt->addTab(m_pDatenSeite, QStringLiteral("Daten Basiselement"));

    if (m_bMitListe) {
        auto* listenSeite = new QWidget(m_pBlatt);
        listenSeite->setObjectName(QStringLiteral("1545"));
        auto* lg = new QVBoxLayout(listenSeite);
        m_pListe = new QTreeWidget(listenSeite);
        m_pListe->setObjectName(QStringLiteral("1574"));
        m_pListe->setRootIsDecorated(false);
        m_pListe->setAllColumnsShowFocus(true);
        m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
        m_pListe->setHeaderLabels({QString(), m_text(32982), m_text(32983), m_text(32984), m_text(32895)});
        // The description column takes the spare width in Spaltenbreiten; a stretching last column
        // would compete for it.
        m_pListe->header()->setStretchLastSection(false);
        m_pListe->installEventFilter(this);
        lg->addWidget(m_pListe);
        m_pBlatt->addTab(listenSeite, QStringLiteral("Liste Basiselemente"));
        connect(m_pListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* neu) {
            // Filling and clearing the list also change the current item; clearing reports it as
            // null.
            if (m_bFuellen || neu == nullptr)
                return;
            SBasiselementZeile zeile;
            // Gewaehlt gets a row in which just the element's index is set; the host is told only
            // when it returns true.
            zeile.nIndex = neu->data(0, Qt::UserRole).toInt();
            if (CBasiselementInfoModell::Gewaehlt(m_dok, zeile) && m_Gewaehlt)
                m_Gewaehlt();
        });
        connect(m_pListe, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
            if (it != nullptr && m_Editieren)
                m_Editieren(it->data(0, Qt::UserRole).toInt());
        });
    }
    connect(m_pBlatt, &QTabWidget::currentChanged, this, [this](int n) { SeiteGewechselt(n); });
    // The first tab became current before the signal was connected, so the opening page is filled
    // by hand.
    SeiteGewechselt(m_pBlatt->currentIndex());
}

void CBasiselementInfo::SeiteGewechselt(int nSeite)
{
    if (nSeite == 0) {
        ZeigeElement();
        return;
    }
    // From the first visit on the list counts as created; until then ZeigeElemente and
    // ElementlisteNeu return at once.
    m_bListeErzeugt = true;
    ZeigeElemente();
    Spaltenbreiten();
}

void CBasiselementInfo::Aktualisiere()
{
    if (m_bMitListe && m_bListeErzeugt)
        ZeigeElemente();
    else if (m_pBlatt->currentIndex() == 0)
        ZeigeElement();
}

void CBasiselementInfo::ElementlisteNeu()
{
    if (!m_bMitListe || !m_bListeErzeugt)
        return;
    // The document renews its elements first, since the rows are rebuilt from them; the flag makes
    // ZeigeElemente discard the old rows.
    m_dok.ElementlisteNeu();
    m_bNeuFuellen = true;
    ZeigeElemente();
}

void CBasiselementInfo::ZeigeElement()
{
    // Read through both pointers at each call, so a tool table exchanged meanwhile is noticed; if
    // either is null, the model gets null.
    const CWzDatenArray* pWz = m_ppWzDaten != nullptr ? *m_ppWzDaten : nullptr;
    const SBasiselementDaten d = CBasiselementInfoModell::Daten(m_dok.Aktuell(), pWz, m_namen);
    // Same order as kFelder, since both are used with one index.
    const std::string* texte[11] = {&d.strElement,  &d.strBeschreibung, &d.aBereich[0], &d.aBereich[1],
                                    &d.aBereich[2], &d.aBereich[3],     &d.aBereich[4], &d.aBereich[5],
                                    &d.strWzTyp,    &d.strWzLaenge,     &d.strWzDurchmesser};
    for (std::size_t i = 0; i < m_aFelder.size(); ++i)
        m_aFelder[i]->setText(Qt8(*texte[i]));
    for (std::size_t r = 0; r < m_aZeilen.size(); ++r) {
        // Rows past the last parameter are hidden and disabled and keep their old text unseen:
        // with three parameters, rows 0 to 2 show.
        const bool bDa = r < d.aParameter.size();
        if (bDa) {
            const auto& p = d.aParameter[r];
            m_aZeilen[r][0]->setText(Qt8(p.strNummer));
            m_aZeilen[r][1]->setText(Qt8(p.strWert));
            m_aZeilen[r][2]->setText(Qt8(p.strEinheit));
            m_aZeilen[r][3]->setText(Qt8(p.strName));
        }
        for (QLabel* l : m_aZeilen[r]) {
            l->setVisible(bDa);
            l->setEnabled(bDa);
        }
    }
}

void CBasiselementInfo::ZeigeElemente()
{
    if (m_pListe == nullptr || !m_bListeErzeugt)
        return;
    // Set until the end of the method, so that neither the rebuilding nor setCurrentItem below
    // reaches the host as a choice.
    m_bFuellen = true;
    const auto& el = m_dok.Elemente();
    // Without the flag the existing rows are kept and just the selection is brought up to date.
    if (m_bNeuFuellen) {
        m_bNeuFuellen = false;
        m_pListe->clear();
        const QIcon fehler = Fehlerbild();
        const auto zeilen = CBasiselementInfoModell::Zeilen(el, [this](int n) { return m_text(n).toStdString(); });
        for (const SBasiselementZeile& z : zeilen) {
            auto* item = new QTreeWidgetItem(m_pListe);
            item->setText(0, Qt8(z.strNummer));
            if (z.nZustandsbild == 1)
                item->setIcon(0, fehler);
            for (int i = 0; i < 4; ++i)
                item->setText(i + 1, Qt8(z.aZellen[static_cast<std::size_t>(i)]));
            // The handlers and the code below identify an element by this stored index, not by the
            // row's position.
            item->setData(0, Qt::UserRole, z.nIndex);
        }
    }
    // Built from the items in the widget, so it fits whether or not the rows were just rebuilt;
    // only nIndex is filled.
    std::vector<SBasiselementZeile> zeilen(static_cast<std::size_t>(m_pListe->topLevelItemCount()));
    for (int r = 0; r < m_pListe->topLevelItemCount(); ++r)
        zeilen[static_cast<std::size_t>(r)].nIndex = m_pListe->topLevelItem(r)->data(0, Qt::UserRole).toInt();
    const int r = CBasiselementInfoModell::Fuelle(m_dok, zeilen);
    // A negative result names no row and leaves the selection alone.
    if (r >= 0)
        m_pListe->setCurrentItem(m_pListe->topLevelItem(r));
    m_bFuellen = false;
}

void CBasiselementInfo::Spaltenbreiten()
{
    if (m_pListe == nullptr)
        return;
    // Header text plus a margin, at least a minimum; the description takes what is left.
    const QFontMetrics fm(m_pListe->font());
    static constexpr int kRand[5] = {26, 20, 20, 20, 10};
    static constexpr int kMin[5] = {40, 60, 80, 60, 60};
    int b[5];
    for (int i = 0; i < 5; ++i) {
        // Column 0 has no header text, so it is measured for two digits. In column 1 a header 70
        // wide gives 70 + 20 = 90; one 30 wide gives 50 and is raised to the minimum of 60.
        const QString t = i == 0 ? QStringLiteral("99") : m_pListe->headerItem()->text(i);
        b[i] = std::max(fm.horizontalAdvance(t) + kRand[i], kMin[i]);
    }
    // With widths 40, 60, 80, 60, 60 and a viewport of 500, 280 are left for column 2; with 200
    // the rest is -20 and it keeps 80.
    const int rest = m_pListe->viewport()->width() - b[0] - b[1] - b[3] - b[4];
    b[2] = std::max(b[2], rest);
    for (int i = 0; i < 5; ++i)
        m_pListe->setColumnWidth(i, b[i]);
}

bool CBasiselementInfo::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_pListe && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // A held key steps once, as its repeats are ignored.
        if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Right) && !k->isAutoRepeat()) {
            const int n = k->key() == Qt::Key_Left ? -1 : 1;
            // Posted: the host steps after the key's own handling.
            QTimer::singleShot(0, this, [this, n] {
                if (m_Schritt)
                    m_Schritt(n);
            });
        }
    }
    // The filter sees the event before the list does; posting the call lets the viewport take its
    // new width first.
    if (o == m_pListe && e->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { Spaltenbreiten(); });
    return QWidget::eventFilter(o, e);
}
