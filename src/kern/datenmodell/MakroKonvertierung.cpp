#include "kern/datenmodell/MakroKonvertierung.h"

#include "kern/datenmodell/BasisFile.h"
#include "kern/datenmodell/FeldZeiger.h"
#include "kern/datenmodell/MakroDateiPuffer.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <array>
#include <cmath>
#include <system_error>

namespace {

constexpr std::string_view OPERATORZEICHEN = "+-/*<>!=?:()";
constexpr std::string_view PARAMETERBUCHSTABEN = "BEGOPSTUVW";
// Deeper nesting than this is no expression a macro author writes; it would only exhaust the
// stack.
constexpr int MAX_TIEFE = 200;
// An old format's version is a small number; anything else on the version line would end up in
// the backup's file name ("%1.2f" of 1e300 has over 300 digits).
constexpr double MAX_ALTE_VERSION = 1000.0;
// Version line whose number cannot be an old format's version.
constexpr int ORT_VERSION = 9056;

bool BeginntMit(std::string_view zeile, std::string_view wort)
{
    return zeile.substr(0, wort.size()) == wort;
}

// Precedence of the operator at pos (one character, two when the second is '='); 0 for ')',
// -1 for anything the expression grammar does not know. nLaenge gets the operator's length.
int Rang(std::string_view s, std::size_t pos, std::size_t& nLaenge)
{
    nLaenge = (pos + 1 < s.size() && s[pos + 1] == '=') ? 2 : 1;
    const std::string_view op = s.substr(pos, nLaenge);
    if (op == ")")
        return 0;
    if (op == "*" || op == "/")
        return 4;
    if (op == "+" || op == "-")
        return 3;
    if (op == "<" || op == ">" || op == "<=" || op == ">=" || op == "==" || op == "!=")
        return 2;
    if (op == "?" || op == ":")
        return 1;
    return -1;
}

bool IstUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        if (plattform::Utf8Naechstes(bytes, pos) == U'\uFFFD' &&
            bytes.substr(start, pos - start) != "\xEF\xBF\xBD")
            return false;
    }
    return true;
}

// The seven DOS umlauts (ü ä Ä ö Ö Ü ß) become the same letters of code page 1252; every other
// byte stays, since the rest of an old file is already Windows text.
void UebersetzeDosUmlaute(std::string& bytes)
{
    static const std::array<std::string, 256> tabelle = [] {
        std::array<std::string, 256> t;
        for (unsigned char b : {0x81, 0x84, 0x8E, 0x94, 0x99, 0x9A, 0xE1}) {
            const std::string dos(1, static_cast<char>(b));
            t[b] = plattform::AusUtf8(plattform::ZuUtf8(dos, plattform::Codepage::Cp850),
                                      plattform::Codepage::Cp1252);
        }
        return t;
    }();
    for (char& c : bytes) {
        const auto& ersatz = tabelle[static_cast<unsigned char>(c)];
        if (ersatz.size() == 1)
            c = ersatz[0];
    }
}

std::vector<std::string> Zeilen1252(std::string_view bytes)
{
    auto zeilen = plattform::TeileZeilen(plattform::ZuUtf8(bytes, plattform::Codepage::Cp1252));
    for (auto& z : zeilen)
        if (!z.empty() && z.back() == '\r')
            z.pop_back();
    return zeilen;
}

enum class Sicherung { Angelegt, SchonDa, Fehlgeschlagen };

// Keeps the old file under its backup name without ever replacing an existing one: a hard link
// is created exclusively; where the file system has none, an exclusive copy. A backup that
// already holds exactly these bytes (an old file copied back from its backup) serves as it is.
Sicherung LegeSicherungAn(const std::filesystem::path& alt, const std::filesystem::path& sicherung,
                          const std::string& bytes)
{
    // Error-code forms only: the backup name is built from the file's own version line, and a
    // name the file system refuses must become a reported failure, not an exception.
    std::error_code ec;
    std::filesystem::create_hard_link(alt, sicherung, ec);
    if (!ec)
        return Sicherung::Angelegt;
    std::error_code ecDa;
    if (ec == std::errc::file_exists || std::filesystem::exists(sicherung, ecDa)) {
        const auto vorhanden = plattform::LeseDateiBytes(sicherung);
        return (vorhanden && *vorhanden == bytes) ? Sicherung::SchonDa : Sicherung::Fehlgeschlagen;
    }
    ec.clear();
    if (std::filesystem::copy_file(alt, sicherung, std::filesystem::copy_options::none, ec))
        return Sicherung::Angelegt;
    if (ec != std::errc::file_exists)
        std::filesystem::remove(sicherung, ec);
    return Sicherung::Fehlgeschlagen;
}

} // namespace

bool CMakroKonvertierung::IstZulaessigerDateiname(std::string_view name)
{
    return plattform::IstZulaessigerNamensteil(name);
}

bool CMakroKonvertierung::LeseZeilen(const std::filesystem::path& pfad,
                                     std::vector<std::string>& zeilen, CMakroDateiPuffer* pPuffer)
{
    if (pPuffer != nullptr) {
        const auto& gepuffert = pPuffer->Zeilen(pfad);
        if (!gepuffert)
            return false;
        zeilen = *gepuffert;
        return true;
    }
    const auto bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return false;
    zeilen = CBasisFile::DekodiereZeilen(*bytes);
    return true;
}

int CMakroKonvertierung::Fehler(int nOrt, short nNr, const std::string& zeilentext,
                                const std::string& info)
{
    m_FehlerInfo.m_Daten.Setze(nOrt, nNr, zeilentext, info, m_nZeile);
    m_FehlerInfo.ZeigeFehler(*m_pSenke);
    return 1;
}

void CMakroKonvertierung::Warnung(int nOrt, short nNr)
{
    m_FehlerInfo.m_Daten.Setze(nOrt, nNr, m_strAus, {}, m_nZeile);
    m_FehlerInfo.ZeigeFehler(*m_pSenke);
}

int CMakroKonvertierung::MussKonvertieren() const
{
    if (!IstZulaessigerDateiname(m_strDateiname))
        return 1;
    // The pass's buffer is read in place: the lines are only looked at.
    std::vector<std::string> eigene;
    const std::vector<std::string>* pZeilen = &eigene;
    const std::filesystem::path pfad = m_strVerzeichnis / m_strDateiname;
    if (m_pPuffer != nullptr) {
        const auto& gepuffert = m_pPuffer->Zeilen(pfad);
        if (!gepuffert)
            return 1;
        pZeilen = &*gepuffert;
    } else if (!LeseZeilen(pfad, eigene)) {
        return 1;
    }
    for (const auto& z : *pZeilen) {
        if (z.find("QEX-Version") == std::string::npos)
            continue;
        const std::size_t p = z.find(':');
        return (p != std::string::npos && plattform::LeseDouble(std::string_view(z).substr(p + 1)) >= 3.0)
                   ? 0
                   : 1;
    }
    return 1;
}

int CMakroKonvertierung::Konvertiere()
{
    m_strAlteVersion = "x.xx";
    m_nZeile = 0;
    const std::filesystem::path alt = m_strVerzeichnis / m_strDateiname;
    m_FehlerInfo.m_Daten.m_strDatei = alt.string();
    if (!IstZulaessigerDateiname(m_strDateiname))
        return Fehler(3001, 1, {});

    auto bytes = plattform::LeseDateiBytes(alt);
    if (!bytes)
        return Fehler(3001, 1, {});
    const std::string altBytes = *bytes;
    std::vector<std::string> zeilen;
    if (IstUtf8(*bytes)) {
        zeilen = CBasisFile::DekodiereZeilen(*bytes);
    } else {
        UebersetzeDosUmlaute(*bytes);
        zeilen = Zeilen1252(*bytes);
    }
    // An empty file has nothing to convert; the readers report it as empty.
    if (zeilen.empty())
        return 0;

    // The new file is built in memory and replaces the old one only when every line converted.
    plattform::CTextSchreiber neu(plattform::Codepage::Cp1252);
    bool bVersionGeschrieben = false;
    for (const auto& zeile : zeilen) {
        ++m_nZeile;
        m_strEin = zeile;
        m_strAus = m_strEin;
        if (m_strEin.find("QEX-Version") != std::string::npos) {
            const std::size_t p = m_strEin.find(':');
            if (p != std::string::npos) {
                const double dVersion = plattform::LeseDouble(std::string_view(m_strEin).substr(p + 1));
                if (!(dVersion >= 0.0 && dVersion < MAX_ALTE_VERSION))
                    return Fehler(ORT_VERSION, 2, m_strEin);
                m_strAlteVersion = plattform::Formatiere("%1.2f", dVersion);
            }
            m_strAus = VERSIONSZEILE;
            bVersionGeschrieben = true;
        }
        int (CMakroKonvertierung::*pUmsetzer)() = nullptr;
        if (BeginntMit(m_strEin, "Sprungbedingung"))
            pUmsetzer = &CMakroKonvertierung::KonvertiereSprungbedingung;
        else if (BeginntMit(m_strEin, "Parameter Definition"))
            pUmsetzer = &CMakroKonvertierung::KonvertiereParameterDefinition;
        else if (BeginntMit(m_strEin, "Parameter Zuweisung"))
            pUmsetzer = &CMakroKonvertierung::KonvertiereParameterZuweisung;
        if (pUmsetzer) {
            if (!bVersionGeschrieben) {
                neu.Zeile(VERSIONSZEILE);
                bVersionGeschrieben = true;
            }
            if ((this->*pUmsetzer)() != 0)
                return 1;
        }
        if (!bVersionGeschrieben && !BeginntMit(m_strAus, "/*")) {
            neu.Zeile(VERSIONSZEILE);
            bVersionGeschrieben = true;
        }
        neu.Zeile(m_strAus);
    }
    // A file of comments only would otherwise stay without version line and be converted (and
    // backed up) again at every read.
    if (!bVersionGeschrieben)
        neu.Zeile(VERSIONSZEILE);

    const std::filesystem::path sicherung =
        m_strVerzeichnis / (m_strDateiname + "_" + m_strAlteVersion);
    const Sicherung sicherungsStand = LegeSicherungAn(alt, sicherung, altBytes);
    if (sicherungsStand == Sicherung::Fehlgeschlagen)
        return Fehler(3001, 1, {}, sicherung.string());
    plattform::CAtomareDatei datei;
    if (!datei.Oeffne(alt) || !datei.Schreibe(neu.Bytes()) || !datei.Abschliessen()) {
        // The old file is still in place; a backup made just now would block the next try.
        if (sicherungsStand == Sicherung::Angelegt) {
            std::error_code ec;
            std::filesystem::remove(sicherung, ec);
        }
        return Fehler(3001, 1, {}, alt.string());
    }
    return 0;
}

void CMakroKonvertierung::KopiereLeerzeichen()
{
    while (m_nEin < m_strEin.size() && m_strEin[m_nEin] == ' ')
        m_strAus += m_strEin[m_nEin++];
}

int CMakroKonvertierung::KonvertiereSprungbedingung()
{
    m_bKleinerWert = m_bGrosserWert = 0;
    const std::string& s = m_strEin;
    CFeldZeiger f(s);
    if (!f.Weiter())
        return Fehler(9001, 2, s);
    if (!f.Weiter())
        return Fehler(9008, 2, s);
    if (f.Leer())
        return Fehler(9009, 2, s);
    m_nEin = f.Anfang();
    while (m_nEin < s.size() && s[m_nEin] == ' ')
        ++m_nEin;
    m_strAus = s.substr(0, m_nEin);
    if (KonvertiereAusdruck(0, 1) != 0)
        return Fehler(9012, 2, s);
    if (m_bKleinerWert)
        Warnung(9050, 4);
    if (m_bGrosserWert)
        Warnung(9051, 5);
    return 0;
}

int CMakroKonvertierung::KonvertiereParameterZuweisung()
{
    m_bKleinerWert = m_bGrosserWert = 0;
    const std::string original = m_strEin;
    CFeldZeiger f(original);
    if (!f.Weiter())
        return Fehler(9001, 2, original);
    if (!f.Weiter())
        return Fehler(9002, 2, original);
    if (!f.Weiter())
        return Fehler(9005, 2, original);
    if (f.Leer())
        return Fehler(9006, 2, original);
    const std::size_t p3 = f.Doppelpunkt();
    const int nArt = plattform::LeseInt(f.Rest());
    if (nArt < 1 || nArt > 5)
        return Fehler(9007, 6, original, plattform::Formatiere("%d", nArt));
    if (nArt != 1 && nArt != 4) {
        m_strAus = original;
        return 0;
    }

    std::string s = original;
    if (nArt == 1) {
        // Lengths of kind 1 were thousandths of a millimetre; kind 2 is millimetres.
        const std::size_t pArt = s.find_first_not_of(' ', p3 + 1);
        s[pArt] = '2';
    }
    if (!f.Weiter())
        return Fehler(9008, 2, original);
    if (f.Leer())
        return Fehler(9009, 2, original);
    std::size_t q = f.Anfang();
    while (q < s.size() && s[q] == ' ')
        ++q;
    const std::size_t pOp = s.find_first_of("+-/*=", q);
    if (pOp == std::string::npos)
        return Fehler(9012, 2, original);
    const std::size_t nOpLaenge = (pOp + 1 < s.size() && s[pOp + 1] == '=') ? 2 : 1;
    const std::string op = s.substr(pOp, nOpLaenge);
    if (op != "=" && op != "+=" && op != "-=" && op != "*=" && op != "/=")
        return Fehler(9014, 58, original, op);

    m_strEin = s;
    m_nEin = pOp + nOpLaenge;
    m_strAus = s.substr(0, m_nEin);
    const int nErgebnis = KonvertiereAusdruck(0, 1);
    m_strEin = original;
    if (nErgebnis != 0)
        return Fehler(9012, 2, original);
    if (m_bKleinerWert)
        Warnung(9052, 4);
    if (m_bGrosserWert)
        Warnung(9053, 5);
    return 0;
}

// A definition line the converter cannot read fails the conversion. The errors borrow the
// locations of the assignment converter for the same fault, so that the rejection reaches the
// operator instead of failing without a record.
int CMakroKonvertierung::KonvertiereParameterDefinition()
{
    m_bKleinerWert = m_bGrosserWert = 0;
    const std::string& s = m_strEin;
    CFeldZeiger f(s);
    if (!f.Weiter())
        return Fehler(9001, 2, s);
    if (!f.Weiter())
        return Fehler(9002, 2, s);
    const bool bAchseLeer = f.Leer();
    if (!f.Weiter() || bAchseLeer)
        return Fehler(9005, 2, s);
    if (f.Leer())
        return Fehler(9006, 2, s);
    const std::size_t p3 = f.Doppelpunkt();
    const int nArt = plattform::LeseInt(f.Rest());
    if (nArt < 1 || nArt > 5)
        return Fehler(9007, 6, s, plattform::Formatiere("%d", nArt));
    if (nArt != 1) {
        m_strAus = s;
        return 0;
    }

    std::string aus = s.substr(0, p3 + 1);
    const std::size_t pArt = s.find_first_not_of(' ', p3 + 1);
    if (!f.Weiter())
        return Fehler(9008, 2, s);
    const std::size_t p4 = f.Doppelpunkt();
    aus += s.substr(p3 + 1, p4 - p3 - 1);
    aus[pArt] = '2';
    aus += ':';
    // Minimum, maximum and default: each non-empty field from thousandths to millimetres.
    std::size_t pFeld = p4 + 1;
    for (int i = 0; i < 3; ++i) {
        const std::size_t pEnde = s.find(':', pFeld);
        if (pEnde == std::string::npos)
            return Fehler(9008, 2, s);
        const std::string_view feld = std::string_view(s).substr(pFeld, pEnde - pFeld);
        if (!feld.empty()) {
            const double v = plattform::LeseDouble(feld) / 1000.0;
            aus += plattform::Formatiere("%.3f", v);
            if (std::fabs(v) > 0.0001 && std::fabs(v) < 0.1)
                m_bKleinerWert = 1;
        }
        aus += ':';
        pFeld = pEnde + 1;
    }
    aus += s.substr(pFeld);
    m_strAus = aus;
    if (m_bKleinerWert)
        Warnung(9054, 4);
    return 0;
}

int CMakroKonvertierung::KonvertiereAusdruck(int nEbene, int nModus)
{
    return KonvertiereAusdruck(nEbene, nModus, 0);
}

int CMakroKonvertierung::KonvertiereAusdruck(int nEbene, int nModus, int nTiefe)
{
    if (nTiefe > MAX_TIEFE)
        return 1;
    const std::string& s = m_strEin;
    KopiereLeerzeichen();
    if (m_nEin >= s.size())
        return 1;
    if (s[m_nEin] == '-' || s[m_nEin] == '+')
        m_strAus += s[m_nEin++];

    static constexpr std::array<std::string_view, 11> FUNKTIONEN = {
        "sin", "cos", "tan", "ars", "arc", "art", "srt", "sqr", "fra", "int", "abs"};
    bool bFunktion = false;
    for (std::size_t i = 0; i < FUNKTIONEN.size(); ++i) {
        if (std::string_view(s).substr(m_nEin, 3) != FUNKTIONEN[i])
            continue;
        m_strAus += FUNKTIONEN[i];
        m_nEin += 3;
        // Angles inside sin, cos and tan are degrees, not lengths.
        if (KonvertiereAusdruck(5, i < 3 ? 3 : 1, nTiefe + 1) != 0)
            return 1;
        bFunktion = true;
        break;
    }
    if (!bFunktion) {
        if (m_nEin < s.size() && s[m_nEin] == '(') {
            m_strAus += s[m_nEin++];
            if (KonvertiereAusdruck(6, nModus, nTiefe + 1) != 0)
                return 1;
        } else if (KonvertiereOperand(nEbene, nModus) != 0) {
            return 1;
        }
    }

    for (;;) {
        KopiereLeerzeichen();
        if (m_nEin >= s.size())
            return nEbene == 6 ? 1 : 0;
        std::size_t nLaenge = 1;
        const int nRang = Rang(s, m_nEin, nLaenge);
        if (nRang < 0)
            return 1;
        if (nRang == 0) {
            if (nEbene == 0)
                return 1;
            if (nEbene == 6)
                m_strAus += s[m_nEin++];
            return 0;
        }
        if (nEbene != 6 && nEbene >= nRang)
            return 0;
        const std::string op = s.substr(m_nEin, nLaenge);
        if (op == ":")
            return 1;
        m_strAus += op;
        m_nEin += nLaenge;
        KopiereLeerzeichen();
        if (op == "?") {
            if (KonvertiereAusdruck(1, nModus, nTiefe + 1) != 0)
                return 1;
            if (m_nEin >= s.size() || s[m_nEin] != ':')
                return 1;
            m_strAus += s[m_nEin++];
            if (KonvertiereAusdruck(1, nModus, nTiefe + 1) != 0)
                return 1;
        } else if (KonvertiereAusdruck(nRang, nModus, nTiefe + 1) != 0) {
            return 1;
        }
    }
}

int CMakroKonvertierung::KonvertiereOperand(int nEbene, int nModus)
{
    const std::string& s = m_strEin;
    if (m_nEin >= s.size())
        return 1;
    const char c = s[m_nEin];
    if (PARAMETERBUCHSTABEN.find(c) != std::string_view::npos) {
        std::size_t pEnde = s.find_first_of(OPERATORZEICHEN, m_nEin);
        if (pEnde == std::string::npos)
            pEnde = s.size();
        m_strAus.append(s, m_nEin, pEnde - m_nEin);
        m_nEin = pEnde;
        return 0;
    }
    if (c < '0' || c > '9')
        return 1;

    std::size_t nGelesen = 0;
    double v = plattform::LeseDouble(std::string_view(s).substr(m_nEin), &nGelesen);
    m_nEin += nGelesen;
    int nRang = 0;
    const std::size_t pOp = s.find_first_of(OPERATORZEICHEN, m_nEin);
    if (pOp != std::string::npos) {
        std::size_t nLaenge = 1;
        nRang = Rang(s, pOp, nLaenge);
        if (nRang < 0)
            return 1;
    }
    // Factors and divisors keep their value, so do numbers of at most 10; everything else was
    // written in thousandths of a millimetre.
    if (nModus == 1 && std::fabs(v) > 10 && nRang != 4 && nEbene != 4)
        v /= 1000.0;
    if (std::fabs(v) > 500)
        m_bGrosserWert = 1;
    if (std::fabs(v) > 1200)
        v /= 1000.0;
    m_strAus += plattform::Formatiere("%.3f", v);
    if (std::fabs(v) > 0.0001 && std::fabs(v) < 0.1)
        m_bKleinerWert = 1;
    return 0;
}
