#include "kern/verbindung/PtpKommu.h"

#include "plattform/Format.h"

#include <cstdio>

void CPtpSpurDatei::ptp_test(const std::string& text)
{
    if (m_bAus)
        return;
    std::error_code ec;
    std::filesystem::create_directories(m_datei.parent_path(), ec);
    std::FILE* f = std::fopen(m_datei.c_str(), "ab");
    bool bOk = f != nullptr;
    if (f) {
        bOk = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fputc('\n', f) != EOF;
        bOk = std::fclose(f) == 0 && bOk;
    }
    if (!bOk && !m_bAus.exchange(true)) {
        CFehlerDaten d;
        d.Setze(m_nFehlerort, FEHLERNR_OEFFNEN);
        d.m_strDatei = m_datei.string();
        m_fehler.ZeigeFehler(d);
    }
}

CPtp_Kommu::CPtp_Kommu(const SPtpKommuStart& s)
    : g_pTraceRing3964R(std::make_unique<CTraceRing3964R>()),
      m_spur(std::make_unique<CPtpSpurDatei>(s.installationsVerzeichnis / "Zedivorev" / "ptptest.txt", s.spurSchalter,
                                             s.port.fehler, FEHLERORT_PTP_SPUR))
{
    m_ruestenSpur = std::make_unique<CPtpSpurDatei>(s.installationsVerzeichnis / "Zedivorev" / "Ruestentest.txt",
                                                    s.spurSchalter, s.port.fehler, FEHLERORT_RUESTEN_SPUR);
    m_pRuestenThreadObjekt = std::make_unique<CRuestenThread>(
        SRuestenUmgebung{m_postfaecher, s.meldungen, *m_ruestenSpur, s.port.uhr, g_bRuestenThreadLaeuft,
                         g_bPtpThreadLaeuft, s.bVerbindungOffen, s.bPollGesetzt, s.nNcSendeFortschritt});
    SSeriellNcUmgebung port = s.port;
    port.pVerbindungOffen = &s.bVerbindungOffen;
    m_pSeriell = std::make_unique<CSeriellNcDaten>(port);
    // Without a port to use (NC port switched off) there is no link and no thread. A port that
    // did not open has been reported; the thread opens it once the device is there.
    if (!m_pSeriell->Verwendet())
        return;
    SPtpKommuUmgebung u{*m_pSeriell, m_pSeriell->Fd(), *g_pTraceRing3964R, s.abbild, s.meldungen, *m_spur, s.port.uhr,
                        m_postfaecher, g_bPtpThreadLaeuft, s.bVerbindungOffen, s.bPollGesetzt, s.nNcSendeFortschritt,
                        s.ncPfad};
    u.pPort = m_pSeriell.get();
    u.wartenBeginnt = s.wartenBeginnt;
    m_pThreadObjekt = std::make_unique<CPtp_KommuThread>(u);
    m_postfaecher.g_aAuftragPostfach.m_beiEinlage = [t = m_pThreadObjekt.get()] { t->Wecke(); };
    g_bPtpThreadBeendet = false;
    g_bPtpThreadLaeuft = true;
    m_pPtpThread = std::thread([this] {
        m_pThreadObjekt->Run();
        g_bPtpThreadBeendet = true;
    });
    // The run flag is set here, not by the thread: a stop that came before the thread's first
    // pass would otherwise be overwritten and the join would wait for ever.
    g_bRuestenThreadBeendet = false;
    g_bRuestenThreadLaeuft = true;
    m_pRuestenThread = std::thread([this] {
        m_pRuestenThreadObjekt->Run();
        g_bRuestenThreadBeendet = true;
    });
}

CPtp_Kommu::~CPtp_Kommu() { StoppeThreads(); }

void CPtp_Kommu::StoppeThreads()
{
    // Communication thread first; the set-up thread loops only while both run, so its waits for
    // a slot or a reply end as soon as the first flag is cleared.
    g_bPtpThreadLaeuft = false;
    if (m_pThreadObjekt)
        m_pThreadObjekt->Wecke();
    m_postfaecher.g_aAuftragPostfach.Wecke();
    m_postfaecher.g_aAntwortPostfach.Wecke();
    m_pRuestenThreadObjekt->Wecke();
    if (m_pPtpThread.joinable())
        m_pPtpThread.join();
    g_bRuestenThreadLaeuft = false;
    m_pRuestenThreadObjekt->Wecke();
    if (m_pRuestenThread.joinable())
        m_pRuestenThread.join();
}
