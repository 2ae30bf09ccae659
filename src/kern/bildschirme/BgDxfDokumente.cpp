/*
 * Answers the 3D view's questions about the pass, the selected element and the clamps from
 * whatever data the owning screen holds. Each answer is a pointer into that live data, not a copy,
 * so it shows the state at the time of the call and must not outlive the screen's lists.
 */
#include "kern/bildschirme/BgDxfDokumente.h"

#include "kern/bildschirme/BgDatenModell.h"
#include "kern/bildschirme/BgDebugModell.h"
#include "kern/bildschirme/SpannbockPosModell.h"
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
    // nullptr without a selected call, which CBgDxfModell::AktuellesElement takes as no macro
    // selection.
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
    // The null test must come before the size is read, and the sign test before the cast, which
    // would turn a negative group into a huge index.
    if (m_ppVerwaltung == nullptr || g < 0 || static_cast<std::size_t>(g) >= m_ppVerwaltung->m_aSpannbockListen.size())
        return nullptr;
    return &m_ppVerwaltung->m_aSpannbockListen[static_cast<std::size_t>(g)];
}

CBgDaten* CBgDxfSpannbockPosDokument::Bearbeitung() const
{
    return m_Modell.m_pAktuellerBg;
}

const CBasisEintrag* CBgDxfSpannbockPosDokument::AusgewaehltesElement() const
{
    return m_Modell.m_pAktuellesElement;
}

const std::vector<CSpannbock>* CBgDxfSpannbockPosDokument::SpannbockListe() const
{
    const int g = m_Modell.m_nAktiveGruppe;
    if (g < 0 || static_cast<std::size_t>(g) >= m_Modell.m_aSpannbockListen.size())
        return nullptr;
    return &m_Modell.m_aSpannbockListen[static_cast<std::size_t>(g)];
}

const std::vector<CAufspannplatz>* CBgDxfSpannbockPosDokument::Aufspannplaetze() const
{
    return &m_Modell.m_aAufspannplaetze;
}
