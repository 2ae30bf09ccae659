/*
 * Shows the active alarms, the protocol files and the help texts of faults, each kind in its own
 * window. The program's tick feeds the alarm screen through AktualisiereAlarme and SetzeAlarm, for
 * which the screen registers itself while it exists. From there a popup opens protocol files and a
 * double click opens the help text for the selected number; both go through OeffneNeu, which has a
 * document read the file before its frame shows it. The help text can be edited and is written
 * back when its window closes.
 */
#include "oberflaeche/bildschirme/verwaltung/DiagnoseFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/DiagnoseAlarmZeile.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Dateisuche.h"
#include "plattform/TextDatei.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStandardItemModel>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using M = CDiagnoseModell;
using A = M::EAktion;

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Text numbers of the titles, in the order in which Fuelle appends the cells; both must change
// together.
constexpr int kSpaltenTitel[5] = {33049, 32878, 33053, 33059, 33063};

// Opens a new window of the template of that document class over the file; the standard
// message when it cannot be opened.
bool OeffneNeu(CMainFrame& r, const char* strDokument, const fs::path& pfad)
{
    auto& b = r.Bildschirme();
    // A negative index means there is no template for the class. That case and a failed opening
    // end in the same message.
    const int nVorlage = b.Register().SucheVorlage(strDokument);
    if (nVorlage >= 0 && b.OpenDocumentFile(nVorlage, pfad.string()))
        return true;
    r.Umgebung().Meldungen().Meldung(r.Umgebung().Text(IDS_DATEI_NICHT_GELADEN), IMeldungen::ESymbol::Ausrufezeichen);
    return false;
}

void RichteTastenEin(CBildschirmFrame& f, M::EBildschirm b)
{
    f.Hauptrahmen().ToolBar().RichteEin(M::TOOLBAR_STREIFEN, M::ToolBar(), M::TOOLBAR_MODUS);
    f.ZeigeTasten(M::Tasten(b));
}

} // namespace

// ---------------------------------------------------------------------------- list

CDiagnoseListe::CDiagnoseListe(IRahmenUmgebung& umgebung, bool bStatusBilder, QWidget* parent)
    : CListViewEx(parent), m_pDaten(new QStandardItemModel(this))
{
    QStringList kopf;
    for (int n : kSpaltenTitel)
        kopf << Qt8(umgebung.Text(n));
    RichteListeEin(m_pDaten, kopf, QAbstractItemView::SingleSelection);
    SetShowSelAlways(true);
    if (bStatusBilder)
        SetStateImageList(CDiagnoseProtokollView::StatusBilder());
    SetzeBreiten();
}

void CDiagnoseListe::Fuelle(const std::vector<CDiagnoseModell::SZeile>& aZeilen)
{
    m_pDaten->removeRows(0, m_pDaten->rowCount());
    for (const auto& z : aZeilen) {
        QList<QStandardItem*> zeile;
        for (const std::string* s : {&z.strKlasse, &z.strNummer, &z.strBeschreibung, &z.strDatum, &z.strZeit})
            zeile << new QStandardItem(Qt8(*s));
        // The picture number sits on the first cell under the base list's own role, apart from the
        // visible text.
        zeile[0]->setData(z.nBild, CListViewEx::RolleStatusBild);
        m_pDaten->appendRow(zeile);
    }
}

int CDiagnoseListe::AusgewaehlteZeile() const
{
    const QModelIndex i = currentIndex();
    // A row can be current without being selected. Such a row counts as none here, so deleting and
    // opening act only on a row the user sees marked.
    return i.isValid() && selectionModel()->isSelected(i) ? i.row() : -1;
}

std::string CDiagnoseListe::AusgewaehlteNummer() const
{
    const int n = AusgewaehlteZeile();
    // Column 1 is the number as shown, still text and possibly with leading blanks. No selection
    // gives an empty string.
    return n < 0 ? std::string() : m_pDaten->item(n, 1)->text().toStdString();
}

void CDiagnoseListe::WaehleZeile(int nZeile)
{
    // Ignores -1 and rows past the end, so callers may pass on a computed row unchecked.
    if (nZeile >= 0 && nZeile < m_pDaten->rowCount())
        setCurrentIndex(m_pDaten->index(nZeile, 0));
}

int CDiagnoseListe::Zeilen() const { return m_pDaten->rowCount(); }

void CDiagnoseListe::SetzeBreiten()
{
    // Each column as wide as its title plus 20 pixels, at least 80; the description takes the
    // rest of the window.
    const QFontMetrics fm(font());
    int nSumme = 0;
    int anBreite[5];
    for (int i = 0; i < 5; ++i) {
        anBreite[i] = std::max(80, fm.horizontalAdvance(m_pDaten->horizontalHeaderItem(i)->text()) + 20);
        // The description column is left out of the sum because it takes what remains: four
        // columns of 80 make 320, and a viewport of 1000 leaves 1000 - 4 - 320 = 676. In a narrow
        // window it keeps its minimum.
        if (i != 2)
            nSumme += anBreite[i];
    }
    anBreite[2] = std::max(anBreite[2], viewport()->width() - 4 - nSumme);
    for (int i = 0; i < 5; ++i)
        setColumnWidth(i, anBreite[i]);
}

void CDiagnoseListe::resizeEvent(QResizeEvent* e)
{
    CListViewEx::resizeEvent(e);
    SetzeBreiten();
}

void CDiagnoseListe::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (indexAt(e->position().toPoint()).isValid()) {
        // The row must be current before the signal goes out, since the receivers ask the list for
        // the selected number. A double click beside the rows goes to the base class.
        setCurrentIndex(indexAt(e->position().toPoint()));
        emit Doppelklick();
        return;
    }
    CListViewEx::mouseDoubleClickEvent(e);
}

void CDiagnoseMainView::OnUpdate(const std::vector<CFehlertextEintrag>& aAlarme)
{
    // Has to be read before Fuelle, which removes all rows and the selection with them. The model
    // then picks the new row from the old one and the new count, so a tick does not lose the
    // user's place.
    const int nVorher = AusgewaehlteZeile();
    std::vector<CDiagnoseModell::SZeile> a;
    for (const auto& e : aAlarme)
        a.push_back(CDiagnoseModell::ZerlegeEintrag(e.m_strText));
    Fuelle(a);
    WaehleZeile(CDiagnoseModell::Auswahl(nVorher, Zeilen()));
}

void CDiagnoseMainView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Delete) {
        // The key is consumed in either case; only the signal depends on whether the model accepts
        // this press or repeat.
        if (CDiagnoseModell::LoeschtTaste(e->isAutoRepeat()))
            emit Loeschen();
        return;
    }
    CDiagnoseListe::keyPressEvent(e);
}

// ---------------------------------------------------------------------------- diagnosis screen

CDiagnoseMainFrame::CDiagnoseMainFrame(CMainFrame& rahmen, CBildschirmDoc& dokument)
    : CBildschirmFrame(rahmen, dokument)
{
    setObjectName(QStringLiteral("319"));
    IRahmenUmgebung& u = rahmen.Umgebung();
    m_pListe = new CDiagnoseMainView(u, this);
    setWidget(m_pListe);
    connect(m_pListe, &CDiagnoseMainView::Loeschen, this, [this] { OnLoeschen(); });
    connect(m_pListe, &CDiagnoseListe::Doppelklick, this, [this] { OnEinzeln(); });
    m_apOben = LegeMenueAn(M::Menue(M::EBildschirm::Liste));
    // The protocol popup is recognised by being a submenu that is still empty here. If there were
    // several, the last one would be taken.
    for (QAction* a : m_apOben)
        if (a->menu() && a->menu()->actions().isEmpty())
            m_pPopup = a->menu();
    // The protocol popup's items are made as it opens; a file opens after the menu has closed.
    connect(m_pPopup, &QMenu::triggered, this, [this](QAction* x) {
        // The number is read now, because refilling the popup deletes its actions. With the frame
        // as context, the delayed call is dropped if the frame is destroyed first.
        const unsigned n = x->data().toUInt();
        QTimer::singleShot(0, this, [this, n] { OnBefehl(n); });
    });
    BaueTexteNeu();

    // The program's tick runs the alarm engine; this screen shows its list and writes the
    // alarm line while it is open.
    if (CProgramm* p = u.Programm()) {
        // From here on the program holds pointers to this frame, so the destructor has to take
        // them back.
        m_pAlarme = p->AlarmTabelle();
        p->SetzeAlarmListe(this);
        p->SetzeAlarmZeile(this);
    }
    // Shows the alarms at once instead of an empty list until the next tick.
    if (m_pAlarme)
        m_pListe->OnUpdate(m_pAlarme->AktiveAlarme());
}

CDiagnoseMainFrame::~CDiagnoseMainFrame()
{
    // Without this the next tick would call into a destroyed frame.
    if (CProgramm* p = Hauptrahmen().Umgebung().Programm()) {
        p->SetzeAlarmListe(nullptr);
        p->SetzeAlarmZeile(nullptr);
    }
}

QString CDiagnoseMainFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CDiagnoseMainFrame::BaueTexteNeu()
{
    setWindowTitle(QText(33090));
    SetzeMenueTexte(m_apOben);
}

void CDiagnoseMainFrame::OnSetFocus()
{
    RichteTastenEin(*this, M::EBildschirm::Liste);
    // Selects the first alarm only when none is selected, so deleting and opening have a target
    // and an existing choice survives a change of window.
    if (m_pListe->Zeilen() > 0 && m_pListe->AusgewaehlteZeile() < 0)
        m_pListe->WaehleZeile(0);
}

bool CDiagnoseMainFrame::BehandeltBefehl(unsigned nBefehl) const
{
    return M::Aktion(nBefehl, M::EBildschirm::Liste) != A::Keine;
}

bool CDiagnoseMainFrame::OnBefehl(unsigned nBefehl) { return M::OnBefehl(nBefehl, *this); }

void CDiagnoseMainFrame::Ueberlappend() { Hauptrahmen().MdiBereich()->cascadeSubWindows(); }

void CDiagnoseMainFrame::OeffneProtokoll(unsigned nBefehl)
{
    const auto datei = m_modell.Datei(nBefehl);
    const CProgramm* p = Hauptrahmen().Umgebung().Programm();
    // The command stands for a file on the page now shown. A number without a file, or no program,
    // opens nothing.
    if (datei && p)
        OeffneNeu(Hauptrahmen(), M::PROTOKOLL_DOKUMENT, umgebung::FehlerprotokollVerzeichnis(p) / *datei);
}

void CDiagnoseMainFrame::Blaettern(bool bVor)
{
    FuellePopup(bVor ? m_modell.OnNachfolgende() : m_modell.OnVorherige());
    // Tells OnMenueAktualisieren to keep the page just filled in. It must be set before the popup
    // opens again, or the refresh on opening would go back to a newly read list.
    m_bBlaettern = true;
    ZeigePopup();
}

void CDiagnoseMainFrame::OnLoeschen()
{
    const std::string s = m_pListe->AusgewaehlteNummer();
    // Reads the leading number by hand: "  123 x" skips the blanks and gives 123. The limit is
    // tested before each digit, so n stays at or below 999999 and cannot overflow. Empty, blank or
    // non-numeric text leaves 0, which deletes nothing.
    std::size_t i = s.find_first_not_of(' ');
    int n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 100000; ++i)
        n = n * 10 + (s[i] - '0');
    if (n != 0 && m_pAlarme)
        m_pAlarme->OnLoeschen(n);
}

void CDiagnoseMainFrame::OnEinzeln()
{
    const CProgramm* p = Hauptrahmen().Umgebung().Programm();
    if (!p)
        return;
    // No help file for the number, which includes no selection if the model finds none for an
    // empty text, means that nothing opens.
    if (const auto pfad = M::HilfeDatei(umgebung::FehlertextVerzeichnis(p), m_pListe->AusgewaehlteNummer()))
        OeffneNeu(Hauptrahmen(), M::FEHLER_DOKUMENT, *pfad);
}

void CDiagnoseMainFrame::ZeigePopup()
{
    if (!m_pPopup)
        return;
    QMenuBar* leiste = Hauptrahmen().MenueLeiste();
    const QRect r = leiste->actionGeometry(m_pPopup->menuAction());
    // The lower left corner of the menu's title, so the popup reappears where the menu bar would
    // open it.
    const QPoint p = leiste->mapToGlobal(r.bottomLeft());
    // After a paging item the menu is still closing: shown again once it has.
    QTimer::singleShot(0, m_pPopup, [popup = m_pPopup, p] { popup->popup(p); });
}

void CDiagnoseMainFrame::OnMenueAktualisieren(QMenu& popup, int nIndex)
{
    if (&popup != m_pPopup || nIndex != M::POPUP_PROTOKOLLDATEIEN)
        return;
    // The flag counts for one opening only; the next time the user opens the menu, the directory
    // is read again.
    if (m_bBlaettern) {
        m_bBlaettern = false;
        return;
    }
    const fs::path protokolle = umgebung::FehlerprotokollVerzeichnis(Hauptrahmen().Umgebung().Programm());
    std::vector<std::string> a;
    // Without a protocol directory the list stays empty and the model still decides what the popup
    // shows.
    if (!protokolle.empty())
        a = M::Reihenfolge(plattform::SucheDateien(protokolle, "*.prt"));
    FuellePopup(m_modell.OnMenueAktualisieren(std::move(a)));
}

void CDiagnoseMainFrame::FuellePopup(const std::vector<CDiagnoseModell::SPopupPunkt>& aPunkte)
{
    // Also deletes the old actions, since the menu owns those made by its addAction.
    m_pPopup->clear();
    for (const auto& p : aPunkte) {
        // An entry with a text number shows that text; one with 0 shows its file name. The command
        // number goes into the data, where the triggered handler picks it up.
        auto* a = m_pPopup->addAction(p.nText ? QText(p.nText) : Qt8(p.strDatei));
        a->setData(p.nBefehl);
    }
}

void CDiagnoseMainFrame::AktualisiereAlarme()
{
    if (m_pAlarme)
        m_pListe->OnUpdate(m_pAlarme->AktiveAlarme());
}

void CDiagnoseMainFrame::SetzeAlarm(const std::string& strText, int nKlasse)
{
    Hauptrahmen().AlarmZeile().SetzeAlarm(Qt8(strText), nKlasse);
}

// ---------------------------------------------------------------------------- transient screens

CDiagnoseNebenFrame::CDiagnoseNebenFrame(CMainFrame& rahmen, CBildschirmDoc& dokument, CDiagnoseModell::EBildschirm art)
    : CBildschirmFrame(rahmen, dokument), m_art(art)
{
    // Closing destroys the window, so whatever must be kept has to be stored before the close
    // event is accepted.
    setAttribute(Qt::WA_DeleteOnClose);
    NurImVordergrund();
    m_apOben = LegeMenueAn(M::Menue(art));
}

QString CDiagnoseNebenFrame::QText(int nr) const { return Qt8(Hauptrahmen().Umgebung().Text(nr)); }

void CDiagnoseNebenFrame::OnSetFocus()
{
    RichteTastenEin(*this, m_art);
    if (widget())
        widget()->setFocus();
}

bool CDiagnoseNebenFrame::BehandeltBefehl(unsigned nBefehl) const { return M::Aktion(nBefehl, m_art) != A::Keine; }

bool CDiagnoseNebenFrame::OnBefehl(unsigned nBefehl) { return M::OnBefehl(nBefehl, m_art, *this); }

void CDiagnoseNebenFrame::Ueberlappend() { Hauptrahmen().MdiBereich()->cascadeSubWindows(); }

void CDiagnoseNebenFrame::BaueTexteNeu() { SetzeMenueTexte(m_apOben); }

CDiagnoseProtokollView::CDiagnoseProtokollView(IRahmenUmgebung& umgebung, QWidget* parent)
    : CDiagnoseListe(umgebung, true, parent)
{
    setObjectName(QStringLiteral("CDiagnoseProtokollView"));
}

// Draws three pictures of 16 x 16 pixels: a red disc, a black cross and one left fully
// transparent, which keeps the space free for rows without a mark. The order matters, as rows
// refer to them by number.
QList<QPixmap> CDiagnoseProtokollView::StatusBilder()
{
    QList<QPixmap> l;
    for (int i = 1; i <= 3; ++i) {
        QPixmap p(16, 16);
        p.fill(Qt::transparent);
        QPainter m(&p);
        m.setRenderHint(QPainter::Antialiasing);
        if (i == 1) {
            m.setPen(Qt::NoPen);
            m.setBrush(QColor(255, 0, 0));
            m.drawEllipse(2, 2, 12, 12);
        } else if (i == 2) {
            m.setPen(QPen(Qt::black, 2));
            m.drawLine(3, 3, 12, 12);
            m.drawLine(12, 3, 3, 12);
        }
        l << p;
    }
    return l;
}

bool CDiagnoseProtokollDoc::OnOpenDocument(const std::string& strPfad)
{
    plattform::CTextLeser leser;
    // Fails before anything is cleared, so rows and path stay as they were.
    if (!leser.Oeffne(strPfad))
        return false;
    m_aZeilen.clear();
    for (const auto& z : leser.Zeilen())
        m_aZeilen.push_back(CDiagnoseModell::ZerlegeProtokollZeile(z));
    SetPathName(strPfad);
    return true;
}

CDiagnoseProtokollFrame::CDiagnoseProtokollFrame(CMainFrame& rahmen, CDiagnoseProtokollDoc& dokument)
    : CDiagnoseNebenFrame(rahmen, dokument, CDiagnoseModell::EBildschirm::Protokoll)
{
    setObjectName(QStringLiteral("131"));
    // Title and rows are taken from the document once, here, so it must have read its file before
    // the frame is built.
    setWindowTitle(QString::fromStdString(fs::path(dokument.GetPathName()).filename().string()));
    m_pListe = new CDiagnoseProtokollView(rahmen.Umgebung(), this);
    m_pListe->Fuelle(dokument.Zeilen());
    setWidget(m_pListe);
    connect(m_pListe, &CDiagnoseListe::Doppelklick, this, [this] { OnEinzeln(); });
}

void CDiagnoseProtokollFrame::OnEinzeln()
{
    const CProgramm* p = Hauptrahmen().Umgebung().Programm();
    if (!p)
        return;
    if (const auto pfad = M::HilfeDatei(umgebung::FehlertextVerzeichnis(p), m_pListe->AusgewaehlteNummer()))
        OeffneNeu(Hauptrahmen(), M::FEHLER_DOKUMENT, *pfad);
}

// ---------------------------------------------------------------------------- help text

bool CDiagnoseFehlerDoc::OnOpenDocument(const std::string& strPfad)
{
    auto bytes = plattform::LeseDateiBytes(strPfad);
    if (!bytes)
        return false;
    // Kept as the raw bytes of the file; the view converts them for display and back.
    m_strText = std::move(*bytes);
    SetPathName(strPfad);
    return true;
}

bool CDiagnoseFehlerDoc::Speichere()
{
    std::string strGrund;
    // On failure the reason fills the second place of the message, after the path. The false
    // result matters to VorDemSchliessen, which then keeps the window open.
    if (plattform::SchreibeDateiAtomar(GetPathName(), m_strText, &strGrund))
        return true;
    m_umgebung.Meldungen().Meldung(
        Qt8(m_umgebung.Text(IDS_DATEI_NICHT_GESPEICHERT)).arg(Qt8(GetPathName()), Qt8(strGrund)).toStdString(),
        IMeldungen::ESymbol::Fehler);
    return false;
}

CDiagnoseFehlerView::CDiagnoseFehlerView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("1"));
    QFont f(QStringLiteral("Courier"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(13);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CDiagnoseFehlerView::OnUpdate(const std::string& strBytes)
{
    QString text = Qt8(plattform::ZuUtf8(strBytes));
    // The editor works with single line feeds, so the file's line ends are reduced here and
    // restored in Bytes.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
    // Loading must not count as an edit, or closing an untouched text would write the file.
    document()->setModified(false);
}

std::string CDiagnoseFehlerView::Bytes() const
{
    QString text = toPlainText();
    // Reverses OnUpdate: "a\nb" becomes "a\r\nb", and then the text goes from UTF-8 back to the
    // code page of the file.
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return plattform::AusUtf8(text.toStdString());
}

CDiagnoseFehlerFrame::CDiagnoseFehlerFrame(CMainFrame& rahmen, CDiagnoseFehlerDoc& dokument)
    : CDiagnoseNebenFrame(rahmen, dokument, CDiagnoseModell::EBildschirm::Hilfetext), m_dokument(dokument)
{
    setObjectName(QStringLiteral("130"));
    setWindowTitle(QString::fromStdString(fs::path(dokument.GetPathName()).filename().string()));
    m_pText = new CDiagnoseFehlerView(this);
    m_pText->OnUpdate(dokument.m_strText);
    setWidget(m_pText);
}

bool CDiagnoseFehlerFrame::VorDemSchliessen()
{
    if (!m_pText->document()->isModified())
        return true;
    // The edited text goes to the document first, because Speichere writes what the document
    // holds. The modified flag is cleared only after a successful write, so a failed one is tried
    // again at the next close, and a second call after success writes nothing.
    m_dokument.m_strText = m_pText->Bytes();
    if (!m_dokument.Speichere())
        return false;
    m_pText->document()->setModified(false);
    return true;
}

void CDiagnoseFehlerFrame::closeEvent(QCloseEvent* e)
{
    if (!VorDemSchliessen()) {
        // Ignoring the event and skipping the base class keeps the window, and with it the unsaved
        // text, which closing would destroy.
        e->ignore();
        return;
    }
    CDiagnoseNebenFrame::closeEvent(e);
}
