/*
 * Turns the slots of a toolbar model into Qt actions and widgets: buttons, blank gaps and labels
 * with a text. Whatever comes in goes to m_modell first, and the whole bar is then rebuilt from
 * the model's slots, so nothing on screen is patched in place. A triggered button is checked
 * against the model once more and leaves as the Befehl signal. m_aSlots runs parallel to the
 * model's slots, index for index; an action or widget fetched by slot number must be fetched again
 * after a rebuild.
 */
#include "oberflaeche/rahmen/KervToolBar.h"

#include "oberflaeche/rahmen/Bildleiste.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidgetAction>

namespace {
using EFeld = CKervToolBarModell::EFeld;
QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
} // namespace

CKervToolBar::CKervToolBar(std::function<std::string(int)> texte, QWidget* parent)
    : QToolBar(parent), m_texte(std::move(texte))
{
    setObjectName(QStringLiteral("59392")); // 0xE800, as the class library's standard toolbar
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 15));
    // 150 is one of the two strip numbers RichteEin accepts, so the bar is built once here from an
    // empty table and mode 0.
    RichteEin(150, {}, 0);
}

// The width is measured from the text at the time of the call and then fixed, so a changed text
// needs a new field, which Baue makes.
QWidget* CKervToolBar::Feld(EFeld feld, int nExtra)
{
    QString text;
    bool bRahmen = false;
    switch (feld) {
    case EFeld::AktiverJob:
        text = Qt8(m_texte(IDS_AKTIVER_JOB));
        break;
    case EFeld::JobName:
        text = Qt8(m_modell.JobName());
        bRahmen = true;
        break;
    case EFeld::Titel:
        text = Qt8(m_modell.Titel());
        bRahmen = true;
        break;
    case EFeld::Gruppe1:
        text = Qt8(m_texte(IDS_GRUPPE_1));
        break;
    case EFeld::Gruppe2:
        text = Qt8(m_texte(IDS_GRUPPE_2));
        break;
    case EFeld::Gruppe3:
        text = Qt8(m_texte(IDS_GRUPPE_3));
        break;
    case EFeld::Leerfeld:
        text = QStringLiteral("      ");
        nExtra += 2; // the border the title field had
        break;
    case EFeld::Keins:
        break;
    }
    // The separator is the static's width plus 10; the static sits at its left edge,
    // vertically centred.
    auto* halter = new QWidget(this);
    auto* l = new QLabel(text, halter);
    // Only the two fields fed from the model have names of their own; the others share one, so a
    // search for it can find any of them.
    l->setObjectName(feld == EFeld::JobName ? QStringLiteral("JobName")
                     : feld == EFeld::Titel ? QStringLiteral("Titel")
                                            : QStringLiteral("65535"));
    if (bRahmen) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
    }
    // The frame has to be set before this, as frameWidth depends on it. With 60 pixels of text, a
    // frame of 1 and nExtra 4, the label gets 60 + 2 + 4 = 66 pixels and the holder 76.
    const int nBreite = l->fontMetrics().horizontalAdvance(text) + 2 * l->frameWidth() + nExtra;
    l->setFixedWidth(nBreite);
    auto* lay = new QHBoxLayout(halter);
    lay->setContentsMargins(0, 0, 10, 0);
    lay->addWidget(l, 0, Qt::AlignLeft | Qt::AlignVCenter);
    halter->setFixedWidth(nBreite + 10);
    return halter;
}

bool CKervToolBar::RichteEin(unsigned nIdStreifen, const std::vector<KNOPFEINTRAG>& tabelle,
                             int nModus)
{
    if (nIdStreifen != 150 && nIdStreifen != 232)
        return false; // no such image strip: the bar keeps its slots
    // Must be set before Baue, which takes the button images from this strip.
    m_nStreifen = nIdStreifen;
    m_modell.RichteEin(tabelle, nModus);
    Baue();
    return true;
}

// Makes one action per slot. A field takes precedence over the separator style, and what is
// neither becomes a button.
void CKervToolBar::Baue()
{
    clear();
    m_aSlots.clear();
    const auto& aSlots = m_modell.Slots();
    for (std::size_t i = 0; i < aSlots.size(); ++i) {
        const auto& s = aSlots[i];
        QAction* a = nullptr;
        if (s.feld != EFeld::Keins) {
            const bool bFeldMitRand = s.feld == EFeld::JobName || s.feld == EFeld::Titel;
            a = addWidget(Feld(s.feld, bFeldMitRand ? 4 : 0));
        } else if (s.nStyle & TBBS_SEPARATOR) {
            auto* leer = new QWidget(this);
            // In a separator slot iImage is a width, not an image index: 20 gives a gap of 20
            // pixels, 0 or less gives 8.
            leer->setFixedWidth(s.iImage > 0 ? s.iImage : 8);
            a = addWidget(leer);
        } else {
            a = addAction(QIcon(BildleistenBild(m_nStreifen, s.iImage)), QString());
            // Only numbers from ID_BG_GRUPPE_1 to ID_BG_GRUPPE_3, both included, can show as
            // checked.
            a->setCheckable(s.nID >= ID_BG_GRUPPE_1 && s.nID <= ID_BG_GRUPPE_3);
            a->setChecked(s.bGeprueft);
            // Copied, so that the click handler holds no reference into the model's slots, which a
            // later set-up may replace.
            const unsigned nId = s.nID;
            const int nSlot = static_cast<int>(i);
            connect(a, &QAction::triggered, this, [this, nId, nSlot] {
                // Buttons without command do nothing (nor do they stay checked).
                if (!m_modell.KlickErlaubt(nSlot))
                    return;
                emit Befehl(nId);
            });
        }
        // Reached from all three branches, which keeps the index equal to the slot number.
        m_aSlots.push_back(a);
    }
}

// As in the two setters below, false from the model means that the bar is not rebuilt and its
// present actions stay.
bool CKervToolBar::SetzeAktivenJob(const std::string& strJob)
{
    if (!m_modell.SetzeAktivenJob(strJob))
        return false;
    Baue();
    return true;
}

bool CKervToolBar::SetzeTitel(const std::string& strText)
{
    if (!m_modell.SetzeTitel(strText))
        return false;
    Baue();
    return true;
}

bool CKervToolBar::SetzeGruppen(int nAktiv, const std::vector<unsigned char>& abBelegt)
{
    if (!m_modell.SetzeGruppen(nAktiv, abBelegt))
        return false;
    Baue();
    return true;
}

QAction* CKervToolBar::SlotAktion(int nSlot) const
{
    if (nSlot < 0 || nSlot >= static_cast<int>(m_aSlots.size()))
        return nullptr;
    return m_aSlots[static_cast<std::size_t>(nSlot)];
}

// For a field this is the holder, not the label inside it; for a button it is the tool button Qt
// made for the action.
QWidget* CKervToolBar::SlotWidget(int nSlot) const
{
    auto* a = SlotAktion(nSlot);
    return a ? widgetForAction(a) : nullptr;
}
