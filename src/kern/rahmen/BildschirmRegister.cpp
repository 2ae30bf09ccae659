/*
 * Keeps the screen templates in a list that only grows, so an index once returned stays valid, and
 * works out from it whether a screen is to be activated or opened. The decision changes nothing
 * itself; the caller carries it out.
 */
#include "kern/rahmen/BildschirmRegister.h"

int CBildschirmRegister::Registriere(unsigned nIdResource, std::string strDokument,
                                     std::string strRahmen, std::string strAnsicht)
{
    m_aVorlagen.push_back(std::make_unique<CMatchDocTemplate>(
        nIdResource, std::move(strDokument), std::move(strRahmen), std::move(strAnsicht)));
    return static_cast<int>(m_aVorlagen.size()) - 1;
}

int CBildschirmRegister::SucheVorlage(std::string_view strDokumentKlasse) const
{
    for (std::size_t i = 0; i < m_aVorlagen.size(); ++i) {
        if (m_aVorlagen[i]->PasstDokumentKlasse(strDokumentKlasse))
            return static_cast<int>(i);
    }
    return -1;
}

// With no matching template the result keeps Nichts and nVorlage -1, so check art before passing
// nVorlage to Vorlage(), which does not test its index.
CBildschirmRegister::SEntscheidung
CBildschirmRegister::Entscheide(std::string_view strDokumentKlasse,
                                const std::optional<std::string>& pfad) const
{
    SEntscheidung e;
    e.nVorlage = SucheVorlage(strDokumentKlasse);
    if (e.nVorlage < 0)
        return e;
    if (const auto dok = Vorlage(e.nVorlage).SucheDokument(pfad)) {
        e.art = SEntscheidung::EArt::Aktivieren;
        e.nDokument = *dok;
    } else {
        e.art = SEntscheidung::EArt::Oeffnen;
    }
    return e;
}

// The search ends at the first template that reports a removal.
void CBildschirmRegister::EntferneDokument(int nId)
{
    for (auto& v : m_aVorlagen) {
        if (v->EntferneDokument(nId))
            return;
    }
}
