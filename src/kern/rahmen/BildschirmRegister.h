#pragma once
// The screen templates in registration order and the decision of the open-or-activate
// procedure: activate an open document's frame, or open a new one through the first template
// whose document class matches.

#include "kern/rahmen/MatchDocTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class CBildschirmRegister {
public:
    struct SEntscheidung {
        enum class EArt { Nichts, Aktivieren, Oeffnen } art = EArt::Nichts;
        int nVorlage = -1;  // index of the template
        int nDokument = -1; // the document to activate
    };

    // Appends a template; returns its index.
    int Registriere(unsigned nIdResource, std::string strDokument, std::string strRahmen,
                    std::string strAnsicht);

    // The first template whose document class is strDokumentKlasse, -1 when none.
    int SucheVorlage(std::string_view strDokumentKlasse) const;
    // Without a path any open document of the screen is activated; with a path only the
    // one of that path name.
    SEntscheidung Entscheide(std::string_view strDokumentKlasse,
                             const std::optional<std::string>& pfad) const;

    CMatchDocTemplate& Vorlage(int nIndex) { return *m_aVorlagen[static_cast<std::size_t>(nIndex)]; }
    const CMatchDocTemplate& Vorlage(int nIndex) const
    {
        return *m_aVorlagen[static_cast<std::size_t>(nIndex)];
    }
    int Anzahl() const { return static_cast<int>(m_aVorlagen.size()); }
    // Forgets a closed document wherever it is registered.
    void EntferneDokument(int nId);

private:
    std::vector<std::unique_ptr<CMatchDocTemplate>> m_aVorlagen;
};
