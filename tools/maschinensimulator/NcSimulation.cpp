/*
 * Plays the NC's program store: each job name selects a step that reads, writes, deletes, selects
 * or lists program files in one directory. Bearbeite returns the answer, or nullopt where the PC
 * gets none. Long transfers continue across calls: m_eingang collects a program from the PC,
 * m_holen and m_inhalt hold a program or a listing being sent out in fragments. A PR job must open
 * a transfer before RN fragments are accepted, and a PT job before TN asks for more.
 */
#include "NcSimulation.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Format.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace maschinensimulator {

namespace {

Bytes AlsBytes(std::string_view s)
{
    return Bytes(s.begin(), s.end());
}

std::string AlsText(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// Error variant of a received job: the first five characters and 'F'; directory
// continuations are refused as the directory request.
std::string Fehlername(const std::string& strAuftrag)
{
    if (strAuftrag.compare(0, 5, "TNDIR") == 0)
        return "PTDIRF";
    return strAuftrag.substr(0, 5) + "F";
}

} // namespace

CNcSimulation::CNcSimulation(fs::path verzeichnis, CSpur* pSpur, CFehlerplan* pFehler)
    : m_verzeichnis(std::move(verzeichnis)), m_pSpur(pSpur), m_pFehler(pFehler)
{
    std::error_code ec;
    // The error_code form does not throw; a directory that already exists is fine, and a failure
    // does not end construction.
    fs::create_directories(m_verzeichnis, ec);
}

std::optional<std::string> CNcSimulation::Programmname(char cArt, std::string_view strNummer)
{
    // Exactly four digits: 'M' with "0004" gives "MPF0004", while "4" and "00041" are refused.
    if (strNummer.size() != 4)
        return std::nullopt;
    for (char c : strNummer)
        if (c < '0' || c > '9')
            return std::nullopt;
    return std::string(1, cArt) + "PF" + std::string(strNummer);
}

bool CNcSimulation::IstProgrammname(std::string_view s)
{
    return s.size() > 3 && (s[0] == 'M' || s[0] == 'S') && s.substr(1, 2) == "PF" &&
           Programmname(s[0], s.substr(3)).has_value();
}

bool CNcSimulation::ProgrammVorhanden(const std::string& strName) const
{
    std::error_code ec;
    // The name is checked before it is joined to the directory, so a name with a path separator
    // never reaches the file system.
    return IstProgrammname(strName) && fs::is_regular_file(m_verzeichnis / strName, ec);
}

CAs512Auftrag CNcSimulation::Fehler(const std::string& strName, std::uint16_t nNummer)
{
    Notiz(plattform::Formatiere("NC antwortet %s mit Fehler %u", strName.c_str(), static_cast<unsigned>(nNummer)));
    CAs512Auftrag a;
    a.m_strName = strName;
    a.m_nFehler = nNummer;
    return a;
}

// halter must be the optional that holds ausgabe: after the reset ausgabe no longer exists, so
// nothing may read it. A text of exactly AS_MAX_DATEN bytes goes out as one fragment marked as the
// end, one byte more needs a second fragment, and an empty text gives one empty end fragment.
CAs512Auftrag CNcSimulation::NaechstesFragment(SAusgabe& ausgabe, std::optional<SAusgabe>& halter)
{
    CAs512Auftrag a;
    a.m_strName = ausgabe.strName;
    const std::size_t n = std::min(AS_MAX_DATEN, ausgabe.abText.size() - ausgabe.nGesendet);
    const auto von = ausgabe.abText.begin() + static_cast<std::ptrdiff_t>(ausgabe.nGesendet);
    a.m_abDaten.assign(von, von + static_cast<std::ptrdiff_t>(n));
    ausgabe.nGesendet += n;
    a.m_bEnde = ausgabe.nGesendet >= ausgabe.abText.size();
    if (a.m_bEnde && ausgabe.strName.compare(0, 5, "RNDIR") == 0)
        halter.reset(); // a directory ends with its last fragment; a fetch waits for "REMPF "
    return a;
}

Bytes CNcSimulation::Verzeichnisliste() const
{
    std::vector<std::pair<std::string, std::uintmax_t>> liste;
    std::error_code ec;
    // An error while opening or advancing ends the loop, and what was found so far is still
    // listed.
    for (fs::directory_iterator it(m_verzeichnis, ec), ende; !ec && it != ende; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ec2;
        if (IstProgrammname(name) && it->is_regular_file(ec2))
            liste.emplace_back(name, it->file_size(ec2));
    }
    // The iterator's order is unspecified; sorting by name puts MPF before SPF. A line has 20
    // bytes including LF as long as the size fits into eight digits.
    std::sort(liste.begin(), liste.end());
    std::string s;
    for (const auto& [name, groesse] : liste)
        s += plattform::Formatiere("%-10s %8ju\n", name.c_str(), groesse);
    return AlsBytes(s);
}

// A fragment of a program that the PC sends to us.
std::optional<CAs512Auftrag> CNcSimulation::Fragment(const CAs512Auftrag& a, char cArt)
{
    const std::string weiter = std::string("TN") + cArt + "PF ";
    // Fragments count only after a PR job of the same kind. Every refusal in this method drops
    // m_eingang, so the PC has to begin again with that job.
    if (!m_eingang || m_eingang->cArt != cArt) {
        m_eingang.reset();
        return Fehler(std::string("RN") + cArt + "PFF", NCF_FOLGE);
    }
    if (a.m_abDaten.size() > AS_MAX_DATEN) {
        m_eingang.reset();
        return Fehler(std::string("RN") + cArt + "PFF", NCF_FRAGMENT);
    }
    auto& e = *m_eingang;
    auto von = a.m_abDaten.begin();
    if (e.bErstes) {
        // The first fragment opens with the program's header line "%MPF0004" and LF.
        const std::string kopf = "%" + e.strProgramm + "\n";
        if (a.m_abDaten.size() < kopf.size() || !std::equal(kopf.begin(), kopf.end(), a.m_abDaten.begin())) {
            m_eingang.reset();
            return Fehler(std::string("RN") + cArt + "PFF", NCF_KOPFZEILE);
        }
        // The header must lie completely in the first fragment, 9 bytes for "%MPF0004" and LF. It
        // is not stored; a fetch puts it back in front of the text.
        von += static_cast<std::ptrdiff_t>(kopf.size());
        e.bErstes = false;
    }
    e.abText.insert(e.abText.end(), von, a.m_abDaten.end());
    if (!a.m_bEnde) {
        CAs512Auftrag t;
        t.m_strName = weiter;
        return t;
    }
    std::string fehler;
    // Written only with the last fragment, so a transfer that breaks off leaves an earlier program
    // of that name untouched.
    const bool ok = plattform::SchreibeDateiAtomar(m_verzeichnis / e.strProgramm, AlsText(e.abText), &fehler);
    // Name and size are copied because e refers into m_eingang, which the reset below empties.
    const std::string name = e.strProgramm;
    const std::size_t n = e.abText.size();
    m_eingang.reset();
    if (!ok) {
        Notiz("Programm " + name + " nicht gespeichert: " + fehler);
        return Fehler(std::string("RN") + cArt + "PFF", NCF_SPEICHER);
    }
    Notiz(plattform::Formatiere("Programm %s gespeichert (%zu Bytes)", name.c_str(), n));
    CAs512Auftrag t;
    t.m_strName = std::string("RE") + cArt + "PF ";
    return t;
}

std::optional<CAs512Auftrag> CNcSimulation::Bearbeite(const CAs512Auftrag& a)
{
    const std::string& n = a.m_strName;
    Notiz("NC-Auftrag \"" + n + "\" mit " + std::to_string(a.m_abDaten.size()) + " Datenbytes" +
          (a.m_bEnde ? ", Ende" : ""));

    // Jobs without an answer: the PC's end of a fetch and its aborts.
    if (n == "REMPF " || n == "RESPF " || n == "RNMPFF" || n == "RNSPFF") {
        m_holen.reset();
        return std::nullopt;
    }
    if (n == "TNMPFF" || n == "TNSPFF") {
        m_eingang.reset();
        return std::nullopt;
    }
    if (n == "RNDIRF") {
        m_inhalt.reset();
        return std::nullopt;
    }

    // Only six-character names ending in a blank qualify, so the error variants ending in 'F' do
    // not use up the fault. All open transfers are dropped, as the PC is told that its job failed.
    if (m_pFehler && n.size() == 6 && n[5] == ' ') {
        if (auto f = m_pFehler->NimmNcFehler(n)) {
            m_eingang.reset();
            m_holen.reset();
            m_inhalt.reset();
            return Fehler(Fehlername(n), static_cast<std::uint16_t>(f->nWert));
        }
    }

    const std::string nummer = AlsText(a.m_abDaten);
    if (n == "PRMPF " || n == "PRSPF ") {
        const char art = n[2];
        const auto name = Programmname(art, nummer);
        if (!name) {
            m_eingang.reset();
            return Fehler(std::string("PR") + art + "PFF", NCF_UNGUELTIGER_NAME);
        }
        // Replaces a transfer that was left unfinished; true makes the next fragment be checked
        // for the header line.
        m_eingang = SEingang{art, *name, {}, true};
        CAs512Auftrag t;
        t.m_strName = std::string("TN") + art + "PF ";
        return t;
    }
    if (n == "RNMPF " || n == "RNSPF ")
        return Fragment(a, n[2]);

    if (n == "CNCLF ") {
        std::string text = nummer;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        if (!IstProgrammname(text))
            return Fehler("CNCLFF", NCF_UNGUELTIGER_NAME);
        std::error_code ec;
        // remove also returns false when it fails for another reason, so the PC gets the same
        // error number as for a missing program.
        if (!fs::remove(m_verzeichnis / text, ec))
            return Fehler("CNCLFF", NCF_PROGRAMM_FEHLT);
        // A deleted program must not stay selected.
        if (m_strAngewaehlt == text)
            m_strAngewaehlt.clear();
        Notiz("Programm " + text + " geloescht");
        CAs512Auftrag t;
        t.m_strName = "QNCLF ";
        return t;
    }
    if (n == "CNANW ") {
        if (a.m_abDaten.size() != 2)
            return Fehler("CNANWF", NCF_UNGUELTIGER_NAME);
        // The number comes in binary, high byte first: 0x01 0x2C is 300 and gives "MPF0300". From
        // 10000 on the name has five digits, fails the name check and is reported as missing.
        const unsigned nr = (static_cast<unsigned>(a.m_abDaten[0]) << 8) | a.m_abDaten[1];
        const std::string name = plattform::Formatiere("MPF%04u", nr);
        if (!ProgrammVorhanden(name))
            return Fehler("CNANWF", NCF_PROGRAMM_FEHLT);
        m_strAngewaehlt = name;
        Notiz("Programm " + name + " angewaehlt");
        CAs512Auftrag t;
        t.m_strName = "QNANW ";
        return t;
    }
    if (n == "PTDIR ") {
        // The listing is built once, so later fragments stay consistent even if programs change in
        // between.
        m_inhalt = SAusgabe{"RNDIR ", Verzeichnisliste(), 0};
        return NaechstesFragment(*m_inhalt, m_inhalt);
    }
    if (n == "TNDIR ") {
        if (!m_inhalt)
            return Fehler("PTDIRF", NCF_FOLGE);
        return NaechstesFragment(*m_inhalt, m_inhalt);
    }
    if (n == "PTMPF " || n == "PTSPF ") {
        const char art = n[2];
        // Dropped before the checks, so that after a refused request TN cannot continue an older
        // fetch.
        m_holen.reset();
        const auto name = Programmname(art, nummer);
        if (!name)
            return Fehler(std::string("PT") + art + "PFF", NCF_UNGUELTIGER_NAME);
        const auto inhalt = ProgrammVorhanden(*name) ? plattform::LeseDateiBytes(m_verzeichnis / *name) : std::nullopt;
        if (!inhalt)
            return Fehler(std::string("PT") + art + "PFF", NCF_PROGRAMM_FEHLT);
        std::string kopfname = *name;
        if (m_pFehler) {
            if (auto f = m_pFehler->Nimm(EFehler::FeindlicherName)) {
                Notiz("Fehler: Programmkopf mit dem Namen \"" + f->strText + "\"");
                kopfname = f->strText;
            }
        }
        // The header line is part of the text to be fragmented and counts towards the size of the
        // first fragment.
        m_holen = SAusgabe{std::string("RN") + art + "PF ", AlsBytes("%" + kopfname + "\n" + *inhalt), 0};
        return NaechstesFragment(*m_holen, m_holen);
    }
    if (n == "TNMPF " || n == "TNSPF ") {
        // m_holen outlives its last fragment until the PC confirms with "REMPF " or "RESPF ", so
        // asking beyond the end has to be refused here. Index 2 holds 'M' or 'S' in both names and
        // must agree.
        if (!m_holen || m_holen->nGesendet >= m_holen->abText.size() || m_holen->strName[2] != n[2]) {
            m_holen.reset();
            return Fehler(n.substr(0, 5) + "F", NCF_FOLGE);
        }
        return NaechstesFragment(*m_holen, m_holen);
    }

    Notiz("unbekannter NC-Auftrag, keine Antwort");
    return std::nullopt;
}

} // namespace maschinensimulator
