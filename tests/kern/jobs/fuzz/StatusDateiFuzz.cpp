// libFuzzer target of the status file's readers: any bytes as a job's status file (read, then
// one entry updated in place) and as the machining-pass file that a finished part is counted
// in, and as the current-job marker. Build and run with clang:
//   CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DKERV_SANITIZE=ON -DKERV_FUZZ=ON -DKERV_BENCH=OFF
//   cmake --build build/fuzz --target status_datei_fuzz
//   build/fuzz/bin/status_datei_fuzz -max_total_time=300 -dict=tests/kern/jobs/fuzz/status.dict \
//       <corpus dir> tests/daten/jobs
#include "kern/datenmodell/BgDaten.h"
#include "kern/datenmodell/BgKopfdaten.h"
#include "kern/fehler/FehlerSenke.h"
#include "kern/jobs/BgKopfZugriff.h"
#include "kern/jobs/StatusDatei.h"
#include "kern/spannboecke/Aufspannplatz.h"
#include "plattform/Wanduhr.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct CStille final : IFehlerSenke {
    void ZeigeFehler(const CFehlerDaten&) override {}
};

struct CKoepfe final : IBgKopfZugriff {
    std::size_t Anzahl() const override { return m_a.size(); }
    const CBgKopfdaten& Kopf(std::size_t i) const override { return m_a[i]; }
    void AktualisiereKopf(const CBgKopfdaten& k) override
    {
        m_a[0] = k;
        if (m_pStatus)
            m_pStatus->AktualisiereBg(k);
    }
    std::vector<CBgKopfdaten> m_a;
    IStatusDatei* m_pStatus = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    static const std::filesystem::path verzeichnis = [] {
        auto v = std::filesystem::temp_directory_path() /
                 ("kerv_status_fuzz_" + std::to_string(::getpid()));
        std::filesystem::create_directories(v);
        return v;
    }();
    static const std::string strVerzeichnis = verzeichnis.string();
    const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
    auto lege = [&](const char* name) {
        std::ofstream datei(verzeichnis / name, std::ios::binary | std::ios::trunc);
        datei << bytes;
    };

    CStille stille;
    plattform::CFesteWanduhr uhr({1, 1, 2030, 0, 0, 0});
    CKoepfe koepfe;
    CBgKopfdaten kopf;
    kopf.m_strBgName = "BGS00001.01";
    kopf.m_strIstAnzahl = "004";
    kopf.m_strSollAnzahl = "005";
    koepfe.m_a.push_back(kopf);
    CStatusDatei status({&strVerzeichnis, &strVerzeichnis, &stille, &uhr, &koepfe, nullptr});
    koepfe.m_pStatus = &status;

    lege("ST_fuzz");
    if (status.LeseDatei("fuzz.qex") == 0 && !status.m_aEintraege.empty()) {
        CBgKopfdaten k;
        k.m_strBgName = status.m_aEintraege.front().m_strBgName;
        k.m_strInfoDaten = "neu";
        status.AktualisiereBg(k);
    }

    lege("BGS00001.01");
    CAufspannplatz platz;
    platz.m_nAnzahlBg = 1;
    platz.m_apBgDaten[0] = std::make_unique<CBgDaten>();
    platz.m_apBgDaten[0]->m_Kopfdaten = kopf;
    status.ErhoeheIstAnzahl(platz);

    lege(kAktuelleJobDatei);
    status.LeseAktuellenJob();
    return 0;
}
