#pragma once
// The documents of the machining-pass screens that show the collision view, as the view reads
// them: the editor and the test display (the clamp positioning screen's is beside its model).
// Each refers to its screen's model, which must outlive it.

#include "kern/bildschirme/bearbeitungsgaenge/BgDxfModell.h"

class CBgDebugModell;
class CSpannbockVerwaltung;
struct CBgDatenDokument;

// The editor: its pass held by value, the selected element and the selected macro call.
class CBgDxfEditorDokument : public IBgDxfDokument {
public:
    explicit CBgDxfEditorDokument(CBgDatenDokument& dok) : m_Dok(dok) {}
    EBgDxfDokument Art() const override { return EBgDxfDokument::Editor; }
    CBgDaten* Bearbeitung() const override;
    const CBasisEintrag* AusgewaehltesElement() const override;
    const std::vector<std::uint16_t>* MakroIndizes() const override;

private:
    CBgDatenDokument& m_Dok;
};

// The test display: the pass and element it steps through, and the clamp list of its group
// in the program's clamp administration (ppVerwaltung: where the program keeps it, null
// while none is loaded).
class CBgDxfTestanzeigeDokument : public IBgDxfDokument {
public:
    CBgDxfTestanzeigeDokument(const CBgDebugModell& modell, const CSpannbockVerwaltung* const& ppVerwaltung)
        : m_Modell(modell), m_ppVerwaltung(ppVerwaltung)
    {
    }
    EBgDxfDokument Art() const override { return EBgDxfDokument::Testanzeige; }
    CBgDaten* Bearbeitung() const override;
    const CBasisEintrag* AusgewaehltesElement() const override;
    const std::vector<CSpannbock>* SpannbockListe() const override;

private:
    const CBgDebugModell& m_Modell;
    const CSpannbockVerwaltung* const& m_ppVerwaltung;
};
