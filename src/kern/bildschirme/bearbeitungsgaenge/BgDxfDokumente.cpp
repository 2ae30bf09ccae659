/*
 * Answers the collision view from the models of the editor and the test display by pointer, so an
 * answer shows the model's present state.
 */
#include "kern/bildschirme/bearbeitungsgaenge/BgDxfDokumente.h"

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgDebugModell.h"
#include "kern/datenmodell/MakroEintrag.h"
#include "kern/spannboecke/SpannbockVerwaltung.h"

CBgDaten* CBgDxfEditorDokument::Bearbeitung() const
{
    return &m_Dok.bg;
}

const CBasisEintrag* CBgDxfEditorDokument::AusgewaehltesElement() const
{
    return m_Dok.pElement;
}

const std::vector<std::uint16_t>* CBgDxfEditorDokument::MakroIndizes() const
{
    // Null tells the view that no macro call is selected, unlike an empty index list.
    return m_Dok.pAufruf != nullptr ? &m_Dok.pAufruf->m_aBasisIndizes : nullptr;
}

CBgDaten* CBgDxfTestanzeigeDokument::Bearbeitung() const
{
    return m_Modell.m_pAktuelleBgDaten;
}

const CBasisEintrag* CBgDxfTestanzeigeDokument::AusgewaehltesElement() const
{
    return m_Modell.m_pAktuellesElement;
}

const std::vector<CSpannbock>* CBgDxfTestanzeigeDokument::SpannbockListe() const
{
    const int g = m_Modell.m_nGruppe;
    // The sign is tested before the cast, since -1 would become a huge index; the administration
    // pointer is read anew at each call.
    if (m_ppVerwaltung == nullptr || g < 0 || static_cast<std::size_t>(g) >= m_ppVerwaltung->m_aSpannbockListen.size())
        return nullptr;
    return &m_ppVerwaltung->m_aSpannbockListen[static_cast<std::size_t>(g)];
}
