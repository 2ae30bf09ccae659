#pragma once
// The slots of the screen toolbar without a window: a screen's button table plus the extra
// slots of its mode (active job, three machining-group buttons, title).

#include "plattform/Befehle.h"
#include "plattform/TextNummern.h"

#include <string>
#include <vector>

// One row of a screen's button table.
struct KNOPFEINTRAG {
    unsigned nID;    // command; 0 = a button without command
    unsigned nStyle; // TBBS_* bits
    int iImage;      // image index, or the width in pixels of a separator
};

inline constexpr unsigned TBBS_BUTTON = 0;
inline constexpr unsigned TBBS_SEPARATOR = 1;
inline constexpr unsigned TBBS_CHECKED = 0x0800;

class CKervToolBarModell {
public:
    enum EModus { KEINE = 0, AKTIVER_JOB = 1, BG_GRUPPEN = 2, TITEL = 3 };

    // What a slot holds.
    enum class EFeld {
        Keins,      // a button or a plain separator
        AktiverJob, // m_stAktiverJob
        JobName,    // m_stJobName
        Titel,      // m_stTitel
        Leerfeld,   // where m_stTitel stood before a title moved it on: six blanks wide
        Gruppe1,
        Gruppe2,
        Gruppe3,
    };

    struct SSlot {
        unsigned nID = 0;
        unsigned nStyle = TBBS_BUTTON;
        int iImage = 0; // a separator's width; -1 for "as wide as its field"
        EFeld feld = EFeld::Keins;
        bool bGeprueft = false;
    };

    // Rebuilds every slot; a mode outside 0..3 is mode 0.
    void RichteEin(const std::vector<KNOPFEINTRAG>& tabelle, int nModus);
    // In mode 1 only: the active job's name (false in any other mode).
    bool SetzeAktivenJob(const std::string& strJob);
    // In mode 3 only.
    bool SetzeTitel(const std::string& strText);
    // Images 5 (occupied) or 4 of the three group buttons and the check of the active one;
    // false (nothing changed) for fewer than three flags or a group of 3 or more.
    bool SetzeGruppen(int nAktiv, const std::vector<unsigned char>& abBelegt);

    int Modus() const { return m_nModus; }
    int Knoepfe() const { return m_nKnoepfe; }
    const std::vector<SSlot>& Slots() const { return m_aSlots; }
    const std::string& JobName() const { return m_strJobName; }
    const std::string& Titel() const { return m_strTitel; }
    // The slot that shows the job name or the title (the last one of mode 1 or 3).
    int FeldSlot() const { return m_nKnoepfe - 1; }

    // Whether a click on slot nSlot (from the toolbar's hit test) may press it.
    bool KlickErlaubt(int nSlot) const;

private:
    void FeldSlot(int nSlot, EFeld feld);

    int m_nModus = KEINE;
    int m_nKnoepfe = 1;
    std::vector<SSlot> m_aSlots;
    std::string m_strJobName;
    std::string m_strTitel;
};
