/*
 * Keeps one process-wide context pointer in an atomic; exchanging it returns the previous pointer,
 * which lets announcements nest.
 */
#include "kern/grafik/GrafikKontext.h"

#include <atomic>

namespace {
std::atomic<const CGrafikKontext*> g_pGrafikKontext{nullptr};
} // namespace

const CGrafikKontext* SetzeGrafikKontext(const CGrafikKontext* pKontext)
{
    return g_pGrafikKontext.exchange(pKontext);
}

const CGrafikKontext* GrafikKontext()
{
    return g_pGrafikKontext.load();
}
