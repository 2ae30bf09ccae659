#include "kern/profile/ProfilDaten.h"

#include "plattform/AtomareDatei.h"
#include "plattform/Codepage.h"
#include "plattform/Format.h"
#include "plattform/Namenspruefung.h"
#include "plattform/TextDatei.h"
#include "plattform/Zahlen.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr std::size_t npos = std::string::npos;
constexpr double MAX_MASS = 250.0;

// Keywords as the bytes of the file (code page 1252); files below version 2.0 spell ü and ö
// with the DOS bytes.
constexpr std::string_view K_VERSION = "Profil-Datei-Version";
constexpr std::string_view K_PROFILTYP = "Profiltyp";
constexpr std::string_view K_HUELL = "H\xFCllkurve";
constexpr std::string_view K_HUELL_DOS = "H\x81llkurve";
constexpr std::string_view K_KOLL = "Kollisionskurve";
constexpr std::string_view K_MIN_HOEHE = "min. H\xF6he";
constexpr std::string_view K_MIN_HOEHE_DOS = "min. H\x94he";
constexpr std::string_view K_MAX_HOEHE = "max. H\xF6he";
constexpr std::string_view K_MAX_HOEHE_DOS = "max. H\x94he";
constexpr std::string_view K_MIN_BREITE = "min. Breite";
constexpr std::string_view K_MAX_BREITE = "max. Breite";
constexpr std::string_view K_SPANNBOCK = "max. Spannbockabstand";
constexpr std::string_view K_MEHRFACH = "Mehrfachbelegung";
constexpr std::string_view K_MESS_Y = "Me\xDFtasteroffset Y";
constexpr std::string_view K_MESS_Z = "Me\xDFtasteroffset Z";
constexpr std::string_view K_NIEDERHALTER = "Niederhalter unten";
constexpr std::string_view K_DARSTELLUNG = "Bearb.-Darst.";
constexpr std::string_view K_PROFIL_NULL_Y = "Profil Nullpkt. Y";
constexpr std::string_view K_PROFIL_NULL_Z = "Profil Nullpkt. Z";
constexpr std::string_view K_ANLAGE_NULL_Y = "Anlagen Nullpkt. Y";
constexpr std::string_view K_ANLAGE_NULL_Z = "Anlagen Nullpkt. Z";
constexpr std::string_view K_ANLAGE_BEZ = "Anlagen Bez.";
constexpr std::string_view K_ANLAGE_FARBE = "Anlagen Farbe";

bool BeginntMit(std::string_view zeile, std::string_view wort)
{
    return zeile.substr(0, wort.size()) == wort;
}

// One line of the file: the keyword padded with blanks to 25 characters, ':', the value.
std::string Zeile(std::string_view schluessel, const std::string& wert)
{
    return plattform::Formatiere("%-25.25s:%s", std::string(schluessel).c_str(), wert.c_str());
}

std::string Laenge(double d) { return plattform::Formatiere("%10.1f mm", d); }

} // namespace

CProfilDaten& CProfilDaten::operator=(const CProfilDaten& q)
{
    if (this == &q)
        return *this;
    m_bGueltig = q.m_bGueltig;
    m_strDateiname = q.m_strDateiname;
    m_strProfiltyp = q.m_strProfiltyp;
    m_nZeile = q.m_nZeile;
    m_strProfilVerzeichnis = q.m_strProfilVerzeichnis;
    m_nProfilNummer = q.m_nProfilNummer;
    m_nAufspannlage = q.m_nAufspannlage;
    m_dProfillaenge = q.m_dProfillaenge;
    m_dMaxSpannbockabstand = q.m_dMaxSpannbockabstand;
    m_dHuellMin = q.m_dHuellMin;
    m_dHuellMax = q.m_dHuellMax;
    m_dKollMin = q.m_dKollMin;
    m_dKollMax = q.m_dKollMax;
    m_dProfilNullY = q.m_dProfilNullY;
    m_dProfilNullZ = q.m_dProfilNullZ;
    m_dAnlageNullY = q.m_dAnlageNullY;
    m_dAnlageNullZ = q.m_dAnlageNullZ;
    m_bBearbGespiegelt = q.m_bBearbGespiegelt;
    m_nBearbDarstellung = q.m_nBearbDarstellung;
    m_szAnlage = q.m_szAnlage;
    m_nAnlagenFarbe = q.m_nAnlagenFarbe;
    m_bNiederhalterUnten = q.m_bNiederhalterUnten;
    m_dMesstasterOffsetY = q.m_dMesstasterOffsetY;
    m_dMesstasterOffsetZ = q.m_dMesstasterOffsetZ;
    m_Fehler = q.m_Fehler;
    return *this;
}

const CQEXFehlerInfo* CProfilDaten::GetFehler() const
{
    return m_Fehler.m_Daten.m_nFehlerNr != 0 ? &m_Fehler : nullptr;
}

CQEXFehlerInfo* CProfilDaten::GetFehler()
{
    return m_Fehler.m_Daten.m_nFehlerNr != 0 ? &m_Fehler : nullptr;
}

int CProfilDaten::Pruefen()
{
    // The machining envelope may be flat; the collision envelope must have some extent.
    const bool bGut = m_dHuellMin[Y] >= -20.0 && m_dKollMin[Y] >= -20.0 &&
                      m_dHuellMax[Y] <= MAX_MASS && m_dKollMax[Y] <= MAX_MASS &&
                      m_dKollMax[Y] - m_dKollMin[Y] >= 1.0 &&
                      m_dHuellMin[Z] >= -20.0 && m_dKollMin[Z] >= -20.0 &&
                      m_dHuellMax[Z] <= MAX_MASS && m_dKollMax[Z] <= MAX_MASS &&
                      m_dKollMax[Z] - m_dKollMin[Z] >= 1.0 &&
                      m_dMaxSpannbockabstand >= 1.0 && m_dMaxSpannbockabstand <= 7000.0;
    m_bGueltig = bGut ? 1 : 0;
    return m_bGueltig;
}

void CProfilDaten::ZeichneHuellkurven(plattform::CGeraetekontext& dc, const plattform::CRect* pRect,
                                      double dLogischerBereich) const
{
    using namespace plattform;
    const double dBreite = std::max(m_dHuellMax[Y], m_dKollMax[Y]);
    const double dHoehe = std::max(m_dHuellMax[Z], m_dKollMax[Z]);
    // The negated test also refuses NaN, which would otherwise reach the scale.
    if (!(dBreite > 0.1) || !(dHoehe > 0.1))
        return;
    const double f = std::min(std::fabs(dLogischerBereich / dBreite), std::fabs(dLogischerBereich / dHoehe));
    const int nW = ZuKoordinate(dBreite * f);
    const int nH = ZuKoordinate(dHoehe * f);
    dc.SetWindowExt(nW, nH);
    if (pRect) {
        dc.SetMapMode(MM_ISOTROPIC);
        dc.SetWindowOrg(0, 0);
        dc.SetWindowExt(nW, nH);
        dc.SetViewportExt(pRect->Width(), pRect->Height());
        dc.SetViewportOrg(pRect->left, pRect->top);
    }
    const CPinsel altPinsel = dc.SelectObject(CPinsel::Null());
    const CStift altStift = dc.SelectObject(CStift{PS_SOLID, 1, RGB(0, 0, 255)});
    auto rechteck = [&](const std::array<double, 3>& mn, const std::array<double, 3>& mx) {
        CRect r{ZuKoordinate(mn[Y] * f), ZuKoordinate(mn[Z] * f), ZuKoordinate(mx[Y] * f),
                ZuKoordinate(mx[Z] * f)};
        r.NormalizeRect();
        dc.Rectangle(r);
    };
    rechteck(m_dHuellMin, m_dHuellMax);
    dc.SelectObject(CStift{PS_SOLID, 1, RGB(255, 0, 0)});
    rechteck(m_dKollMin, m_dKollMax);
    dc.SelectObject(altStift);
    dc.SelectObject(altPinsel);
}

int CProfilDaten::Fehler(int nOrt, short nNr, const std::string& zeilentext, IFehlerSenke* pSofort,
                         const std::string& info)
{
    auto& d = m_Fehler.m_Daten;
    d.Setze(nOrt, nNr);
    d.m_nZeile = m_nZeile;
    d.m_strZeilentext = zeilentext;
    d.m_strInfo = info;
    m_bGueltig = 0;
    if (pSofort != nullptr)
        m_Fehler.ZeigeFehler(*pSofort);
    return 1;
}

int CProfilDaten::LeseDatei(const std::string& strName, const SProfilAusrichtung* pAusrichtung,
                            IFehlerSenke* pSofort)
{
    m_bGueltig = 1;
    // Every read reports only its own error, so a pass never shows an earlier read's failure.
    m_Fehler = CQEXFehlerInfo();
    double dVersion = 0.0;

    const std::size_t nTrenner = strName.rfind('/');
    const bool bNurName = nTrenner == npos;
    const std::filesystem::path pfad =
        bNurName ? m_strProfilVerzeichnis / strName : std::filesystem::path(strName);
    m_strDateiname = bNurName ? strName : strName.substr(nTrenner + 1);
    m_Fehler.m_Daten.m_strDatei = pfad.string();
    m_nZeile = 0;

    // A bare name may come from a machining-pass file: it must stay inside the directory.
    if (bNurName && !plattform::IstZulaessigerNamensteil(strName))
        return Fehler(19000, 1, {}, pSofort, strName);
    const auto bytes = plattform::LeseDateiBytes(pfad);
    if (!bytes)
        return Fehler(19000, 1, {}, pSofort);

    bool bHuelle = false;
    bool bKollision = false;
    for (const std::string& roh : plattform::TeileZeilen(*bytes)) {
        ++m_nZeile;
        const std::string_view z = roh;
        const std::size_t nDp = z.find(':');
        const bool bDp = nDp != npos;
        const std::string_view wert = bDp ? z.substr(nDp + 1) : std::string_view();
        const double d = plattform::LeseDouble(wert);
        const bool bDos = dVersion < 2.0;
        auto fehler = [&](int nOrt) { return Fehler(nOrt, 2, plattform::ZuUtf8(roh), pSofort); };

        // A section value: both maxima are limited, the value lands in the open section.
        auto abschnittswert = [&](int nOrtOhneDp, bool bMax, int nAchse) {
            if (!bDp)
                return fehler(nOrtOhneDp);
            if (bMax && d > MAX_MASS)
                return fehler(19010);
            if (bHuelle)
                (bMax ? m_dHuellMax : m_dHuellMin)[nAchse] = d;
            else if (bKollision)
                (bMax ? m_dKollMax : m_dKollMin)[nAchse] = d;
            return 0;
        };
        auto wertNach = [&](double& ziel, int nOrtOhneDp) {
            if (!bDp)
                return fehler(nOrtOhneDp);
            ziel = d;
            return 0;
        };

        int nErgebnis = 0;
        if (BeginntMit(z, K_VERSION)) {
            nErgebnis = wertNach(dVersion, 19004);
        } else if (BeginntMit(z, K_PROFILTYP)) {
            if (!bDp)
                nErgebnis = fehler(19002);
            else
                m_strProfiltyp = plattform::ZuUtf8(wert);
        } else if (BeginntMit(z, bDos ? K_HUELL_DOS : K_HUELL)) {
            bHuelle = true;
            bKollision = false;
        } else if (BeginntMit(z, K_KOLL)) {
            bHuelle = false;
            bKollision = true;
        } else if (BeginntMit(z, bDos ? K_MIN_HOEHE_DOS : K_MIN_HOEHE)) {
            nErgebnis = abschnittswert(19004, false, Z);
        } else if (BeginntMit(z, bDos ? K_MAX_HOEHE_DOS : K_MAX_HOEHE)) {
            nErgebnis = abschnittswert(19006, true, Z);
        } else if (BeginntMit(z, K_MIN_BREITE)) {
            nErgebnis = abschnittswert(19008, false, Y);
        } else if (BeginntMit(z, K_MAX_BREITE)) {
            nErgebnis = abschnittswert(19010, true, Y);
        } else if (BeginntMit(z, K_SPANNBOCK)) {
            nErgebnis = wertNach(m_dMaxSpannbockabstand, 19010);
        } else if (BeginntMit(z, K_MEHRFACH)) {
            if (!bDp)
                nErgebnis = fehler(19006);
        } else if (BeginntMit(z, K_MESS_Y)) {
            nErgebnis = wertNach(m_dMesstasterOffsetY, 19006);
        } else if (BeginntMit(z, K_MESS_Z)) {
            nErgebnis = wertNach(m_dMesstasterOffsetZ, 19006);
        } else if (BeginntMit(z, K_NIEDERHALTER)) {
            if (!bDp)
                nErgebnis = fehler(19006);
            else
                m_bNiederhalterUnten = d != 0.0 ? 1 : 0;
        } else if (BeginntMit(z, K_DARSTELLUNG)) {
            if (!LeseDarstellung(z))
                nErgebnis = fehler(19006);
        } else if (BeginntMit(z, K_PROFIL_NULL_Y)) {
            nErgebnis = wertNach(m_dProfilNullY, 19006);
        } else if (BeginntMit(z, K_PROFIL_NULL_Z)) {
            nErgebnis = wertNach(m_dProfilNullZ, 19006);
        } else if (BeginntMit(z, K_ANLAGE_NULL_Y)) {
            nErgebnis = wertNach(m_dAnlageNullY, 19006);
        } else if (BeginntMit(z, K_ANLAGE_NULL_Z)) {
            nErgebnis = wertNach(m_dAnlageNullZ, 19006);
        } else if (BeginntMit(z, K_ANLAGE_BEZ)) {
            const std::size_t nZiffer = z.find_first_of("0123456789");
            m_szAnlage = nZiffer == npos ? std::string()
                                         : plattform::ZuUtf8(z.substr(nZiffer, MAX_ANLAGE));
        } else if (BeginntMit(z, K_ANLAGE_FARBE)) {
            if (!bDp)
                nErgebnis = fehler(19006);
            else
                m_nAnlagenFarbe = std::isfinite(d) && std::fabs(d) < 2.0e9 ? static_cast<int>(d) : 0;
        } else if (z.find_first_not_of(' ') != npos) {
            nErgebnis = fehler(19015);
        }
        if (nErgebnis != 0)
            return 1;
    }

    if (dVersion < 2.0)
        m_bNiederhalterUnten = 0;
    if (dVersion < 3.0)
        m_dMesstasterOffsetY = m_dMesstasterOffsetZ = 0.0;

    if (pAusrichtung != nullptr)
        Ausrichten(*pAusrichtung);

    if (dVersion < 3.0) {
        m_dMaxSpannbockabstand = ALTER_SPANNBOCKABSTAND;
        // The upgrade replaces the file that was read, wherever it lies: writing a file of the
        // same name into the profile directory could overwrite another profile.
        SchreibeNach(pfad.parent_path(), pSofort);
    }
    return 0;
}

// "Darstellung": the machining view's angle, mirrored when it starts with '/'. false for an
// angle that is no quarter turn.
bool CProfilDaten::LeseDarstellung(std::string_view z)
{
    m_bBearbGespiegelt = 0;
    m_nBearbDarstellung = 0;
    const std::size_t nStart = z.find_first_of("/0123456789");
    if (nStart == npos)
        return true;
    std::string_view zahl = z.substr(nStart);
    if (zahl.front() == '/') {
        m_bBearbGespiegelt = 1;
        zahl.remove_prefix(1);
    }
    const int nWinkel = plattform::LeseInt(zahl);
    if (nWinkel != 0 && nWinkel != 90 && nWinkel != 180 && nWinkel != 270)
        return false;
    m_nBearbDarstellung = nWinkel;
    return true;
}

// The envelopes as the machine sees the profile: each file axis onto the machine axis its
// code names.
void CProfilDaten::Ausrichten(const SProfilAusrichtung& ausrichtung)
{
    m_pSeitentabelle = ausrichtung.pSeitentabelle;
    const auto huellMin = m_dHuellMin, huellMax = m_dHuellMax;
    const auto kollMin = m_dKollMin, kollMax = m_dKollMax;
    for (int a = X; a <= Z; ++a) {
        const short nCode = ausrichtung.anAchsCode[a];
        const int nZiel = nCode == 20 ? X : nCode == 22 ? Y : nCode == 24 ? Z : -1;
        if (nZiel < 0)
            continue;
        m_dHuellMin[nZiel] = huellMin[a];
        m_dHuellMax[nZiel] = huellMax[a];
        m_dKollMin[nZiel] = kollMin[a];
        m_dKollMax[nZiel] = kollMax[a];
    }
}

int CProfilDaten::SchreibeDatei(IFehlerSenke* pSofort)
{
    const std::filesystem::path verzeichnis =
        m_bZielVerzeichnis ? std::filesystem::path(m_strZielVerzeichnis) : m_strProfilVerzeichnis;
    if (SchreibeNach(verzeichnis, pSofort) != 0)
        return 1;
    m_bZielVerzeichnis = 0;
    return 0;
}

int CProfilDaten::SchreibeNach(const std::filesystem::path& verzeichnis, IFehlerSenke* pSofort)
{
    const std::filesystem::path ziel = verzeichnis / m_strDateiname;
    // A failed write says nothing about the values: the validity flag stays.
    auto fehler = [&](const std::string& info) {
        auto& d = m_Fehler.m_Daten;
        d = CFehlerDaten();
        d.Setze(FEHLERORT_SCHREIBEN, 1);
        d.m_strDatei = ziel.string();
        d.m_strInfo = info;
        if (pSofort != nullptr)
            m_Fehler.ZeigeFehler(*pSofort);
        return 1;
    };
    if (!plattform::IstZulaessigerNamensteil(m_strDateiname))
        return fehler(m_strDateiname);

    plattform::CTextSchreiber datei(plattform::Codepage::Cp1252);
    datei.Zeile(Zeile(K_VERSION, DATEI_VERSION));
    datei.Zeile(Zeile(K_PROFILTYP, m_strProfiltyp));
    datei.Zeile(Zeile("Hüllkurve", {}));
    datei.Zeile(Zeile("min. Höhe", Laenge(m_dHuellMin[Z])));
    datei.Zeile(Zeile("max. Höhe", Laenge(m_dHuellMax[Z])));
    datei.Zeile(Zeile(K_MIN_BREITE, Laenge(m_dHuellMin[Y])));
    datei.Zeile(Zeile(K_MAX_BREITE, Laenge(m_dHuellMax[Y])));
    datei.Zeile(Zeile(K_KOLL, {}));
    datei.Zeile(Zeile("min. Höhe", Laenge(m_dKollMin[Z])));
    datei.Zeile(Zeile("max. Höhe", Laenge(m_dKollMax[Z])));
    datei.Zeile(Zeile(K_MIN_BREITE, Laenge(m_dKollMin[Y])));
    datei.Zeile(Zeile(K_MAX_BREITE, Laenge(m_dKollMax[Y])));
    datei.Zeile(Zeile(K_SPANNBOCK, Laenge(m_dMaxSpannbockabstand)));
    datei.Zeile(Zeile(K_MEHRFACH, plattform::Formatiere("%10.1f", 0.0)));
    datei.Zeile(Zeile(K_NIEDERHALTER,
                      plattform::Formatiere("%10.1f", m_bNiederhalterUnten ? 1.0 : 0.0)));
    datei.Zeile(Zeile("Meßtasteroffset Y", Laenge(m_dMesstasterOffsetY)));
    datei.Zeile(Zeile("Meßtasteroffset Z", Laenge(m_dMesstasterOffsetZ)));
    datei.Zeile(Zeile(K_DARSTELLUNG,
                      plattform::Formatiere("%s%.1f", m_bBearbGespiegelt ? "/" : "",
                                            static_cast<double>(m_nBearbDarstellung))));
    datei.Zeile(Zeile(K_PROFIL_NULL_Y, Laenge(m_dProfilNullY)));
    datei.Zeile(Zeile(K_PROFIL_NULL_Z, Laenge(m_dProfilNullZ)));
    datei.Zeile(Zeile(K_ANLAGE_NULL_Y, Laenge(m_dAnlageNullY)));
    datei.Zeile(Zeile(K_ANLAGE_NULL_Z, Laenge(m_dAnlageNullZ)));
    datei.Zeile(Zeile(K_ANLAGE_BEZ, plattform::Utf8Links(m_szAnlage, MAX_ANLAGE)));
    datei.Zeile(Zeile(K_ANLAGE_FARBE,
                      plattform::Formatiere("%5.1f", static_cast<double>(m_nAnlagenFarbe))));
    if (!datei.Speichere(ziel))
        return fehler(datei.Fehlertext());
    return 0;
}
