// The profile screen's file commands: new, copy, delete, loading and saving through the copy
// dialog, and the copy of one profile file with its drawing.
#include "kern/bildschirme/verwaltung/ProfilVerwaltungModell.h"
#include "kern/bildschirme/verwaltung/ProfilVerwaltungPfade.h"

#include "kern/anwendung/ProgrammKontext.h"
#include "kern/datenmodell/BgDaten.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/grafik/DxfZeichnung.h"
#include "kern/konfiguration/Programmeinstellungen.h"
#include "kern/spannboecke/AufspannplatzVerwaltung.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Dateisuche.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextNummern.h"
#include "plattform/Zahlen.h"
#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;
using M = CProfilVerwaltungModell;
using profilverwaltung::GleichesVerzeichnis;

namespace {

// Six characters, a dot and at least two more, so that 123456.01 and 123456.dxf both appear in the
// copy dialog; ProfilDateiKopieren has to tell them apart.
constexpr const char* kFilterProfile = "??????.??*";

std::string Klein(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The drawing of a profile file name: the part up to and including the '.' and "dxf".
std::string ZeichnungsName(const std::string& name)
{
    // The cut is made at the first dot, so profiles that differ only in their ending share one
    // drawing: 123456.00 and 123456.01 both give 123456.dxf.
    const auto p = name.find('.');
    return p == std::string::npos ? name + "dxf" : name.substr(0, p + 1) + "dxf";
}

} // namespace

// Asks until the dialog is cancelled or the name is free in the profile directory. After a clash
// strName goes back into the dialog, so the user corrects the last input instead of starting from
// strVorgabe again.
bool M::NeuerName(std::string& strName, const std::string& strVorgabe)
{
    strName = strVorgabe;
    for (;;) {
        if (!m_ui.NameDialog(strName))
            return false;
        std::error_code ec;
        // The dialog took only a profile number, a safe bare name.
        if (!fs::exists(ProfilVerzeichnis() / strName, ec))
            return true;
        m_ui.Meldung(MitName(32907, strName));
    }
}

// The whole source is read before the target is touched, so a failed read leaves an existing
// target as it was. False stands for a failed read as well as a failed write.
bool M::KopiereDatei(const fs::path& quelle, const fs::path& ziel) const
{
    const auto bytes = plattform::LeseDateiBytes(quelle);
    return bytes && plattform::SchreibeDateiAtomar(ziel, *bytes);
}

void M::Kopieren()
{
    const std::string quelle = AusgewaehlterName();
    auto* a = Profile();
    if (quelle.empty() || !a)
        return;
    std::string name;
    if (!NeuerName(name, quelle))
        return;
    if (!KopiereDatei(ProfilVerzeichnis() / quelle, ProfilVerzeichnis() / name)) {
        if (!m_ui.OkAbbrechen(MitName(32956, (ProfilVerzeichnis() / quelle).string())))
            return;
    }
    CProfilDaten p;
    p.m_strProfilVerzeichnis = ProfilVerzeichnis();
    if (p.LeseDatei(name) != 0) {
        // A copy that cannot be read is reported, not dropped silently.
        m_ui.Meldung(MitName(33012, name));
        return;
    }
    a->push_back(p);
    FuegeEintragEin(Eintrag(p));
    const std::string alt = AusgewaehlterName();
    m_ui.ZeigeListe();
    WaehleProfil(alt);
}

// Builds a record from defaults and the drawing's size, writes it and opens it for editing. Array
// and list are touched after the write has succeeded, so a failure leaves both unchanged.
void M::Neu()
{
    auto* a = Profile();
    if (!a)
        return;
    std::string name;
    if (!NeuerName(name, {}))
        return;
    CProfilDaten p;
    p.m_strProfilVerzeichnis = ProfilVerzeichnis();
    p.m_strDateiname = name;
    p.m_dMaxSpannbockabstand = 1800.0;
    p.m_szAnlage = "0.00";
    CDxfZeichnung z;
    // 123456.01 looks for 123456.dxf in the symbol directory. Without a readable drawing both
    // maxima get 250.0 in Y and Z, the upper limit the form accepts for these fields.
    if (z.LeseDatei(SymbolVerzeichnis() / ZeichnungsName(name)) != CDxfZeichnung::GELESEN) {
        p.m_dHuellMax[CProfilDaten::Y] = p.m_dKollMax[CProfilDaten::Y] = 250.0;
        p.m_dHuellMax[CProfilDaten::Z] = p.m_dKollMax[CProfilDaten::Z] = 250.0;
    } else {
        z.BerechneAusdehnung();
        p.m_dHuellMax[CProfilDaten::Y] = p.m_dKollMax[CProfilDaten::Y] = z.m_dBreite;
        p.m_dHuellMax[CProfilDaten::Z] = p.m_dKollMax[CProfilDaten::Z] = z.m_dHoehe;
    }
    p.Pruefen();
    if (p.SchreibeDatei() != 0) {
        // Only a written profile joins the list: the next start would not find it.
        m_ui.Meldung(MitName(32908, name));
        if (const CQEXFehlerInfo* f = p.GetFehler())
            f->ZeigeFehler(m_fehler);
        return;
    }
    a->push_back(p);
    FuegeEintragEin(Eintrag(p));
    m_ui.ZeigeListe();
    // The order matters: WaehleProfil shows the profile and thereby clears m_bEditieren, so
    // editing is switched on afterwards.
    if (WaehleProfil(name) && !m_bEditieren) {
        UmschaltenEditieren();
        m_ui.ZeigeTasten();
    }
}

// Removes the file first, then the drawing, the array element and the list entry. Each early
// return comes before memory is changed, so a refused or failed deletion leaves array and list as
// they were.
void M::Loeschen()
{
    const std::string name = AusgewaehlterName();
    auto* a = Profile();
    if (name.empty() || !a)
        return;
    if (m_ui.Frage(MitName(32955, name), false, true) != EProfilAntwort::Ja)
        return;
    if (ProfilWirdBenutzt(name)) {
        m_ui.Meldung(MitName(33007, name));
        return;
    }
    std::error_code ec;
    fs::remove(ProfilVerzeichnis() / name, ec);
    // A file that was already gone is no error for fs::remove, so its element and entry are still
    // cleared away. The second test catches a file that is there although no error was reported.
    if (ec || fs::exists(ProfilVerzeichnis() / name)) {
        // A file that stays would come back at the next start: array and list keep it.
        std::string t = MitName(34979, name);
        if (const auto p2 = t.find("%2"); p2 != std::string::npos)
            t.replace(p2, 2, ec ? ec.message() : std::string("?"));
        m_ui.Meldung(t);
        return;
    }
    const auto p = name.find('.');
    // The dot stays in the stem, so the search for siblings of 123456.01 uses "123456.*". The
    // drawing belongs to the number, not to one ending, and goes when no sibling is left.
    const std::string stamm = name.substr(0, p == std::string::npos ? name.size() : p + 1);
    bool bWeitere = false;
    for (const std::string& n : plattform::SucheDateien(ProfilVerzeichnis(), stamm + "*"))
        if (n.compare(0, stamm.size(), stamm) == 0)
            bWeitere = true;
    if (!bWeitere)
        fs::remove(SymbolVerzeichnis() / ZeichnungsName(name), ec);

    // The position is still needed after the erase to choose the next profile: with three elements
    // and index 2 deleted, min(2, 1) selects the new last one. It counts in the array, whose order
    // can differ from the sorted list.
    std::size_t nIndex = 0;
    for (; nIndex < a->size(); ++nIndex)
        if ((*a)[nIndex].m_strDateiname == name)
            break;
    if (nIndex < a->size())
        a->erase(a->begin() + static_cast<std::ptrdiff_t>(nIndex));
    EntferneEintrag(name);
    // The old index would now point to a neighbour or past the end. The flags are reset here too,
    // because with an empty array no WaehleProfil follows that would do it.
    m_nAuswahl = -1;
    m_bEditieren = false;
    m_bGeaendert = false;
    m_ui.ZeigeListe();
    if (!a->empty())
        WaehleProfil((*a)[std::min(nIndex, a->size() - 1)].m_strDateiname);
    else
        m_ui.ZeigeFelder();
    m_ui.ZeigeTasten();
}

void M::Laden()
{
    const CProgrammeinstellungen* e = m_umgebung().pEinstellungen;
    const std::string lesen = e ? e->m_strStandardverzeichnisLesen : std::string();
    m_ui.KopierDialog(lesen, ProfilVerzeichnis().string(), kFilterProfile,
                      [this](std::string q, std::string z) { return ProfilDateiKopieren(q, z); });
    m_ui.AktualisiereSkizze(HINWEIS_ZEIGEN);
}

// The reverse way of Laden. Files are copied as they lie on disk, so form values that have not
// been saved are not part of them.
void M::Speichern()
{
    const CProgrammeinstellungen* e = m_umgebung().pEinstellungen;
    const std::string schreiben = e ? e->m_strStandardverzeichnisSchreiben : std::string();
    m_ui.KopierDialog(ProfilVerzeichnis().string(), schreiben, kFilterProfile,
                      [this](std::string q, std::string z) { return ProfilDateiKopieren(q, z); });
    m_ui.AktualisiereSkizze(HINWEIS_ZEIGEN);
}

// Copies one file for the dialog. Returns 1 to go on with the next file, also after a skip, and 0
// to stop the run.
int M::ProfilDateiKopieren(const std::string& strQuelle, const std::string& strZiel)
{
    const fs::path quelle = strQuelle;
    fs::path ziel = strZiel;
    const std::string name = ziel.filename().string();
    // The dialog lists what lies in a directory: a name that is no plain file name is skipped.
    if (!plattform::IstZulaessigerNamensteil(name)) {
        m_ui.Meldung(MitName(33011, name));
        return 1;
    }
    const bool bZeichnung = name.size() >= 3 && Klein(name.substr(name.size() - 3)) == "dxf";
    const bool bInsProfilVerzeichnis = GleichesVerzeichnis(ziel.parent_path(), ProfilVerzeichnis());
    const bool bAusProfilVerzeichnis = GleichesVerzeichnis(quelle.parent_path(), ProfilVerzeichnis());
    if (bZeichnung && bInsProfilVerzeichnis)
        ziel = SymbolVerzeichnis() / name;

    // Asks before overwriting: 1 skip, 0 stop, -1 go on.
    auto ueberschreiben = [&](const fs::path& z, bool bProfil) {
        std::error_code ec;
        if (!fs::exists(z, ec))
            return -1;
        const auto a = m_ui.Frage(MitName(33009, z.filename().string()), true, false);
        if (a == EProfilAntwort::Nein)
            return 1;
        if (a == EProfilAntwort::Abbrechen)
            return 0;
        if (bProfil && ProfilWirdBenutzt(z.filename().string())) {
            m_ui.Meldung(MitName(33010, z.filename().string()));
            return 1;
        }
        return -1;
    };
    if (const int n = ueberschreiben(ziel, !bZeichnung); n >= 0)
        return n;
    if (!KopiereDatei(quelle, ziel)) {
        m_ui.Meldung(MitName(33011, name));
        return 0;
    }
    if (bZeichnung)
        return 1;
    // The pattern is nine characters with a leading digit and a dot, as in 123456.01. Such a
    // profile takes its drawing along.
    if (name.size() == 9 && name.find('.') != std::string::npos &&
        std::isdigit(static_cast<unsigned char>(name[0]))) {
        const std::string dxf = ZeichnungsName(name);
        std::optional<std::pair<fs::path, fs::path>> weg;
        // Loading fetches the drawing from beside the source into the symbol directory; saving
        // fetches it from there to beside the target. A copy between two other directories leaves
        // weg empty.
        if (bInsProfilVerzeichnis)
            weg.emplace(quelle.parent_path() / dxf, SymbolVerzeichnis() / dxf);
        else if (bAusProfilVerzeichnis)
            weg.emplace(SymbolVerzeichnis() / dxf, ziel.parent_path() / dxf);
        std::error_code ec;
        if (weg && fs::exists(weg->first, ec)) {
            if (const int n = ueberschreiben(weg->second, false); n >= 0)
                return n;
            if (!KopiereDatei(weg->first, weg->second)) {
                m_ui.Meldung(MitName(33011, dxf));
                return 0;
            }
        }
    }
    // Whatever lands in the profile directory replaces its element and entry, so that a later
    // save does not write the old values over the loaded file.
    if (bInsProfilVerzeichnis && PruefeProfilnummer(name).m_bAkzeptiert) {
        if (auto* a = Profile()) {
            const std::string gezeigt = m_strProfilName;
            auto it = std::find_if(a->begin(), a->end(), [&](const CProfilDaten& p) { return p.m_strDateiname == name; });
            if (it != a->end())
                a->erase(it);
            EntferneEintrag(name);
            CProfilDaten p;
            p.m_strProfilVerzeichnis = ProfilVerzeichnis();
            if (p.LeseDatei(name) != 0) {
                m_ui.ZeigeListe();
                m_ui.Meldung(MitName(33012, name));
                return 0;
            }
            a->push_back(p);
            FuegeEintragEin(Eintrag(p));
            m_ui.ZeigeListe();
            // Selecting anew also refills the form, which matters when the shown profile is the
            // one just replaced. If the shown name is no longer in the list, the loaded profile is
            // selected instead.
            if (!WaehleProfil(gezeigt.empty() ? name : gezeigt))
                WaehleProfil(name);
        }
    }
    return 1;
}
