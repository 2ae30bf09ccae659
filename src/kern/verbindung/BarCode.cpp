#include "kern/verbindung/BarCode.h"

#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/Format.h"
#include "plattform/Befehle.h"
#include "plattform/Schnittstellentabelle.h"

#include <array>
#include <chrono>
#include <cstdint>

CBarCode::CBarCode(const SBarCodeUmgebung& u) : m_uhr(u.uhr)
{
    if (u.nSoftwareTyp == ID_TYP_BUERO || u.typ.m_bBarcodeleserAktiv == 0)
        return;
    m_strPortname = plattform::Formatiere("COM%d", static_cast<int>(u.typ.m_nBarcodeComPort));
    // The NC link reports the table's faults; here a line it cannot use just stays closed.
    const auto ports = plattform::CSchnittstellentabelle::LadeDatei(
        u.konfigurationsVerzeichnis / plattform::CSchnittstellentabelle::DATEINAME, nullptr);
    m_strGeraet = ports.Geraet(u.typ.m_nBarcodeComPort);
    if (!m_hPort.Oeffne(m_strGeraet))
        return;
    plattform::SLeitung leitung;
    leitung.bGeradeParitaet = false;
    leitung.bRtsCts = true;
    leitung.bRts = true;
    leitung.bDtr = true;
    // A port that takes no settings stays open, as the scanner may still be heard.
    m_hPort.Konfiguriere(leitung);
}

std::optional<std::string> CBarCode::OnTimer()
{
    if (!m_hPort.Offen())
        return std::nullopt;
    std::array<std::uint8_t, MAX_BYTES> puffer{};
    auto r = m_hPort.Lese(puffer.data(), puffer.size(), 0, m_uhr);
    if (r.eErgebnis != plattform::CSeriellerPort::ELesen::Gelesen)
        return std::nullopt;
    // A scan that is still arriving is read to its end, so that no code is cut in two.
    std::size_t n = r.nGelesen;
    const auto ende = m_uhr.Jetzt() + std::chrono::milliseconds(GESAMTZEIT_MS);
    while (n < puffer.size()) {
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - m_uhr.Jetzt()).count();
        if (rest <= 0)
            break;
        r = m_hPort.Lese(puffer.data() + n, puffer.size() - n,
                         static_cast<int>(std::min<long long>(rest, ZEICHENABSTAND_MS)), m_uhr);
        if (r.eErgebnis == plattform::CSeriellerPort::ELesen::Fehler)
            return std::nullopt;
        if (r.eErgebnis != plattform::CSeriellerPort::ELesen::Gelesen)
            break;
        n += r.nGelesen;
    }
    // The two end bytes go; what is left is the code, whatever its length.
    m_strCode.assign(reinterpret_cast<const char*>(puffer.data()), n >= 2 ? n - 2 : 0);
    return m_strCode;
}

int CBarCode::Antworte(int nArt)
{
    static constexpr std::array<std::uint8_t, 6> kGut = {0x02, 0x06, 0x03, 0x02, 0xE6, 0x01};
    static constexpr std::array<std::uint8_t, 6> kSchlecht = {0x02, 0x06, 0x03, 0x02, 0xE6, 0x0F};
    if (nArt != BARCODE_GUT && nArt != BARCODE_SCHLECHT)
        return 0;
    const auto& b = nArt == BARCODE_GUT ? kGut : kSchlecht;
    return m_hPort.Schreibe(b.data(), b.size(), false, SCHREIBGRENZE_MS, m_uhr) ? 1 : 0;
}
