/*
 * Builds an editor window with two exchangeable panes above a 2D drawing and links them to the
 * model m_pModell, which decides on modes, commands and closing. Selections, keys and searches in
 * a pane go through callbacks to the model; results come back through the frame, which swaps panes
 * in Ersetze and refreshes them in AktualisiereAnsichten. Panes and drawing work on the same
 * document data, including the current call pAufruf. The constructor sets up the parts, and Starte
 * then sets the splitter and the first mode. From the moment closing begins, m_bZerstoert keeps
 * late events away from the model.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfDokumente.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BasiselementInfo.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgCreateFrame.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenPanes.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgGraphikView.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDxfView.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace fs = std::filesystem;

namespace {

// The report list inside both macro panes: Return and the first Delete go to the frame.
class CBgMakroListe final : public QTreeView {
public:
    explicit CBgMakroListe(QWidget* parent) : QTreeView(parent)
    {
        setObjectName(QStringLiteral("1287"));
        // The rows form a flat table, so branch marks and expanding are switched off. Uniform row
        // heights let the view skip measuring rows one by one.
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // Both callbacks start empty and are set by ErzeugeScheibe; an empty one is skipped at the
    // call.
    std::function<void()> beiReturn;
    std::function<void()> beiEntf;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Return and Enter are consumed even without a current row or callback, so they go neither
        // to the tree view nor on to a parent widget.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (currentIndex().isValid() && beiReturn)
                beiReturn();
            return;
        }
        if (e->key() == Qt::Key_Delete) {
            // Holding the key down sends repeated events; ignoring the repeats means one press
            // triggers one deletion, not one for each row that moves up.
            if (!e->isAutoRepeat() && currentIndex().isValid() && beiEntf)
                beiEntf();
            return;
        }
        QTreeView::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QTreeView::mouseDoubleClickEvent(e);
        // Runs the callback after the mouse event has been fully handled, so a pane change it
        // causes does not happen inside the view's own event code. With this as context object,
        // the call is dropped if the list is destroyed first. The row may have changed by then;
        // the callbacks read currentIndex themselves, and an invalid index becomes -1 in Daten.
        if (currentIndex().isValid() && beiReturn)
            QTimer::singleShot(0, this, [this] {
                if (beiReturn)
                    beiReturn();
            });
    }
};

QLabel* Titel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QStringLiteral("1187"));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// The pass's macro calls (mode 1).
class CBgDatenMakroListe final : public QWidget {
public:
    CBgDatenMakroListe(CBgDatenDokument& dok, const std::function<std::string(int)>& text, QWidget* parent)
        : QWidget(parent), m_dok(dok), m_text(text), m_pListe(new CBgMakroListe(this)),
          m_pDaten(new QStandardItemModel(this))
    {
        setObjectName(QStringLiteral("CBgDatenMakroListe"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        l->addWidget(Titel(Qt8(text(IDS_MAKROLISTE_TITEL)), this));
        l->addWidget(m_pListe);
        m_pListe->setModel(m_pDaten);
        // Several rows may be marked at once, which is why Delete works with Ausgewaehlt while
        // Return uses just the current row.
        m_pListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QStringList kopf;
        for (int n : IDS_MAKROLISTE_SPALTEN)
            kopf << Qt8(text(n));
        m_pDaten->setHorizontalHeaderLabels(kopf);
        const int mindest[] = {80, 80, 70, 60};
        // The header text plus 20 pixels sets the width, but never less than the minimum: in the
        // first column a 50 pixel text gives 70 and is raised to 80, a 75 pixel text gives 95. The
        // loop needs four header texts in kopf.
        for (int i = 0; i < 4; ++i)
            m_pListe->setColumnWidth(i, std::max(m_pListe->fontMetrics().horizontalAdvance(kopf[i]) + 20, mindest[i]));
        Fuelle();
    }
    CBgMakroListe& Liste() { return *m_pListe; }

    // Rebuilds the rows from the document and then restores the selection by looking up pAufruf's
    // index among the new rows. If no row matches, pAufruf is set to null, so list and document
    // agree that there is no current call.
    void Fuelle()
    {
        // Removing rows and setting the current index both emit currentChanged. While this flag is
        // set, the frame's handler ignores those signals and does not take them for a choice by
        // the user.
        m_bFuellt = true;
        // Removes just the rows; clear() on the model would throw away the header labels as well.
        m_pDaten->removeRows(0, m_pDaten->rowCount());
        int nAktuell = -1;
        for (const SBgMakroZeile& z : CBgMakroListeModell::Zeilen(m_dok.bg, m_text)) {
            QList<QStandardItem*> zeile;
            for (const auto& s : z.aSpalten)
                zeile << new QStandardItem(Qt8(s));
            // The element's index is kept in column 0 of its row. Daten and Ausgewaehlt read it
            // from there, so nothing relies on row number and element index being equal.
            zeile[0]->setData(z.nIndex, Qt::UserRole);
            // Status picture 1 gets the red disc; other values leave the cell without an icon.
            zeile[0]->setIcon(z.nStatusbild == 1 ? QIcon(Fehlerbild()) : QIcon());
            m_pDaten->appendRow(zeile);
            if (m_dok.pAufruf && m_dok.IndexVon(m_dok.pAufruf) == z.nIndex)
                nAktuell = m_pDaten->rowCount() - 1;
        }
        if (nAktuell >= 0) {
            m_pListe->selectionModel()->setCurrentIndex(m_pDaten->index(nAktuell, 0),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_pListe->scrollTo(m_pDaten->index(nAktuell, 0));
        } else {
            m_dok.pAufruf = nullptr;
        }
        m_bFuellt = false;
    }
    // Accepts an index in any column, since the value is fetched from column 0 of that row. An
    // invalid index gives -1.
    int Daten(const QModelIndex& i) const
    {
        return i.isValid() ? m_pDaten->item(i.row(), 0)->data(Qt::UserRole).toInt() : -1;
    }
    // Walks the rows from top to bottom, so the indices come in display order and a row counts
    // once however many of its cells are selected.
    std::vector<int> Ausgewaehlt() const
    {
        std::vector<int> v;
        for (int r = 0; r < m_pDaten->rowCount(); ++r)
            if (m_pListe->selectionModel()->isRowSelected(r, QModelIndex()))
                v.push_back(m_pDaten->item(r, 0)->data(Qt::UserRole).toInt());
        return v;
    }
    bool Fuellt() const { return m_bFuellt; }

private:
    static QPixmap Fehlerbild()
    {
        // The disc is 12 pixels wide in a 16 pixel picture, which leaves a transparent edge of 2
        // pixels on each side.
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setBrush(QColor(200, 0, 0));
        m.setPen(Qt::NoPen);
        m.drawEllipse(2, 2, 12, 12);
        return p;
    }

    CBgDatenDokument& m_dok;
    // Kept as a copy, because the function passed in is a local object of ErzeugeScheibe and
    // Fuelle needs it again later.
    std::function<std::string(int)> m_text;
    CBgMakroListe* m_pListe;
    QStandardItemModel* m_pDaten;
    bool m_bFuellt = false;
};

// The macros that can be inserted (mode 2), with the search by number and by name.
class CBgDatenMakroListeEinfuegen final : public QWidget {
public:
    // Leaves the table empty; the rows appear with the first call of Zeige, which ErzeugeScheibe
    // makes after connecting the signals.
    CBgDatenMakroListeEinfuegen(CMakroEinfuegenModell& modell, const std::function<std::string(int)>& text,
                                QWidget* parent)
        : QWidget(parent), m_modell(modell), m_pListe(new CBgMakroListe(this)), m_pDaten(new QStandardItemModel(this))
    {
        setObjectName(QStringLiteral("CBgDatenMakroListeEinfuegen"));
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(Titel(QStringLiteral("Makro einfügen"), this));
        auto* gruppe = new QGroupBox(QStringLiteral("suchen"), this);
        gruppe->setObjectName(QStringLiteral("1360"));
        auto* g = new QGridLayout(gruppe);
        m_pNummer = new QLineEdit(gruppe);
        m_pNummer->setObjectName(QStringLiteral("1301"));
        // The limit comes from the search model, so the field cannot take more characters than
        // MAX_NUMMER.
        m_pNummer->setMaxLength(static_cast<int>(CMakroEinfuegenModell::MAX_NUMMER));
        m_pName = new QLineEdit(gruppe);
        m_pName->setObjectName(QStringLiteral("1355"));
        g->addWidget(new QLabel(QStringLiteral("Makro    M"), gruppe), 0, 0);
        g->addWidget(m_pNummer, 0, 1);
        g->addWidget(new QLabel(QStringLiteral("Bezeichnung"), gruppe), 1, 0);
        g->addWidget(m_pName, 1, 1);
        l->addWidget(gruppe);
        l->addWidget(m_pListe, 1);
        m_pListe->setModel(m_pDaten);
        m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
        m_pDaten->setHorizontalHeaderLabels({Qt8(text(IDS_MAKROLISTE_SPALTEN[0])),
                                             Qt8(text(IDS_MAKROLISTE_SPALTEN[1]))});
        m_pListe->setColumnWidth(0, std::max(m_pListe->fontMetrics().horizontalAdvance(Qt8(text(32895))) + 20, 80));
        m_pListe->header()->setSectionsClickable(true);
        setTabOrder(m_pListe, m_pNummer);
        setTabOrder(m_pNummer, m_pName);
    }
    CBgMakroListe& Liste() { return *m_pListe; }
    QLineEdit& Nummer() { return *m_pNummer; }
    QLineEdit& Name() { return *m_pName; }

    // Rows as the model orders them; selects the row r (or none) without telling anyone.
    void Zeige(int r)
    {
        m_bFuellt = true;
        m_pDaten->removeRows(0, m_pDaten->rowCount());
        for (const auto& z : m_modell.Zeilen()) {
            QList<QStandardItem*> zeile{new QStandardItem(Qt8(z.strDatei)), new QStandardItem(Qt8(z.strName))};
            zeile[0]->setData(z.nIndex, Qt::UserRole);
            m_pDaten->appendRow(zeile);
        }
        Waehle(r);
        m_bFuellt = false;
    }
    // Selects and scrolls to row r without reporting a choice. A row outside the table, such as -1
    // or row 0 of an empty list, leaves the selection as it is.
    void Waehle(int r)
    {
        if (r < 0 || r >= m_pDaten->rowCount())
            return;
        // Zeige calls this with the flag already set. Restoring the earlier value instead of
        // writing false keeps the flag set until Zeige itself has finished.
        const bool b = m_bFuellt;
        m_bFuellt = true;
        m_pListe->selectionModel()->setCurrentIndex(m_pDaten->index(r, 0),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_pListe->scrollTo(m_pDaten->index(r, 0));
        m_bFuellt = b;
    }
    int Daten(const QModelIndex& i) const
    {
        return i.isValid() ? m_pDaten->item(i.row(), 0)->data(Qt::UserRole).toInt() : -1;
    }
    // A row that does not exist yields an invalid index and therefore -1, for example row 0 of an
    // empty list.
    int DatenVon(int r) const { return Daten(m_pDaten->index(r, 0)); }
    bool Fuellt() const { return m_bFuellt; }

private:
    CMakroEinfuegenModell& m_modell;
    CBgMakroListe* m_pListe;
    QStandardItemModel* m_pDaten;
    QLineEdit* m_pNummer = nullptr;
    QLineEdit* m_pName = nullptr;
    bool m_bFuellt = false;
};

const char* ScheibenName(EBgScheibe a)
{
    switch (a) {
    case EBgScheibe::MakroListe: return "CBgDatenMakroListe";
    case EBgScheibe::MakroEinfuegen: return "CBgDatenMakroListeEinfuegen";
    case EBgScheibe::MakroElement: return "CBgMakroElementView";
    case EBgScheibe::MakroBlatt: return "CBgMakroBlattView";
    case EBgScheibe::BasiselementInfo: return "CBasiselementInfo";
    case EBgScheibe::Tabelle: return "CBgMakroTabelleView";
    case EBgScheibe::Kopfdaten: return "CBgKopfdatenView";
    case EBgScheibe::Profil: return "CBgProfilListeView";
    case EBgScheibe::Stoeransicht: return "CBgDxfView";
    }
    return "";
}

// What the input panes ask and tell, through the frame.
class CBgScheibenFragenQt final : public IBgScheibenFragen {
public:
    explicit CBgScheibenFragenQt(CBgDatenFrame& f) : m_f(f) {}
    void Meldung(int nText, const std::vector<std::string>& a) override
    {
        QString t = Qt8(m_f.Hauptrahmen().Umgebung().Text(nText));
        for (std::size_t i = 0; i < a.size(); ++i)
            t.replace(QStringLiteral("%%%1").arg(i + 1), Qt8(a[i]));
        m_f.Hauptrahmen().Umgebung().Meldungen().Meldung(t.toStdString(), IMeldungen::ESymbol::Ausrufezeichen);
    }
    // Questions from the input panes go through the frame with bNeinVorgabe set to false.
    EBgAntwort Frage(int nText, const std::string& e, EBgKnoepfe k) override { return m_f.Frage(nText, e, k, false); }
    void ZeigeFehler(const CFehlerDaten& d) override { m_f.ZeigeFehler(d); }
    void AktualisiereAnsichten(bool b) override { m_f.AktualisiereAnsichten(b); }

private:
    CBgDatenFrame& m_f;
};

} // namespace

namespace {

// The information sheet that owns the editor's view of its document.
class CBgDatenInfoScheibe final : public CBasiselementInfo {
public:
    // The base class is initialised before m_pDok, so it takes its reference while pDok still
    // holds the document. Moving the pointer afterwards does not move the object, and the
    // reference stays valid.
    CBgDatenInfoScheibe(std::unique_ptr<CBgDatenInfoDokument> pDok, bool bMitListe, std::function<QString(int)> text,
                        CWzDatenArray* const* ppWz, CWzTypNamen namen, QWidget* parent)
        : CBasiselementInfo(*pDok, bMitListe, std::move(text), ppWz, std::move(namen), parent),
          m_pDok(std::move(pDok))
    {
    }

private:
    std::unique_ptr<CBgDatenInfoDokument> m_pDok;
};

} // namespace

// ---------------------------------------------------------------------------- document

CBgDatenDokumentQt::CBgDatenDokumentQt(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}

// Connects the document with the program's evaluation, which is brought up to date before the
// address of its base is taken. Without a program the document's pointer stays as it was.
void CBgDatenDokumentQt::SetzeUmgebung()
{
    if (CProgramm* p = m_umgebung.Programm()) {
        p->Auswertung().Aktualisiere();
        m_daten.bg.m_pUmgebung = &p->Auswertung().Basis();
    }
}

bool CBgDatenDokumentQt::OnOpenDocument(const std::string& strPfad)
{
    // Has to come before Oeffne, so that the environment is already in place when the document is
    // read.
    SetzeUmgebung();
    // On failure the path is not set, so the document does not take the name of a file it could
    // not open.
    if (!m_daten.Oeffne(strPfad))
        return false;
    SetPathName(strPfad);
    return true;
}

bool CBgDatenDokumentQt::OnNewDocument()
{
    // A new document needs no loading, just the environment, and so this cannot fail.
    SetzeUmgebung();
    return true;
}

// ---------------------------------------------------------------------------- frame

CBgDatenFrame::CBgDatenFrame(CMainFrame& rahmen, CBgDatenDokumentQt& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("137"));
    IRahmenUmgebung& u = rahmen.Umgebung();
    CBgDatenUmgebung bu = BgDatenUmgebung(u.Programm());
    // BgDatenUmgebung is called with the program alone, so the error handler is added here for the
    // model's copy.
    bu.pFehler = &u.Fehler();
    // Stands in when there are no macros. It is static so that a reference to it remains valid
    // after the constructor has returned.
    static const CMakroListenElementArray leer;
    // These three objects must exist before the first ErzeugeScheibe call, since panes are given
    // references to them and their callbacks use the model.
    m_pEinfuegen = std::make_unique<CMakroEinfuegenModell>(bu.pMakros ? *bu.pMakros : leer);
    m_pModell = std::make_unique<CBgDatenModell>(dokument.Daten(), bu, *this, *this);
    m_pFragen = std::make_unique<CBgScheibenFragenQt>(*this);

    // Two rows: the top two panes side by side, the 2D drawing below.
    auto* flaeche = new QWidget(this);
    auto* l = new QVBoxLayout(flaeche);
    l->setContentsMargins(0, 0, 0, 0);
    m_pAussen = new QSplitter(Qt::Vertical, flaeche);
    m_pOben = new QSplitter(Qt::Horizontal, m_pAussen);
    m_apScheibe[0] = ErzeugeScheibe(EBgScheibe::MakroListe);
    m_apScheibe[1] = ErzeugeScheibe(EBgScheibe::MakroElement);
    // The order in the splitter matches m_apScheibe: 0 is left, 1 is right. Ersetze depends on
    // this when it uses the same number for both.
    m_pOben->addWidget(m_apScheibe[0]);
    m_pOben->addWidget(m_apScheibe[1]);
    m_pZeichnung = ErzeugeZeichnung(u);
    m_pAussen->addWidget(m_pOben);
    m_pAussen->addWidget(m_pZeichnung);
    l->addWidget(m_pAussen);
    setWidget(flaeche);

    // Fills m_apOben and returns the window menu; BaueTexteNeu goes through both, so it has to run
    // after this.
    m_pFenster = BaueMenueLeiste(*this, CBgDatenModell::Menue(), m_apOben);
    NurImVordergrund();
    BaueTexteNeu();
}

CBgDatenFrame::~CBgDatenFrame()
{
    // The area announces the next active window while this one is being taken apart.
    m_bZerstoert = true;
    // The dialog's parent is the window and not this frame, so it would otherwise stay behind when
    // the frame goes.
    delete m_pCursorDialog;
}

QString CBgDatenFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

// Puts e in place of %1. A text without that mark is returned unchanged, as QString::arg would
// print a warning when it finds nothing to replace.
QString CBgDatenFrame::MitEinfuegung(int nText, const std::string& e) const
{
    QString t = QText(nText);
    return t.contains(QStringLiteral("%1")) ? t.arg(Qt8(e)) : t;
}

// Meant to run once the frame has its size, since the split is worked out from height().
void CBgDatenFrame::Starte()
{
    const int h = height();
    // Two thirds less 30 pixels go to the panes and the rest to the drawing: a height of 600 gives
    // 400 - 30 = 370 above and 230 below. Taking the rest as a difference makes both add up to h
    // despite the integer division.
    m_pAussen->setSizes({h * 2 / 3 - 30, h - (h * 2 / 3 - 30)});
    m_pModell->SetzeModus(m_pModell->ErsterModus());
    SetzeTasten();
}

// Deletes the frame at once, unlike ZerstoereRahmen, which posts the deletion. The caller must not
// touch the frame afterwards, and none of the frame's own methods may be running.
void CBgDatenFrame::SchliesseOhneFrage()
{
    m_pModell->SchliesseOhneFrage();
    m_bZerstoert = true;
    delete this;
}

// While the frame is being taken down, the model no longer hears that the screen was left.
void CBgDatenFrame::Verlassen()
{
    if (!m_bZerstoert)
        m_pModell->Deaktiviert();
}

// Reads the texts again by the numbers stored in the actions' text_nr property, so it can be
// repeated at will. It also refreshes the enabled state, which is why SetzeTasten calls it after
// model actions.
void CBgDatenFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_BG_PROGRAMMIERUNG_TITEL));
    for (QAction* a : m_apOben) {
        a->setText(QText(a->property("text_nr").toInt()));
        // The action's data holds its command number. With 0 there is no command to ask the model
        // about, and the enabled state is left alone.
        if (const unsigned n = a->data().toUInt())
            a->setEnabled(m_pModell->BehandeltBefehl(n));
    }
    if (m_pFenster)
        for (QAction* a : m_pFenster->actions())
            a->setText(QText(a->property("text_nr").toInt()));
}


// Brings function keys and menu in line with the model's state; handlers that may have changed the
// mode or selection call it last. It does nothing if another screen is active, so that screen's
// keys are not overwritten.
void CBgDatenFrame::SetzeTasten()
{
    if (m_bZerstoert || Hauptrahmen().AktiverBildschirm() != this)
        return;
    ZeigeTasten(m_pModell->Tasten());
    BaueTexteNeu();
}

void CBgDatenFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    // The toolbar belongs to the main frame, so this screen's buttons are set up again whenever it
    // gets the focus.
    r.ToolBar().RichteEin(150,
                          {{0, TBBS_BUTTON, 3},
                           {57601, TBBS_BUTTON, 1},
                           {57601, TBBS_SEPARATOR, 4},
                           {ID_BG_TOTALBILD, TBBS_BUTTON, 4},
                           {ID_VOLLBILD, TBBS_BUTTON, 5}},
                          CKervToolBarModell::KEINE);
    // The model comes first, because the keys shown next are taken from its state.
    m_pModell->OnSetFocus();
    SetzeTasten();
    if (QTreeView* l = MakroListe())
        l->setFocus();
}

bool CBgDatenFrame::BehandeltBefehl(unsigned nBefehl) const
{
    // Turned down here without asking the model, whatever mode it is in.
    if (nBefehl == ID_TASTE_INAKTIV)
        return false;
    return m_pModell->BehandeltBefehl(nBefehl);
}

bool CBgDatenFrame::OnBefehl(unsigned nBefehl)
{
    if (m_bZerstoert)
        return false;
    const bool b = m_pModell->OnBefehl(nBefehl);
    // If the command led to ZerstoereRahmen, the frame still exists at this point because its
    // deletion is only posted, and SetzeTasten returns at its first check.
    if (b)
        SetzeTasten();
    return b;
}

// Returns false to keep the screen open, which happens when AenderungenSichern fails or is
// declined. Once the model reports Gefragt, the answer is true straight away and the user is not
// asked a second time.
bool CBgDatenFrame::KannSchliessen()
{
    if (m_pModell->Gefragt())
        return true;
    if (!m_pModell->AenderungenSichern(true))
        return false;
    m_pModell->SchliesseOhneFrage();
    return true;
}

// The event is accepted whatever state the model is in; the place to refuse closing is
// KannSchliessen.
void CBgDatenFrame::closeEvent(QCloseEvent* e)
{
    m_pModell->Schliessen();
    e->accept();
}

// ---------------------------------------------------------------------------- panes

QTreeView* CBgDatenFrame::MakroListe() const
{
    // Looks at the left slot alone, as both list panes are shown there. Null means that another
    // kind of pane is in it, and callers must check for that.
    if (auto* p = dynamic_cast<CBgDatenMakroListe*>(m_apScheibe[0]))
        return &p->Liste();
    if (auto* p = dynamic_cast<CBgDatenMakroListeEinfuegen*>(m_apScheibe[0]))
        return &p->Liste();
    return nullptr;
}

// Creates a pane and connects it, but does not enter it in m_apScheibe; the constructor and
// Ersetze do that. Callbacks that look at the slots may therefore not count on finding the new
// pane while it is still being built.
QWidget* CBgDatenFrame::ErzeugeScheibe(EBgScheibe art)
{
    auto text = [this](int n) { return Hauptrahmen().Umgebung().Text(n); };
    CBgDatenUmgebung bu = BgDatenUmgebung(Hauptrahmen().Umgebung().Programm());
    CBgDatenDokument& d = m_dokument.Daten();
    switch (art) {
    case EBgScheibe::MakroListe: {
        auto* p = new CBgDatenMakroListe(d, text, this);
        CBgMakroListe& l = p->Liste();
        connect(l.selectionModel(), &QItemSelectionModel::currentChanged, this, [this, p](const QModelIndex& i) {
            // Without the Fuellt check, a refill from AktualisiereAnsichten would report the
            // selection it restores as a new choice to the model.
            if (!p->Fuellt() && i.isValid()) {
                m_pModell->MakroGewaehlt(p->Daten(i));
                SetzeTasten();
            }
        });
        l.beiReturn = [this, p] {
            m_pModell->ElementEditieren(p->Daten(p->Liste().currentIndex()));
            SetzeTasten();
        };
        l.beiEntf = [this, p] {
            m_pModell->MakroLoeschen(p->Ausgewaehlt());
            SetzeTasten();
        };
        return p;
    }
    case EBgScheibe::MakroEinfuegen: {
        auto* p = new CBgDatenMakroListeEinfuegen(*m_pEinfuegen, text, this);
        CBgMakroListe& l = p->Liste();
        // Waehle keeps the selection signal quiet, so the choice is passed to the model
        // explicitly. That way it is reported once, even if row r was already the current one.
        auto gewaehlt = [this, p](int r) {
            p->Waehle(r);
            p->Liste().setFocus();
            m_pModell->MakroGewaehlt(p->DatenVon(r));
        };
        // A message number other than 0 ends the search with that message and leaves the list
        // alone. Otherwise Zeige rebuilds the rows first, so that nZeile refers to the order the
        // model now has.
        auto suche = [this, gewaehlt](const CMakroEinfuegenModell::SSuche& s, CBgDatenMakroListeEinfuegen* q) {
            if (s.nMeldung != 0) {
                Meldung(s.nMeldung, s.strEinfuegung);
                return;
            }
            if (s.nZeile >= 0) {
                q->Zeige(s.nZeile);
                gewaehlt(s.nZeile);
            }
        };
        connect(&p->Nummer(), &QLineEdit::editingFinished, this, [this, p, suche] {
            const std::string t = p->Nummer().text().toStdString();
            // editingFinished also comes when the field merely loses the focus. An empty field,
            // perhaps just cleared by the other search, must not start a search.
            if (t.empty())
                return;
            p->Name().clear();
            const auto s = m_pEinfuegen->SucheNummer(t);
            // Shows the number as the model holds it after the search, which may differ from what
            // was typed.
            p->Nummer().setText(Qt8(m_pEinfuegen->Nummer()));
            suche(s, p);
        });
        connect(&p->Name(), &QLineEdit::editingFinished, this, [this, p, suche] {
            const std::string t = p->Name().text().toStdString();
            if (t.empty())
                return;
            p->Nummer().clear();
            suche(m_pEinfuegen->SucheBezeichnung(t), p);
        });
        connect(l.header(), &QHeaderView::sectionClicked, this, [this, p, gewaehlt](int n) {
            p->Nummer().clear();
            p->Name().clear();
            // The model works out the new order and the row to select in it. A negative row means
            // the rows are redrawn with none selected and no choice is reported.
            const int r = m_pEinfuegen->KopfKlick(n);
            p->Zeige(r);
            if (r >= 0)
                gewaehlt(r);
        });
        connect(l.selectionModel(), &QItemSelectionModel::currentChanged, this, [this, p](const QModelIndex& i) {
            if (!p->Fuellt() && i.isValid())
                m_pModell->MakroGewaehlt(p->Daten(i));
        });
        l.beiReturn = [this, p] {
            m_pModell->ElementEditieren(p->Daten(p->Liste().currentIndex()));
            SetzeTasten();
        };
        // The row of the current call's macro, else the first (and no current call).
        int r = d.pAufruf ? m_pEinfuegen->ZeileVon(d.pAufruf->m_AufrufDaten.m_strMakroDateiId) : -1;
        if (r < 0) {
            r = 0;
            d.pAufruf = nullptr;
        }
        // Fills the list under the flag, so no choice is reported here; the posted call below does
        // that.
        p->Zeige(r);
        // With an empty list, row 0 does not exist and -1 is handed on.
        const int nDaten = p->DatenVon(r);
        // Posted because the pane is not yet in its slot while this function runs. By the time the
        // call arrives, the frame may be closing or the mode may have changed, so both are checked
        // again.
        QTimer::singleShot(0, this, [this, nDaten] {
            if (!m_bZerstoert && m_pModell->Modus() == EBgModus::MakroEinfuegen)
                m_pModell->MakroGewaehlt(nDaten);
        });
        return p;
    }
    case EBgScheibe::MakroElement:
        return new CBgMakroElementScheibe(std::make_unique<CBgMakroElementModell>(
                                              d, *m_pFragen, Hauptrahmen().Umgebung().Fehler(), bu.bFehlerAnzeigen),
                                          ScheibenRahmen(), this);
    case EBgScheibe::Tabelle:
        return new CBgMakroTabelleScheibe(std::make_unique<CBgMakroTabelleModell>(d, *m_pFragen, *bu.pWanduhr),
                                          ScheibenRahmen(), this);
    case EBgScheibe::Kopfdaten:
        return new CBgKopfdatenScheibe(std::make_unique<CBgKopfdatenModell>(d, *m_pFragen), ScheibenRahmen(), this);
    case EBgScheibe::Profil: {
        auto m = std::make_unique<CBgProfilListeModell>(d, *m_pFragen, bu.pProfile);
        // Another profile or new envelopes: the head-data pane asks at its next commit.
        m->beiKopfGeaendert = [this] {
            // The left slot is looked up when the callback runs, not when it is set, so a
            // head-data pane created later is found and any other pane is passed over.
            if (auto* k = dynamic_cast<CBgKopfdatenScheibe*>(m_apScheibe[0]))
                k->Modell().SetzeGeaendert();
        };
        return new CBgProfilScheibe(std::move(m), d, ScheibenRahmen(), this);
    }
    case EBgScheibe::BasiselementInfo: {
        // The sheet over the edited pass: data page only in mode 3, with the list in mode 6.
        auto* p = new CBgDatenInfoScheibe(std::make_unique<CBgDatenInfoDokument>(d), m_pModell->InfoMitListe(),
                                          [this](int n) { return QText(n); }, bu.ppWzDaten,
                                          std::move(bu.astrWzTypName), this);
        // Refreshes the views without rebuilding the macro list.
        p->m_Gewaehlt = [this] { AktualisiereAnsichten(false); };
        p->m_Editieren = [this](int n) {
            m_pModell->ElementEditieren(n);
            SetzeTasten();
        };
        // A step goes to the 3D view if the left slot holds one; the 2D drawing is refreshed
        // either way.
        p->m_Schritt = [this](int n) {
            if (CBgDxfView* v = Stoeransicht())
                v->Schritt(n);
            if (m_pZeichnung)
                m_pZeichnung->Aktualisiere();
        };
        return p;
    }
    case EBgScheibe::MakroBlatt: {
        auto* p = new CBgMakroBlattView(bu.makroBlattVerzeichnis, this);
        // Loaded at once, since AktualisiereAnsichten replaces the sheet only when the model names
        // a different one.
        p->SetzeMakro(m_pModell->MakroBlatt());
        return p;
    }
    case EBgScheibe::Stoeransicht:
        // Without OpenGL a blank widget with the same object name takes the slot. Stoeransicht()
        // then returns null, and the code that would drive the 3D view skips it.
        if (CBgDxfView::OpenGlVorhanden())
            return ErzeugeStoeransicht();
        [[fallthrough]];
    default: {
        auto* p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(ScheibenName(art)));
        return p;
    }
    }
}

SBgScheibenRahmen CBgDatenFrame::ScheibenRahmen()
{
    // Bundles the frame's services for the input panes, so they can read texts and the mode or
    // request a change without knowing the frame class.
    SBgScheibenRahmen r;
    r.text = [this](int n) { return QText(n); };
    r.modus = [this] { return m_pModell->Modus(); };
    // The keys are refreshed even if the mode change was refused; the result goes back to the
    // pane. If the change replaces the calling pane, Ersetze keeps that pane alive until the event
    // loop runs again.
    r.setzeModus = [this](EBgModus m) {
        const bool b = m_pModell->SetzeModus(m);
        SetzeTasten();
        return b;
    };
    r.basisGewaehlt = [this](int n) {
        m_pModell->BasiselementGewaehlt(n);
        SetzeTasten();
    };
    return r;
}

// Commits the input of the pane on side nSeite, 0 for left and 1 for right. A pane that is not a
// form has nothing to commit and counts as success.
bool CBgDatenFrame::Uebernehmen(int nSeite)
{
    auto* f = dynamic_cast<CBgFormScheibe*>(m_apScheibe[nSeite]);
    if (f == nullptr)
        return true;
    // Once the editor closes, its panes commit no more.
    if (m_pModell->Schliesst() && m_pModell->Gefragt()) {
        f->Abmelden();
        return false;
    }
    return f->Uebernehmen();
}

void CBgDatenFrame::SetzeEingabe(int nSeite, bool bEingabe)
{
    if (auto* f = dynamic_cast<CBgFormScheibe*>(m_apScheibe[nSeite]))
        f->SetzeEingabe(bEingabe);
}

// Brings both slots to the wanted kinds and leaves a pane alone if it already fits. Going from
// MakroListe and MakroElement to Kopfdaten and MakroElement, for instance, rebuilds the left side
// and keeps the right one with its state.
bool CBgDatenFrame::Ersetze(EBgScheibe links, EBgScheibe rechts)
{
    const EBgScheibe neu[2] = {links, rechts};
    for (int s = 0; s < 2; ++s) {
        if (m_aArt[s] == neu[s] && m_apScheibe[s])
            continue;
        QWidget* w = ErzeugeScheibe(neu[s]);
        if (!w)
            return false;
        QWidget* alt = m_apScheibe[s];
        // The sizes are saved and set again, so that the new pane's size hints do not move the
        // divider the user has placed.
        const QList<int> groessen = m_pOben->sizes();
        m_pOben->replaceWidget(s, w);
        m_pOben->setSizes(groessen);
        // The slot already holds the new pane before the old one is signed off, so anything
        // triggered from here on finds the new one.
        m_apScheibe[s] = w;
        m_aArt[s] = neu[s];
        if (alt) {
            if (auto* f = dynamic_cast<CBgFormScheibe*>(alt))
                f->Abmelden();
            alt->hide();
            // Deleted later and not at once, since the change may have been started by a signal of
            // this very pane, whose code is still running.
            alt->deleteLater();
        }
    }
    if (QTreeView* l = MakroListe())
        l->setFocus();
    return true;
}

// With bListeNeu false the macro list keeps its rows and selection. The list comes before the
// other panes because Fuelle may set pAufruf to null in the document they share.
void CBgDatenFrame::AktualisiereAnsichten(bool bListeNeu)
{
    if (bListeNeu)
        if (auto* l = dynamic_cast<CBgDatenMakroListe*>(m_apScheibe[0]))
            l->Fuelle();
    for (QWidget* w : m_apScheibe)
        if (auto* f = dynamic_cast<CBgFormScheibe*>(w))
            f->Aktualisiere();
    for (QWidget* w : m_apScheibe)
        if (auto* i = dynamic_cast<CBasiselementInfo*>(w))
            i->Aktualisiere();
    // The sheet is loaded again only if the model now names a different one, which avoids needless
    // reloading on every refresh.
    if (auto* b = dynamic_cast<CBgMakroBlattView*>(m_apScheibe[1]))
        if (m_pModell->MakroBlatt() != b->Makro())
            b->SetzeMakro(m_pModell->MakroBlatt());
    if (m_pZeichnung)
        m_pZeichnung->Aktualisiere();
    if (CBgDxfView* v = Stoeransicht())
        v->Aktualisiere(0);
}

// ---------------------------------------------------------------------------- dialogs, screens

void CBgDatenFrame::Meldung(int nText, const std::string& e)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(MitEinfuegung(nText, e).toStdString(),
                                                 IMeldungen::ESymbol::Ausrufezeichen);
}

void CBgDatenFrame::MeldungMitTitel(int nText, int nTitel, const std::string& e)
{
    // Goes directly to QMessageBox, since Meldung offers no way to pass a title.
    QMessageBox::warning(window(), QText(nTitel), MitEinfuegung(nText, e));
}

EBgAntwort CBgDatenFrame::Frage(int nText, const std::string& e, EBgKnoepfe knoepfe, bool bNeinVorgabe)
{
    return BgFrage(window(), MitEinfuegung(nText, e), knoepfe, bNeinVorgabe);
}

void CBgDatenFrame::Statuszeile(int nText, const std::string& e) { Hauptrahmen().SetzePaneText(0, MitEinfuegung(nText, e)); }

void CBgDatenFrame::ZeigeFehler(const CFehlerDaten& daten) { Hauptrahmen().Umgebung().Fehler().ZeigeFehler(daten); }

void CBgDatenFrame::OeffneCursorDialog()
{
    // At most one dialog exists; a second request just shows the one already open.
    if (m_pCursorDialog) {
        m_pCursorDialog->show();
        return;
    }
    auto* d = new QDialog(window());
    d->setObjectName(QStringLiteral("193"));
    d->setWindowTitle(QStringLiteral("Cursor-Position"));
    auto* g = new QGridLayout(d);
    const struct {
        const char* id;
        const char* text;
    } zeilen[] = {{"1184", "X-Relativ"}, {"1351", "Y-Relativ"}};
    // The labels get these object names because the drawing's m_Position callback finds them by
    // name. Changing a name here means changing it there too.
    const char* werte[] = {"1349", "1186"};
    for (int i = 0; i < 2; ++i) {
        auto* n = new QLabel(QString::fromLatin1(zeilen[i].text), d);
        n->setObjectName(QString::fromLatin1(zeilen[i].id));
        auto* w = new QLabel(QStringLiteral("9999.999 "), d);
        w->setObjectName(QString::fromLatin1(werte[i]));
        w->setAlignment(Qt::AlignRight);
        g->addWidget(n, i, 0);
        g->addWidget(w, i, 1);
        g->addWidget(new QLabel(QStringLiteral("mm"), d), i, 2);
    }
    auto* zu = new QPushButton(QStringLiteral("Schließen"), d);
    connect(zu, &QPushButton::clicked, d, &QDialog::reject);
    g->addWidget(zu, 2, 0, 1, 3);
    // finished comes from the button as well as from closing the window. Either way the pointer is
    // cleared, and the next request builds a new dialog.
    connect(d, &QDialog::finished, this, [this] { SchliesseCursorDialog(); });
    m_pCursorDialog = d;
    d->show();
}

void CBgDatenFrame::SchliesseCursorDialog()
{
    if (!m_pCursorDialog)
        return;
    QDialog* d = m_pCursorDialog;
    // Cleared before the dialog goes, so the position callback stops writing to its labels.
    // Deletion is posted, as this may run inside the dialog's own finished signal.
    m_pCursorDialog = nullptr;
    d->hide();
    d->deleteLater();
}

void CBgDatenFrame::ZerstoereRahmen()
{
    // A second call does nothing. Until the posted deletion takes place, the flag makes OnBefehl,
    // SetzeTasten, Verlassen and the posted selection call return without touching the model.
    if (m_bZerstoert)
        return;
    m_bZerstoert = true;
    // Posted, as the activation that ends the editor is still being delivered.
    deleteLater();
}

// ------------------------------------------------------------------------------ the 2D drawing

CBgDatenGraphikView* CBgDatenFrame::ErzeugeZeichnung(IRahmenUmgebung& u)
{
    const CBgDatenUmgebung bu = BgDatenUmgebung(u.Programm());
    // The drawing gets the array pointer as it stands now, or null if there is none, whereas the
    // information sheet is given ppWzDaten itself.
    auto* v = new CBgDatenGraphikView(m_dokument.Daten(), bu.ppWzDaten ? *bu.ppWzDaten : nullptr,
                                      bu.dLogEinheitenProPixel, bu.dLogEinheitenProMm, bu.dLogischerBereich, m_pAussen);
    v->m_Statuszeile = [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); };
    v->m_Text = [this](int n) { return QText(n); };
    v->m_Position = [this](const std::string& x, const std::string& y) {
        // The labels are filled only while the dialog exists; status pane 1 shows the position in
        // any case.
        if (m_pCursorDialog) {
            if (auto* l = m_pCursorDialog->findChild<QLabel*>(QStringLiteral("1349")))
                l->setText(Qt8(x));
            if (auto* l = m_pCursorDialog->findChild<QLabel*>(QStringLiteral("1186")))
                l->setText(Qt8(y));
        }
        Hauptrahmen().SetzePaneText(1, Qt8(CBgDatenGraphikModell::Statustext(x, y)));
    };
    v->m_Gewaehlt = [this] { AktualisiereAnsichten(false); };
    return v;
}

void CBgDatenFrame::Zeichnung(unsigned)
{
    // Totalbild and Vollbild both show the whole drawing again.
    if (m_pZeichnung)
        m_pZeichnung->ZeigeAlles();
}

// ------------------------------------------------------------------------------ the 3D collision view

CBgDxfView* CBgDatenFrame::Stoeransicht() const { return qobject_cast<CBgDxfView*>(m_apScheibe[0]); }

QWidget* CBgDatenFrame::ErzeugeStoeransicht()
{
    const double dBereich = BgDatenUmgebung(Hauptrahmen().Umgebung().Programm()).dLogischerBereich;
    // The view state passed in comes from the model and not from the pane, which is replaced when
    // the mode changes. The cast cuts off decimals, so 1000.9 becomes 1000.
    auto* v = new CBgDxfView(&m_pModell->Ansicht3d(), static_cast<int>(dBereich), this,
                             BgDxfUmgebung(Hauptrahmen().Umgebung()));
    // The view takes ownership of this wrapper, which is built on the same data the other panes
    // edit.
    v->SetzeDokument(std::make_unique<CBgDxfEditorDokument>(m_dokument.Daten()));
    v->m_Text = [this](int n) { return QText(n); };
    v->m_Statuszeile = [this](int n, const QString& t) { Hauptrahmen().SetzePaneText(n, t); };
    return v;
}

// Has no effect unless the left slot holds the 3D view.
void CBgDatenFrame::ElementSchritt(int d)
{
    if (CBgDxfView* v = Stoeransicht())
        v->Schritt(d);
}
