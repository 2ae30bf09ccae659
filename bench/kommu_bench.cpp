// A 50 kB NC program through the line emulator at 9600 baud, 8E1, from the communication thread
// to the machine simulator, as the set-up thread would ask for it; the simulator's file must
// equal the sent program. Counters: payload bytes per second; its share of the line's nominal
// rate (baud over the bits of a character); its share of the framing bound, the nominal rate
// times the payload over the characters the protocol must send for this program (every telegram
// of the job both ways with its 3964R build-up, DLE doubling, end and acknowledgement); the
// line's busy share (every character that crossed it, both directions, over what it could carry
// meanwhile); the communication thread's CPU time. Goal: 0.97 of the framing bound or better.
// Both bounds are fixed by the line's settings: a rate measured under a loaded machine would move
// the share with the load (it once showed more than the bound). The measured rate is printed
// beside them, so that a run where the emulator itself fell behind can be told apart.
#include "As512Auftrag.h"
#include "Leitungsemulator.h"
#include "Maschinensimulator.h"
#include "Prozedur3964R.h"
#include "Rk512Telegramm.h"
#include "kern/verbindung/PtpKommu.h"
#include "kern/maschinendaten/ZedivorevDatenTyp.h"
#include "plattform/AtomareDatei.h"
#include "plattform/Stringtabelle.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace std::chrono_literals;

class CStilleSenke final : public IFehlerSenke {
public:
    void ZeigeFehler(const CFehlerDaten&) override {}
};
class CStilleMeldungen final : public IThreadMeldungen {
public:
    void MaschComTestMeldung(int) override {}
    void DiagnoseMeldung(int) override {}
    void AuftragMeldung(int, EZielFenster) override {}
};

int OeffneRoh(const std::string& pfad)
{
    const int fd = ::open(pfad.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(fd, TCSANOW, &t);
    return fd;
}

// Characters per second the emulated line carries when one side writes without pause.
double Leitungsrate(leitungsemulator::CLeitungsemulator& e)
{
    const int a = OeffneRoh(e.GeraetA());
    const int b = OeffneRoh(e.GeraetB());
    const std::string daten(512, 'x');
    const auto t0 = std::chrono::steady_clock::now();
    ::write(a, daten.data(), daten.size());
    std::size_t n = 0;
    while (n < daten.size()) {
        char puffer[512];
        const ssize_t r = ::read(b, puffer, sizeof puffer);
        if (r > 0)
            n += static_cast<std::size_t>(r);
        else {
            pollfd p{b, POLLIN, 0};
            ::poll(&p, 1, 5);
        }
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ::close(a);
    ::close(b);
    return static_cast<double>(daten.size()) / s;
}

// Characters of one telegram on the line: STX, the partner's DLE, the frame, its DLE.
std::size_t Blockzeichen(const maschinensimulator::Bytes& telegramm)
{
    return 2 + maschinensimulator::C3964R::Rahmen(telegramm).size() + 1;
}

// One AS512 job in either direction: its telegram, the reaction to it.
std::size_t Auftragszeichen(const std::string& strName, const std::string& strDaten, bool bEnde)
{
    maschinensimulator::CAs512Auftrag a;
    a.m_strName = strName;
    a.m_bEnde = bEnde;
    a.m_abDaten.assign(strDaten.begin(), strDaten.end());
    maschinensimulator::CRk512Telegramm t;
    t.m_nDb = maschinensimulator::DB_NC;
    t.m_nDw = maschinensimulator::DW_NC;
    t.m_nKmByte = maschinensimulator::KM_NC_BYTE;
    t.m_nKmBit = maschinensimulator::KM_NC_BIT;
    t.m_abDaten = a.Kodiere();
    const auto r = maschinensimulator::CRk512Telegramm::Reaktion(0);
    return Blockzeichen(t.Kodiere()) + Blockzeichen(maschinensimulator::Bytes(r.begin(), r.end()));
}

// What the protocol must send to move the program: the announcement and the NC's request,
// then each fragment of at most 500 bytes (the first opens with the header line; a text that
// fills its last fragment exactly is followed by an empty one with 'E') and the NC's answer.
std::size_t NoetigeZeichen(const std::string& strNummer, const std::string& strText)
{
    std::string daten = "%MPF" + strNummer + "\n" + strText;
    std::replace(daten.begin(), daten.end(), '\x1E', '\n');
    std::size_t n = Auftragszeichen("PRMPF ", strNummer, false) + Auftragszeichen("TNMPF ", "", false);
    for (std::size_t ab = 0;; ab += 500) {
        const std::string fragment = daten.substr(ab, 500);
        const bool bEnde = daten.size() - ab < 500;
        n += Auftragszeichen("RNMPF ", fragment, bEnde) + Auftragszeichen(bEnde ? "REMPF " : "TNMPF ", "", false);
        if (bEnde)
            return n;
    }
}

void BM_Programm50k(benchmark::State& state)
{
    constexpr std::size_t GROESSE = 50000;
    const leitungsemulator::SLeitung leitung;
    const double dNenn = 1.0 / std::chrono::duration<double>(leitung.Zeichenzeit()).count();
    for (auto _ : state) {
        leitungsemulator::CLeitungsemulator e(leitung);
        if (!e.Oeffne()) {
            state.SkipWithError("no pty");
            return;
        }
        e.Starte();
        const double dRoh = Leitungsrate(e);

        const auto dir = std::filesystem::temp_directory_path() / ("kerv_kommu_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "nc");
        std::filesystem::create_directories(dir / "sim");
        plattform::SchreibeDateiAtomar(dir / "Schnittstellen.txt", "COM4=" + e.GeraetA() + "\n");
        std::string text(GROESSE, 'N');
        for (std::size_t i = 39; i < GROESSE; i += 40)
            text[i] = '\x1E';
        plattform::SchreibeDateiAtomar(dir / "nc" / "MPF0004", text);

        plattform::CSystemUhr uhr;
        const int b = OeffneRoh(e.GeraetB());
        maschinensimulator::SOptionen o;
        o.ncVerzeichnis = dir / "sim";
        o.nPlcTaktMs = 0;
        maschinensimulator::CMaschinensimulator sim(b, uhr, o, {});
        sim.Starte();

        CZedivorevDatenTyp typ;
        typ.m_nNcComPort = 4;
        const auto texte = *plattform::CStringtabelle::AusText("");
        CStilleSenke fehler;
        CStilleMeldungen meldungen;
        CPlcAbbild abbild;
        std::atomic<bool> bOffen{false}, bPoll{false};
        std::atomic<int> nFortschritt{0};
        CPtp_Kommu kommu(SPtpKommuStart{SSeriellNcUmgebung{false, typ, dir, texte, uhr, fehler}, abbild, meldungen,
                                        bOffen, bPoll, nFortschritt, dir / "nc", dir, [] { return false; }});
        const std::uint64_t nZeichenVorher = e.ZeichenAB() + e.ZeichenBA();
        clockid_t cpu{};
        pthread_getcpuclockid(kommu.PtpThreadHandle(), &cpu);
        timespec c0{};
        clock_gettime(cpu, &c0);

        CPostfachSatz s;
        s.m_cAbsender = ABSENDER_RUESTENTHREAD;
        s.m_nAuftrag = AUFTRAGSART_PROGRAMM_SENDEN;
        std::snprintf(s.m_szProgrammNr, sizeof s.m_szProgrammNr, "0004");
        auto& post = kommu.Postfaecher();
        const auto t0 = std::chrono::steady_clock::now();
        post.g_aAuftragPostfach.Lege(s, [] { return true; });
        int nErgebnis = 0;
        while (std::chrono::steady_clock::now() - t0 < 300s) {
            if (auto a = post.g_aAntwortPostfach.Nimm()) {
                if (a->m_nAuftrag == ANTWORT_ABGELEHNT && a->m_cKennung == GRUND_POLLBYTE_NICHT_GESETZT) {
                } else if (nErgebnis == 0 && a->m_nAuftrag == ANTWORT_AUSGEFUEHRT && nErgebnis++ == 0) {
                    // accepted; poll below
                } else {
                    nErgebnis = a->m_nAuftrag;
                    break;
                }
                std::this_thread::sleep_for(20ms);
                CPostfachSatz p = s;
                p.m_nAuftrag = AUFTRAGSART_POLL_RUECKSETZEN;
                post.g_aAuftragPostfach.Lege(p, [] { return true; });
            }
            std::this_thread::sleep_for(1ms);
        }
        const double dSek = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        timespec c1{};
        clock_gettime(cpu, &c1);
        const double dCpu = static_cast<double>(c1.tv_sec - c0.tv_sec) + static_cast<double>(c1.tv_nsec - c0.tv_nsec) / 1e9;
        const double nZeichen = static_cast<double>(e.ZeichenAB() + e.ZeichenBA() - nZeichenVorher);
        kommu.StoppeThreads();
        sim.Stoppe();
        ::close(b);
        std::string empfangen;
        if (const auto d = plattform::LeseDateiBytes(dir / "sim" / "MPF0004"))
            empfangen = *d;
        std::filesystem::remove_all(dir);
        if (nErgebnis != ANTWORT_AUSGEFUEHRT) {
            state.SkipWithError("transfer failed");
            return;
        }
        std::string gesendet = text;
        std::replace(gesendet.begin(), gesendet.end(), '\x1E', '\n');
        if (empfangen != gesendet) {
            state.SkipWithError("the simulator's file differs from the sent program");
            return;
        }
        const double dNutz = static_cast<double>(GROESSE) / dSek;
        const double nNoetig = static_cast<double>(NoetigeZeichen("0004", text));
        const double dRahmen = dNenn * static_cast<double>(GROESSE) / nNoetig;
        state.counters["Nutzbytes/s"] = dNutz;
        state.counters["Leitung_Zeichen/s_gemessen"] = dRoh;
        state.counters["Anteil_Leitung"] = dNutz / dNenn;
        state.counters["Rahmengrenze_B/s"] = dRahmen;
        state.counters["Anteil_Rahmen"] = dNutz / dRahmen;
        state.counters["Leitung_belegt"] = nZeichen / (dNenn * dSek);
        state.counters["Zeichen_noetig"] = nNoetig;
        state.counters["Zeichen_gesamt"] = nZeichen;
        state.counters["Thread_CPU_s"] = dCpu;
    }
}
BENCHMARK(BM_Programm50k)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
