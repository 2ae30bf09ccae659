/*
 * Sends one 14-byte block through prozedur_3964r over the simulator link, then prints the result
 * and the recorded trace; it checks nothing itself.
 */
#include "SimulatorUmgebung.h"
using namespace linktest;
TEST(Dbg, Send)
{
    CSimulatorLink l;
    l.Fehler(getenv("F"));
    Bytes daten{0x00, 0x00, 0x41, 0x44, 0x64, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
    std::int32_t n = 14;
    auto r = l.m_pc->m_pProzedur->prozedur_3964r(1, daten.data(), &n);
    printf("r=%d\n", r);
    std::this_thread::sleep_for(100ms);
    std::lock_guard lock(l.m_mutex);
    for (auto& z : l.m_spur) printf("%s\n", z.c_str());
}
