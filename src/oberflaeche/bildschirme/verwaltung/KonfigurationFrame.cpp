/*
 * Shows the configuration screen and carries out what its model decides. Menu items and function
 * keys lead to OnBefehl, which passes commands to the model; the model calls back through
 * IKonfigurationOberflaeche for dialogs, sheets, saving and language change. The frame and the
 * model work on the same configuration, the one held by the document. Dialogs get the caller's
 * data by pointer, whereas the property sheets write to the configuration only after they were
 * accepted.
 */
#include "oberflaeche/bildschirme/verwaltung/KonfigurationFrame.h"

#include "kern/bildschirme/BildschirmKlassen.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/plc/PlcDaten.h"
#include "kern/rahmen/HilfeThema.h"
#include "kern/rahmen/KervToolBarModell.h"
#include "oberflaeche/bildschirme/verwaltung/EigenschaftsBlatt.h"
#include "oberflaeche/bildschirme/produktion/BearbeitungFrame.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDialoge.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDokument.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationPages.h"
#include "oberflaeche/bildschirme/verwaltung/KonfigurationView.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "plattform/TextNummern.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

// The document must already be open, because Doc() is dereferenced here. The order matters:
// BaueTexteNeu asks the model which commands it handles and walks the menu items, so both must
// exist before it runs.
CKonfigurationFrame::CKonfigurationFrame(CMainFrame& rahmen, CKonfigurationDokument& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("275"));
    m_pModell = std::make_unique<CKonfigurationModell>(*dokument.Doc(), *this);
    setWidget(new CKonfigurationView(this));
    LegeMenueAn();
    BaueTexteNeu();
}

CKonfigurationFrame::~CKonfigurationFrame() = default;

QString CKonfigurationFrame::QText(int nr) const { return Qt8(Text(nr)); }

std::string CKonfigurationFrame::Text(int nr) const { return Hauptrahmen().Umgebung().Text(nr); }

void CKonfigurationFrame::LegeMenueAn()
{
    // The items belong to the frame; the main window's bar only shows them.
    m_apOben = CBildschirmFrame::LegeMenueAn(CKonfigurationModell::Menue());
    // An item without a submenu adds a null, which keeps both vectors at the same positions.
    for (QAction* a : m_apOben)
        m_apPopups.push_back(a->menu());
}

void CKonfigurationFrame::BaueTexteNeu()
{
    setWindowTitle(QText(IDS_KONFIGURATION_TITEL));
    // The text number is stored on each action, so after a language change running this again is
    // enough to relabel the menu.
    auto setze = [this](QAction* a) {
        a->setText(QText(a->property("text_nr").toInt()));
        // A command without a handler in this frame shows grayed.
        const unsigned n = a->data().toUInt();
        // Items without a command number keep their state. Cascading the windows is carried out by
        // the frame itself, so the model is not asked about it.
        if (n != 0 && n != ID_FENSTER_UEBERLAPPEND)
            a->setEnabled(m_pModell->BehandeltBefehl(n));
    };
    for (auto* a : m_apOben)
        setze(a);
    // The items directly inside each popup are relabelled; an entry without a popup is skipped.
    for (auto* p : m_apPopups)
        if (p)
            for (auto* a : p->actions())
                setze(a);
}


void CKonfigurationFrame::OnMenueAktualisieren(QMenu& popup, int nIndex)
{
    // Only the language popup is built afresh on opening, since its entries depend on the files
    // found at that moment; the other popups keep their items.
    if (nIndex > 65535 || nIndex != CKonfigurationModell::kSprachPopup)
        return;
    popup.clear();
    m_astrSprachDateien.clear();
    // Without a program both lists stay empty, and so does the popup.
    const CProgramm* p = Hauptrahmen().Umgebung().Programm();
    std::vector<std::string> dateien;
    std::vector<SSprachPunkt> punkte;
    if (p) {
        const auto verzeichnis = umgebung::InstallationsVerzeichnis(p) / "Zedivorev" / "kerv";
        punkte = CKonfigurationModell::SprachMenue(verzeichnis, Hauptrahmen().Umgebung().AktuelleSprache(),
                                                   &dateien);
    }
    for (const auto& d : dateien)
        m_astrSprachDateien << Qt8(d);
    for (const auto& p : punkte) {
        auto* a = popup.addAction(QText(p.nText));
        a->setCheckable(true);
        a->setChecked(p.bHaken);
        a->setEnabled(p.bAktiv);
        // The command number is copied into the handler because p ends with the loop. The choice
        // then takes the same route through OnBefehl as the other commands.
        connect(a, &QAction::triggered, this, [this, n = p.nBefehl] { OnBefehl(static_cast<unsigned>(n)); });
    }
}

void CKonfigurationFrame::OnSetFocus()
{
    // The tool bar belongs to the main window, so this screen sets up its own buttons and keys
    // whenever it gets the focus.
    auto& r = Hauptrahmen();
    r.ToolBar().RichteEin(150, {{0, TBBS_BUTTON, 3}}, CKervToolBarModell::KEINE);
    ZeigeTasten(CKonfigurationModell::Tasten());
}

bool CKonfigurationFrame::BehandeltBefehl(unsigned nBefehl) const
{
    return m_pModell->BehandeltBefehl(nBefehl);
}

bool CKonfigurationFrame::OnBefehl(unsigned nBefehl)
{
    // This concerns the main window's MDI area and not the configuration, so it is dealt with
    // before the model sees the command.
    if (nBefehl == ID_FENSTER_UEBERLAPPEND) {
        Hauptrahmen().MdiBereich()->cascadeSubWindows();
        return true;
    }
    return m_pModell->OnBefehl(nBefehl);
}

// --- what the model asks for ---

bool CKonfigurationFrame::Passwort()
{
    CPasswortDialog dlg(Hauptrahmen().Umgebung().Passwort(), [this](int n) { return QText(n); },
                        this);
    return dlg.exec() == QDialog::Accepted;
}

void CKonfigurationFrame::Hinweis(int nText)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(Text(nText), IMeldungen::ESymbol::Ausrufezeichen);
}

bool CKonfigurationFrame::Spannbockdaten(CSpannbockDaten& daten, const std::string& strTitel,
                                         bool bAllgemein)
{
    // The dialog works on the caller's record through the pointer and is gone before this method
    // returns, so the pointer cannot outlive the record. The result tells the model whether the
    // operator accepted.
    CSpannbockdatenDialog dlg(&daten, Qt8(strTitel), this, bAllgemein,
                              [this](int n) { return QText(n); });
    return dlg.exec() == QDialog::Accepted;
}

bool CKonfigurationFrame::SpannbockPositionen(std::vector<CSpannbockDaten>& daten)
{
    // The dialog keeps a pointer to the whole vector, which must stay alive until exec returns.
    CSpannbockPositionDialog dlg(&daten, this, [this](int n) { return QText(n); });
    return dlg.exec() == QDialog::Accepted;
}

bool CKonfigurationFrame::Aufspannpositionen(std::vector<CAufspannplatz>& plaetze)
{
    CAufspannpositionDialog dlg(&plaetze, this, [this](int n) { return QText(n); });
    return dlg.exec() == QDialog::Accepted;
}

void CKonfigurationFrame::RParameter()
{
    // The PLC image's one value for this dialog; no exchange with the NC reads R parameters
    // yet, so the rows keep what they were opened with.
    CPlcDaten* pPlc = umgebung::Plc(Hauptrahmen().Umgebung().Programm());
    // Without a PLC image the dialog gets null, which is also its default for this parameter.
    bool* pOffen = pPlc ? &pPlc->m_bRParameterDialogOffen : nullptr;
    CRParameterDialog dlg(this, pOffen);
    dlg.exec();
}

bool CKonfigurationFrame::Zedivorevdaten()
{
    CKonfigurationDoc& doc = *m_dokument.Doc();
    auto texte = [this](int n) { return QText(n); };
    IPasswortPruefer* pruefer = Hauptrahmen().Umgebung().Passwort();
    CEigenschaftsBlatt blatt(QText(IDS_ZEDIVOREVDATEN), this);
    blatt.setObjectName(QStringLiteral("Zedivorevdaten"));
    // The pages are filled from the current configuration. Three of them show parts of
    // m_ZedivorevDaten, while the type page has its own record; the general page alone is given no
    // password checker.
    auto* allgemein = new CPageAllgemeineDaten(doc.m_ZedivorevDaten, texte);
    auto* maschine = new CPageZedivorevdaten(doc.m_ZedivorevDaten, texte, pruefer);
    auto* typ = new CPageZedivorevdatenTyp(doc.m_ZedivorevDatenTyp, texte, pruefer);
    auto* system = new CPageSystemkonfiguration(doc.m_ZedivorevDaten, texte, pruefer);
    // The casts give the list one common element type; its order is the order in which the pages
    // are added.
    for (QWidget* s : {static_cast<QWidget*>(allgemein), static_cast<QWidget*>(maschine),
                       static_cast<QWidget*>(typ), static_cast<QWidget*>(system)})
        blatt.FuegeSeiteHinzu(s);
    // Leaving here on cancel keeps the configuration as it was, because no page has written yet.
    if (blatt.exec() != QDialog::Accepted)
        return false;
    // Three pages write into the same record one after the other, so a field written by two of
    // them would keep the later value. Nothing is saved to disk here; that is the separate step
    // Speichere.
    allgemein->SchreibeDaten(doc.m_ZedivorevDaten);
    maschine->SchreibeDaten(doc.m_ZedivorevDaten);
    system->SchreibeDaten(doc.m_ZedivorevDaten);
    typ->SchreibeDaten(doc.m_ZedivorevDatenTyp);
    return true;
}

bool CKonfigurationFrame::Programmeinstellungen()
{
    CKonfigurationDoc& doc = *m_dokument.Doc();
    CEigenschaftsBlatt blatt(QText(IDS_PROGRAMMEINSTELLUNGEN), this);
    blatt.setObjectName(QStringLiteral("Programmeinstellungen"));
    // The second text becomes the title of the folder choice that the page opens.
    auto* seite = new CPageProgrammeinstellungAllgemeineDaten(
        doc.m_Programmeinstellungen, QText(IDS_VERZEICHNIS_WAEHLEN));
    blatt.FuegeSeiteHinzu(seite);
    if (blatt.exec() != QDialog::Accepted)
        return false;
    // As with the other sheet, the paths reach the configuration only after acceptance.
    seite->SchreibeDaten(doc.m_Programmeinstellungen);
    return true;
}

bool CKonfigurationFrame::Speichere()
{
    // The view draws nothing, so updating it needs nothing more than the save.
    return m_dokument.Speichere();
}

void CKonfigurationFrame::AktualisiereBearbeitung()
{
    // Places and clamps may have changed: the production screen shows them again.
    if (auto* f = qobject_cast<CBearbeitungFrame*>(Hauptrahmen().Bildschirme().SucheFenster(kRahmenBearbeitung)))
        f->Modell().Hinweis(0, nullptr);
}

bool CKonfigurationFrame::AktiviereOderOeffne(const char* strRahmen, const char* strDokument)
{
    // The screen registry shows message 32925 itself when the opening fails.
    Hauptrahmen().Bildschirme().AktiviereOderOeffneBildschirm(strRahmen, strDokument);
    // True does not mean that the screen opened, since the outcome of the call above is not passed
    // on.
    return true;
}

void CKonfigurationFrame::SpracheWechseln(int nBefehl)
{
    Hauptrahmen().Umgebung().SpracheWechseln(nBefehl);
}
