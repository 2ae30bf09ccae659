/*
 * Lays out a toolbar as a row of slots: the screen's own table first, then the slots its mode
 * appends. RichteEin has to run before the setters, because it fixes the mode they test and the
 * slot count they work from. The title and group setters find their slots by counting back from
 * the end of the row, so a change to the appended layout must change those offsets too.
 */
#include "kern/rahmen/KervToolBarModell.h"

namespace {
// Field texts of a freshly set-up mode: six blanks keep the field's slot from collapsing.
const std::string kLeerFeld = "      ";
} // namespace

void CKervToolBarModell::FeldSlot(int nSlot, EFeld feld)
{
    auto& s = m_aSlots[static_cast<std::size_t>(nSlot)];
    s = SSlot{};
    s.nStyle = TBBS_SEPARATOR;
    s.iImage = -1;
    s.feld = feld;
}

void CKervToolBarModell::RichteEin(const std::vector<KNOPFEINTRAG>& tabelle, int nModus)
{
    const int n = static_cast<int>(tabelle.size());
    switch (nModus) {
    case AKTIVER_JOB:
    case TITEL:
        // With 5 table entries this gives 8 slots: 5 is the gap, 6 and 7 belong to the mode.
        m_nKnoepfe = n + 3;
        break;
    case BG_GRUPPEN:
        m_nKnoepfe = n + 9;
        break;
    default:
        m_nKnoepfe = n;
        nModus = KEINE;
        break;
    }
    m_nModus = nModus;
    // Starting from blank slots drops the fields and checks left by the previous mode.
    m_aSlots.assign(static_cast<std::size_t>(m_nKnoepfe), SSlot{});
    for (int i = 0; i < n; ++i) {
        auto& s = m_aSlots[static_cast<std::size_t>(i)];
        s.nID = tabelle[static_cast<std::size_t>(i)].nID;
        s.nStyle = tabelle[static_cast<std::size_t>(i)].nStyle;
        s.iImage = tabelle[static_cast<std::size_t>(i)].iImage;
    }
    auto separator = [&](int nSlot, int nBreite) {
        auto& s = m_aSlots[static_cast<std::size_t>(nSlot)];
        s = SSlot{};
        s.nStyle = TBBS_SEPARATOR;
        s.iImage = nBreite;
    };
    auto knopf = [&](int nSlot, unsigned nId, int nBild) {
        auto& s = m_aSlots[static_cast<std::size_t>(nSlot)];
        s = SSlot{};
        s.nID = nId;
        s.iImage = nBild;
    };
    switch (m_nModus) {
    case AKTIVER_JOB:
        separator(n, 100);
        FeldSlot(n + 1, EFeld::AktiverJob);
        FeldSlot(n + 2, EFeld::JobName);
        m_strJobName = kLeerFeld;
        break;
    case BG_GRUPPEN:
        separator(n, 50);
        FeldSlot(n + 1, EFeld::Gruppe1);
        knopf(n + 2, ID_BG_GRUPPE_1, 4);
        separator(n + 3, 10);
        FeldSlot(n + 4, EFeld::Gruppe2);
        knopf(n + 5, ID_BG_GRUPPE_2, 5);
        separator(n + 6, 10);
        FeldSlot(n + 7, EFeld::Gruppe3);
        knopf(n + 8, ID_BG_GRUPPE_3, 5);
        break;
    case TITEL:
        separator(n, 100);
        FeldSlot(n + 1, EFeld::Titel);
        // The last slot stays a plain separator until a title is set; the six blanks keep
        // the width of slot n + 1, so a title then stands one slot further right.
        separator(n + 2, 8);
        m_strTitel = kLeerFeld;
        break;
    default:
        break;
    }
}

bool CKervToolBarModell::SetzeAktivenJob(const std::string& strJob)
{
    if (m_nModus != AKTIVER_JOB)
        return false;
    m_strJobName = strJob;
    return true;
}

bool CKervToolBarModell::SetzeTitel(const std::string& strText)
{
    if (m_nModus != TITEL)
        return false;
    m_strTitel = strText;
    const int nErsterFeldSlot = m_nKnoepfe - 2;
    // Only the first title after RichteEin still finds the field here and turns it into the
    // spacer; later calls just rewrite the last slot. With 5 table entries the title moves from
    // slot 6 to slot 7.
    if (m_aSlots[static_cast<std::size_t>(nErsterFeldSlot)].feld == EFeld::Titel)
        FeldSlot(nErsterFeldSlot, EFeld::Leerfeld);
    FeldSlot(FeldSlot(), EFeld::Titel);
    return true;
}

bool CKervToolBarModell::SetzeGruppen(int nAktiv, const std::vector<unsigned char>& abBelegt)
{
    if (abBelegt.size() < 3 || nAktiv >= 3)
        return false;
    // Only mode 2 has the group slots; elsewhere the slots would not be there to write.
    if (m_nModus != BG_GRUPPEN)
        return false;
    for (int i = 0; i < 3; ++i) {
        // Hits the three group buttons: 5 table entries make 14 slots, so this yields 7, 10 and
        // 13.
        auto& s = m_aSlots[static_cast<std::size_t>(m_nKnoepfe - 7 + 3 * i)];
        // The check is carried over the reset, so a negative nAktiv refreshes the images and
        // leaves the active group as it was.
        const bool bGeprueft = s.bGeprueft;
        s = SSlot{};
        // Relies on the group command ids lying two apart.
        s.nID = ID_BG_GRUPPE_1 + 2u * static_cast<unsigned>(i);
        s.iImage = abBelegt[static_cast<std::size_t>(i)] != 0 ? 5 : 4;
        s.bGeprueft = bGeprueft;
    }
    if (nAktiv >= 0) {
        for (int i = 0; i < 3; ++i)
            m_aSlots[static_cast<std::size_t>(m_nKnoepfe - 7 + 3 * i)].bGeprueft = (i == nAktiv);
    }
    return true;
}

bool CKervToolBarModell::KlickErlaubt(int nSlot) const
{
    // Before the first RichteEin m_nKnoepfe is 1 while the vector is empty, so slot 0 is caught
    // only by the size test.
    if (nSlot < 0 || nSlot >= m_nKnoepfe || nSlot >= static_cast<int>(m_aSlots.size()))
        return false;
    const auto& s = m_aSlots[static_cast<std::size_t>(nSlot)];
    return (s.nStyle & TBBS_SEPARATOR) == 0 && s.nID != 0;
}
