#pragma once
// The configuration screen: menu 275, its function keys and the commands of the screen model,
// whose dialogs and sheets it shows.

#include "kern/bildschirme/verwaltung/KonfigurationModell.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QStringList>

#include <memory>

class CKonfigurationDokument;
class QAction;
class QMenu;

class CKonfigurationFrame : public CBildschirmFrame, public IKonfigurationOberflaeche {
    Q_OBJECT
public:
    CKonfigurationFrame(CMainFrame& rahmen, CKonfigurationDokument& dokument);
    ~CKonfigurationFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;
    void OnMenueAktualisieren(QMenu& popup, int nIndex) override;

    CKonfigurationModell& Modell() { return *m_pModell; }
    // The language files found when the language popup last opened.
    const QStringList& SprachDateien() const { return m_astrSprachDateien; }

    // IKonfigurationOberflaeche
    bool Passwort() override;
    void Hinweis(int nText) override;
    bool Spannbockdaten(CSpannbockDaten& daten, const std::string& strTitel, bool bAllgemein) override;
    bool SpannbockPositionen(std::vector<CSpannbockDaten>& daten) override;
    bool Aufspannpositionen(std::vector<CAufspannplatz>& plaetze) override;
    void RParameter() override;
    bool Zedivorevdaten() override;
    bool Programmeinstellungen() override;
    bool Speichere() override;
    void AktualisiereBearbeitung() override;
    bool AktiviereOderOeffne(const char* strRahmenKlasse, const char* strDokumentKlasse) override;
    void SpracheWechseln(int nBefehl) override;
    std::string Text(int nr) const override;

private:
    QString QText(int nr) const;
    void LegeMenueAn();

    CKonfigurationDokument& m_dokument;
    std::unique_ptr<CKonfigurationModell> m_pModell;
    std::vector<QMenu*> m_apPopups;   // top-level popups of the menu, by position (or null)
    std::vector<QAction*> m_apOben;   // the menu bar's items in order
    QStringList m_astrSprachDateien;
};
