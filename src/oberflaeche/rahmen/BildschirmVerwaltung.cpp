/*
 * Opens, finds and closes screens, and owns their documents. A screen is made in a fixed order:
 * document, loading, frame, entry in m_offen and in the register, then display; a failure before
 * the entry leaves nothing registered. Both are keyed by the same document number. Closing runs
 * the other way: the destroyed signal of the frame leads to Geschlossen, which removes both
 * entries and then frees the document.
 */
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"

#include "kern/anwendung/KervApp.h"
#include "kern/anwendung/StartPorts.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QMdiArea>

CBildschirmVerwaltung::CBildschirmVerwaltung(CMainFrame& rahmen) : m_rahmen(rahmen) {}

// The frames must go while the members still exist, because their destroyed signals call back into
// this object.
CBildschirmVerwaltung::~CBildschirmVerwaltung() { SchliesseAlle(); }

int CBildschirmVerwaltung::Registriere(unsigned nIdResource, std::string strDokument,
                                       std::string strRahmen, std::string strAnsicht,
                                       DokumentFabrik dokument, RahmenFabrik rahmen)
{
    // OpenDocumentFile uses one template number for this list and for the register, so both must
    // grow together and in the same order.
    m_aFabriken.push_back({std::move(dokument), std::move(rahmen)});
    return m_register.Registriere(nIdResource, std::move(strDokument), std::move(strRahmen),
                                  std::move(strAnsicht));
}

CBildschirmDoc* CBildschirmVerwaltung::OpenDocumentFile(int nVorlage,
                                                        const std::optional<std::string>& pfad)
{
    if (nVorlage < 0 || nVorlage >= m_register.Anzahl())
        return nullptr;
    const auto& f = m_aFabriken[static_cast<std::size_t>(nVorlage)];
    auto dokument = f.dokument ? f.dokument() : nullptr;
    if (!dokument)
        return nullptr;
    const bool bGeladen = pfad ? dokument->OnOpenDocument(*pfad) : dokument->OnNewDocument();
    if (!bGeladen)
        return nullptr;
    CBildschirmFrame* rahmen = f.rahmen ? f.rahmen(m_rahmen, *dokument) : nullptr;
    if (!rahmen)
        return nullptr;

    // Numbers only count up and are not reused after a screen closes, so a late destroyed signal
    // cannot hit a newer document.
    const int nId = m_nNaechsteId++;
    CBildschirmDoc* pDok = dokument.get();
    m_offen[nId] = SOffen{std::move(dokument), rahmen};
    m_register.Vorlage(nVorlage).FuegeDokumentHinzu(nId, pDok->GetPathName());
    // A frame closed on its own takes its document with it, as the last view of a document
    // does.
    QObject::connect(rahmen, &QObject::destroyed, [this, nId] { Geschlossen(nId); });
    // The frame already is a sub-window, so the area takes it as it is instead of wrapping it in
    // another one.
    m_rahmen.MdiBereich()->addSubWindow(rahmen);
    rahmen->showMaximized();
    m_rahmen.MdiBereich()->setActiveSubWindow(rahmen);
    return pDok;
}

// Unknown numbers are ignored, which makes a second call for the same document harmless.
void CBildschirmVerwaltung::Geschlossen(int nDokument)
{
    auto it = m_offen.find(nDokument);
    if (it == m_offen.end())
        return;
    m_register.EntferneDokument(nDokument);
    // Moving the document out keeps it alive until the function ends, so its destructor runs when
    // register and map no longer list it.
    auto dokument = std::move(it->second.dokument);
    m_offen.erase(it);
}

CBildschirmFrame* CBildschirmVerwaltung::Rahmen(int nDokument) const
{
    const auto it = m_offen.find(nDokument);
    return it == m_offen.end() ? nullptr : it->second.rahmen;
}

CBildschirmFrame* CBildschirmVerwaltung::SucheFenster(const char* strRahmenKlasse) const
{
    if (!strRahmenKlasse)
        return nullptr;
    for (auto* w : m_rahmen.MdiBereich()->subWindowList()) {
        // inherits compares class names along the inheritance chain, so the name of a base class
        // finds the first open frame derived from it.
        if (w->inherits(strRahmenKlasse))
            return qobject_cast<CBildschirmFrame*>(w);
    }
    return nullptr;
}

bool CBildschirmVerwaltung::AktiviereFenster(const char* strRahmenKlasse)
{
    auto* w = SucheFenster(strRahmenKlasse);
    if (!w)
        return false;
    m_rahmen.MdiBereich()->setActiveSubWindow(w);
    return true;
}

CBildschirmDoc* CBildschirmVerwaltung::AktiviereOderOeffneBildschirm(
    const char* strRahmenKlasse, const char* strDokumentKlasse,
    const std::optional<std::string>& pfad, bool bErstSuchen)
{
    // With bErstSuchen an open frame of the class wins whatever path was given; the register is
    // asked only if there is none. The second search cannot come back empty after a successful
    // activation.
    if (bErstSuchen && AktiviereFenster(strRahmenKlasse)) {
        auto* w = SucheFenster(strRahmenKlasse);
        return &w->Dokument();
    }
    const auto e = m_register.Entscheide(strDokumentKlasse ? strDokumentKlasse : "", pfad);
    using EArt = CBildschirmRegister::SEntscheidung::EArt;
    if (e.art == EArt::Nichts)
        return nullptr;
    // The register names an open document here, so the given path is not loaded again.
    if (e.art == EArt::Aktivieren) {
        auto* rahmen = Rahmen(e.nDokument);
        if (rahmen)
            m_rahmen.MdiBereich()->setActiveSubWindow(rahmen);
        return rahmen ? &rahmen->Dokument() : nullptr;
    }
    auto* dok = OpenDocumentFile(e.nVorlage, pfad);
    if (!dok) {
        m_rahmen.Umgebung().Meldungen().Meldung(m_rahmen.Umgebung().Text(IDS_DATEI_NICHT_GELADEN),
                                                IMeldungen::ESymbol::Ausrufezeichen);
    }
    return dok;
}

void CBildschirmVerwaltung::SchliesseAlle()
{
    // Frames first (their views may still look at the documents), then the documents.
    while (!m_offen.empty()) {
        const int nId = m_offen.begin()->first;
        CBildschirmFrame* rahmen = m_offen.begin()->second.rahmen;
        delete rahmen; // its destroyed signal forgets the document
        // The signal has normally removed the entry already and this call then finds nothing. It
        // guarantees that the map shrinks in every pass, so the loop ends.
        Geschlossen(nId);
    }
}
