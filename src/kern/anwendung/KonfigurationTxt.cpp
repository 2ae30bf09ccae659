/*
 * Keeps the workstation's language and installation type in a small text file whose value lines
 * are told apart by their order alone. Reading skips comment lines and takes the next three lines
 * as version, language and type; writing puts the same three back between fixed comments. The
 * start-up probes for the file, then either reads it, rewriting an older version, or creates it.
 * The values travel in one shared structure, whose language field holds a bare name before writing
 * and the full prefixed line after reading or writing.
 */
#include "kern/anwendung/KonfigurationTxt.h"

#include "plattform/DateiFehler.h"
#include "plattform/Format.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <algorithm>

namespace {

constexpr std::size_t kLaengeLanguage = 9; // "LANGUAGE:"
constexpr std::size_t kLaengeType = 5;     // "TYPE:"

void ZeigeDateiFehler(const std::filesystem::path& pfad, int err, IFehlerSenke& senke)
{
    CFehlerDaten f;
    f.Setze(101, 112);
    f.m_strDatei = plattform::Formatiere("Failure in File %s", pfad.c_str());
    f.m_strWert = plattform::UrsachenText(plattform::UrsacheAusErrno(err, pfad));
    senke.ZeigeFehler(f);
}

// Only a semicolon in the first column counts; after a leading blank the line is taken as a value.
bool IstKommentar(const std::string& zeile) { return !zeile.empty() && zeile[0] == ';'; }

// The next line that is no comment; empty lines count as values.
std::string NaechsterWert(plattform::CTextLeser& leser)
{
    // The end of the file gives an empty string, just like an empty line, so a file that is too
    // short yields empty values instead of an error.
    std::string zeile;
    while (leser.LeseZeile(zeile))
        if (!IstKommentar(zeile))
            return zeile;
    return {};
}

std::string Klein(std::string s)
{
    // Shifts only the letters A to Z, whatever the locale, so the bytes of umlauts pass unchanged.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return s;
}

} // namespace

std::filesystem::path KonfigurationTxtPfad(const std::filesystem::path& konfigurationVerzeichnis)
{
    return konfigurationVerzeichnis / kKonfigurationTxt;
}

bool SchreibeKonfigurationTxt(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                              IFehlerSenke& senke)
{
    // Expects the bare language name: a field already holding "LANGUAGE:France" would be written
    // with the prefix twice.
    w.g_strSprache = plattform::Formatiere(
        "LANGUAGE:%s", w.g_strSprache.empty() ? "Deutsch" : w.g_strSprache.c_str());
    // Any type other than ID_TYP_BUERO, the still unknown 0 included, is written as "maschine".
    w.g_strSoftwareTyp = plattform::Formatiere(
        "TYPE:%s", w.g_nSoftwareTyp == ID_TYP_BUERO ? "buero" : "maschine");

    plattform::CTextSchreiber schreiber;
    schreiber.Zeile(";Kommentarzeilen sind mit einem Semikolon in dieser Datei erlaubt");
    schreiber.Zeile(";nach Änderungen in dieser Datei muss BELVAR_VAMO neu gestartet werden");
    schreiber.Zeile(kKonfigurationTxtVersion);
    schreiber.Zeile(";Sprache Deutsch Daenisch Schwedisch Niederl France ");
    schreiber.Zeile(w.g_strSprache);
    schreiber.Zeile(";Softwareausführung buero oder maschine");
    schreiber.Zeile(w.g_strSoftwareTyp);
    if (schreiber.Speichere(pfad))
        return true;
    ZeigeDateiFehler(pfad, schreiber.FehlerNummer(), senke);
    return false;
}

void LeseKonfigurationTxt(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                          IFehlerSenke& senke)
{
    plattform::CTextLeser leser;
    if (!leser.Oeffne(pfad)) {
        ZeigeDateiFehler(pfad, leser.FehlerNummer(), senke);
        w.g_strSprache = "LANGUAGE:Deutsch";
        w.g_strSoftwareTyp = "TYPE:maschine";
        return;
    }
    w.m_dKonfigurationVersion = plattform::LeseDouble(NaechsterWert(leser));
    w.g_strSprache = NaechsterWert(leser);
    const std::string typ = NaechsterWert(leser);
    // The prefix is cut by length, not compared: "TYPE:Buero" gives "buero", while "TYPE:" or a
    // shorter line gives an empty value and so ID_TYP_MASCHINE below.
    w.g_strSoftwareTyp = Klein(typ.size() > kLaengeType ? typ.substr(kLaengeType) : std::string());
    w.g_nSoftwareTyp = w.g_strSoftwareTyp == "buero" ? ID_TYP_BUERO : ID_TYP_MASCHINE;
}

void LeseKonfigurationBeimStart(const std::filesystem::path& pfad, CKonfigurationWerte& w,
                                IFehlerSenke& senke)
{
    w.m_dKonfigurationVersion = 0.0;
    plattform::CTextLeser leser;
    // This opening only tests whether the file can be read, so that a first start creates it
    // without showing an error; LeseKonfigurationTxt opens it again itself.
    if (leser.Oeffne(pfad)) {
        LeseKonfigurationTxt(pfad, w, senke);
        if (w.m_dKonfigurationVersion < plattform::LeseDouble(kKonfigurationTxtVersion)) {
            // The writer adds the prefix again, so it comes off here: "LANGUAGE:France" becomes
            // "France", and a bare "LANGUAGE:" becomes empty, which the writer turns into
            // "Deutsch".
            w.g_strSprache = w.g_strSprache.size() > kLaengeLanguage
                                 ? w.g_strSprache.substr(kLaengeLanguage)
                                 : std::string();
            SchreibeKonfigurationTxt(pfad, w, senke);
        }
        return;
    }
    // The file just written names "maschine"; the run goes on with the type it wrote rather
    // than with none, so the file and the running program agree.
    w.g_nSoftwareTyp = ID_TYP_MASCHINE;
    if (!SchreibeKonfigurationTxt(pfad, w, senke)) {
        w.g_strSprache = "LANGUAGE:Deutsch";
        w.g_strSoftwareTyp = "TYPE:maschine";
    }
}
