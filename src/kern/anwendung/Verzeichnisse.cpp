#include "kern/anwendung/Verzeichnisse.h"

#include "kern/anwendung/Sprachen.h"
#include "plattform/DateiFehler.h"
#include "plattform/Format.h"
#include "plattform/System.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace {

constexpr int kErsteZeile = 2;
constexpr int kLetzteZeile = 19;

// Lines 16..19 exist from these versions on.
double Schwelle(int nZeile)
{
    switch (nZeile) {
    case 16: return 2.0;
    case 17: return 3.2;
    case 18: return 4.0;
    case 19: return 4.1;
    default: return 0.0;
    }
}

bool IstLeer(const std::string& s)
{
    // An empty string and one of only blanks and tabs both give npos.
    return s.find_first_not_of(" \t") == std::string::npos;
}

// The error-text directory as written back: without a trailing language suffix, which the
// start-up appends again after reading.
std::string OhneSprachSuffix(const std::string& verzeichnis)
{
    for (const auto& sprache : kSprachen) {
        const auto& suffix = sprache.strSuffix;
        // The tail must match and something must remain before it. No suffix is the tail of
        // another, so the order of the table does not matter: a path ending in "_dk" does not
        // match "_d".
        if (verzeichnis.size() > suffix.size() &&
            verzeichnis.compare(verzeichnis.size() - suffix.size(), suffix.size(), suffix) == 0)
            return verzeichnis.substr(0, verzeichnis.size() - suffix.size());
    }
    return verzeichnis;
}

} // namespace

std::string* CVerzeichnisse::Zeile(int n)
{
    // Borrows the const version's switch, so the table exists once; casting const away is allowed
    // because this object is not const.
    return const_cast<std::string*>(static_cast<const CVerzeichnisse*>(this)->Zeile(n));
}

const std::string* CVerzeichnisse::Zeile(int n) const
{
    // The case numbers are line numbers in the file. Renumbering one would assign the directories
    // of existing files to the wrong members.
    switch (n) {
    case 2: return &g_strInstallationsVerzeichnis;
    case 3: return &g_strFehlerprotokollVerzeichnis;
    case 4: return &g_strFehlertextVerzeichnis;
    case 5: return &g_strNcDateiVerzeichnis;
    case 6: return &g_strJobVerzeichnis;
    case 7: return &g_strStatusVerzeichnis;
    case 8: return &g_strAuftragVerzeichnis;
    case 9: return &g_strProfilVerzeichnis;
    case 10: return &g_strDxfSymbolVerzeichnis;
    case 11: return &g_strMakroBlattVerzeichnis;
    case 12: return &g_strKonfigurationVerzeichnis;
    case 13: return &g_strSystemVerzeichnis;
    case 14: return &g_strMakroVerzeichnis;
    case 15: return &g_strNcPfad;
    case 16: return &g_strListLabelVerzeichnis;
    case 17: return &g_strWerkzeugDxfVerzeichnis;
    case 18: return &g_strKonfigurationSicherungVerzeichnis;
    case 19: return &g_strDxfAnlagenVerzeichnis;
    default: return nullptr;
    }
}

std::string StandardInstallationsVerzeichnis()
{
    return (std::filesystem::path(plattform::HeimVerzeichnis()) / "BELVAR_VAMO").string();
}

std::filesystem::path VerzeichnisDateiPfad(const std::filesystem::path& programmVerzeichnis)
{
    return programmVerzeichnis / plattform::Formatiere("%s%s.txt", "Directory", "Qex");
}

std::filesystem::path AlteVerzeichnisDateiPfad(const std::filesystem::path& programmVerzeichnis)
{
    return programmVerzeichnis / "Directory.txt";
}

std::string VerzeichnisVorgabe(int nZeile, const std::string& inst, const std::string& konfig)
{
    switch (nZeile) {
    case 2: return inst;
    case 3: return inst + "/Zedivorev/_fehlerprotokolle";
    case 4: return plattform::Formatiere("%s%s%s", inst.c_str(), "/Zedivorev/_fehlertexte", "Qex");
    case 5: return inst + "/_ncdateien";
    case 6: return inst + "/_job";
    case 7: return inst + "/_job";
    case 8: return inst + "/_auftrag";
    case 9: return inst + "/_profil_Qex";
    case 10: return inst + "/_profil_Qex/_DxfSymbole";
    case 11: return inst + "/_makro_bl";
    case 12: return inst + "/_konfiguration";
    case 13: return inst + "/_system_Qex";
    case 14: return inst + "/_system_Qex";
    case 15: return inst + "/BELVAR_VAMO/_ncdateien";
    case 16: return inst + "/List&Label";
    case 17: return konfig + "/Werkzeuge_dxf";
    case 18: return konfig;
    case 19: return inst + "/_profil_Qex/_DxfAnlagen";
    default: return {};
    }
}

CVerzeichnisDateiErgebnis LeseVerzeichnisDatei(const std::filesystem::path& programmVerzeichnis,
                                               const std::string& installation,
                                               CVerzeichnisse& v, IFehlerSenke& senke)
{
    CVerzeichnisDateiErgebnis ergebnis;
    // Stands even if the function returns early below; the other directories are then left as they
    // were.
    v.g_strInstallationsVerzeichnis = installation;
    const auto neu = VerzeichnisDateiPfad(programmVerzeichnis);
    const auto alt = AlteVerzeichnisDateiPfad(programmVerzeichnis);

    std::error_code ec;
    if (std::filesystem::is_regular_file(alt, ec)) {
        // rename() would silently replace an existing new file; both present is the conflict
        // that must stop the start-up.
        if (std::filesystem::exists(neu, ec) || std::rename(alt.c_str(), neu.c_str()) != 0) {
            CFehlerDaten f;
            f.Setze(1000, 1); // the file cannot be created under its new name
            f.m_strDatei = neu.string();
            f.m_strInfo = alt.string();
            f.m_strZeilentext = "Can't Rename file Error";
            senke.ZeigeFehler(f);
            ergebnis.bStartFortsetzen = false;
            return ergebnis;
        }
    }

    plattform::CTextLeser leser;
    std::vector<int> fehlend;
    bool bUnlesbar = false;
    if (leser.Oeffne(neu)) {
        // Has to be read first, since it decides which of the following lines the file is expected
        // to have.
        ergebnis.dVersion = plattform::LeseDouble(leser.NaechsteZeile());
        for (int n = kErsteZeile; n <= kLetzteZeile; ++n) {
            if (ergebnis.dVersion < Schwelle(n)) {
                *v.Zeile(n) = VerzeichnisVorgabe(n, v.g_strInstallationsVerzeichnis,
                                                 v.g_strKonfigurationVerzeichnis);
                // Takes no line from the file, because an older file has none for this number.
                continue;
            }
            *v.Zeile(n) = leser.NaechsteZeile();
            // A line the file lacks would send that directory's files to the file-system root:
            // take the default instead, say so and write the file anew.
            if (IstLeer(*v.Zeile(n))) {
                const std::string inst = n == 2 ? installation : v.g_strInstallationsVerzeichnis;
                *v.Zeile(n) = VerzeichnisVorgabe(n, inst, v.g_strKonfigurationVerzeichnis);
                fehlend.push_back(n);
            }
        }
    } else {
        for (int n = kErsteZeile; n <= kLetzteZeile; ++n)
            *v.Zeile(n) = VerzeichnisVorgabe(n, installation,
                                             VerzeichnisVorgabe(12, installation, {}));
        // A file that exists but cannot be read keeps the installation's real directories:
        // it is reported and never replaced by the defaults.
        bUnlesbar = leser.FehlerNummer() != ENOENT;
        // A file that does not exist is no fault and gets no message.
        if (bUnlesbar) {
            CFehlerDaten f;
            f.Setze(103, 1);
            f.m_strDatei = neu.string();
            f.m_strZeilentext = "Directory file cannot be read, defaults used";
            f.m_strWert = plattform::UrsachenText(
                plattform::UrsacheAusErrno(leser.FehlerNummer(), neu));
            senke.ZeigeFehler(f);
        }
    }

    if (!fehlend.empty()) {
        std::string zeilen;
        for (int n : fehlend)
            zeilen += (zeilen.empty() ? "" : ", ") + std::to_string(n);
        CFehlerDaten f;
        f.Setze(103, 1);
        f.m_strDatei = neu.string();
        f.m_nZeile = fehlend.front();
        f.m_strZeilentext = "Missing directory in line " + zeilen + ", default used";
        senke.ZeigeFehler(f);
    }

    const double aktuell = plattform::LeseDouble(kVerzeichnisDateiVersion);
    // A current file without gaps is left alone. If writing fails, bNeuGeschrieben is false and
    // the start may still go on with the values in v.
    if (!bUnlesbar && (ergebnis.dVersion < aktuell || !fehlend.empty()))
        ergebnis.bNeuGeschrieben = SchreibeVerzeichnisDatei(neu, v, senke);

    v.g_strHilfeVerzeichnis = v.g_strInstallationsVerzeichnis + "/Help";
    return ergebnis;
}

bool SchreibeVerzeichnisDatei(const std::filesystem::path& pfad, const CVerzeichnisse& v,
                              IFehlerSenke& senke)
{
    plattform::CTextSchreiber schreiber;
    schreiber.Zeile(kVerzeichnisDateiVersion);
    for (int n = kErsteZeile; n <= kLetzteZeile; ++n)
        schreiber.Zeile(n == 4 ? OhneSprachSuffix(*v.Zeile(n)) : *v.Zeile(n));
    if (schreiber.Speichere(pfad))
        return true;
    CFehlerDaten f;
    f.Setze(102, 1);
    f.m_strDatei = plattform::Formatiere("Failure in File %s", pfad.c_str());
    f.m_strWert = plattform::UrsachenText(plattform::UrsacheAusErrno(schreiber.FehlerNummer(), pfad));
    senke.ZeigeFehler(f);
    return false;
}
