#pragma once
// The tool management screen (template 318): its document over the core's tool table, the
// frame with menu 318 and function keys, and the list of places.

#include "kern/bildschirme/verwaltung/WzVerwaltungModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <memory>

class IRahmenUmgebung;
class QAction;
class QStandardItemModel;

class CWzVerwaltungDokument : public CBildschirmDoc, public IWzVerwaltungMelder {
    Q_OBJECT
public:
    explicit CWzVerwaltungDokument(IRahmenUmgebung& umgebung);
    ~CWzVerwaltungDokument() override;
    bool OnNewDocument() override;
    CWzVerwaltungDoc* Doc() const { return m_pDoc; }
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

    // IWzVerwaltungMelder
    bool FrageLeerDateiAnlegen() override;
    void BeendeProgramm() override;
    void MeldeLadefehler(const std::filesystem::path& pfad, const std::string& grund) override;
    void MeldeSpeicherfehler(const std::filesystem::path& pfad, const std::string& grund) override;
    void MeldePlaetzeBehalten(const std::vector<int>& aPlaetze) override;
    void MeldeKopierenNichtErlaubt() override;

private:
    IRahmenUmgebung& m_umgebung;
    // Held by the program.
    CWzVerwaltungDoc* m_pDoc = nullptr;
};

class CWzVerwaltungListView : public CListViewEx {
    Q_OBJECT
public:
    CWzVerwaltungListView(CWzVerwaltungModell& modell, IRahmenUmgebung& umgebung, int nSortierung, QWidget* parent);
    // Refills the rows from the document, keeping the selected place.
    void OnUpdate(int nSortierung);
    // The selected row's index (place - 1), or -1.
    int AusgewaehlteZeile() const;
    void WaehlePlatz(int nPlatz);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void SetzeBreiten();

    CWzVerwaltungModell& m_modell;
    IRahmenUmgebung& m_umgebung;
    QStandardItemModel* m_pDaten;
    std::vector<SWzZeile> m_aZeilen; // the rows shown, for the column widths
};

class CWzVerwaltungFrame : public CBildschirmFrame, public IWzVerwaltungOberflaeche {
    Q_OBJECT
public:
    CWzVerwaltungFrame(CMainFrame& rahmen, CWzVerwaltungDokument& dokument);
    ~CWzVerwaltungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CWzVerwaltungListView& Liste() const { return *m_pListe; }
    CWzVerwaltungModell& Modell() { return *m_pModell; }
    // Enables of the function keys after the selection changed.
    void AktualisiereTasten();

    // IWzVerwaltungOberflaeche
    bool WzDialog(CWzDaten& daten) override;
    bool AbmeldeDialog(const CWzDaten& daten) override;
    bool KopierDialog(int nQuelle, int& nZiel) override;
    bool SortierDialog(int& nSortierung) override;
    void Aktualisiere() override;
    bool AktiviereOderOeffne(const char* strRahmen, const char* strDokument) override;
    void Hinweis(int nText) override;

private:
    QString QText(int nr) const;

    CWzVerwaltungDokument& m_dokument;
    std::unique_ptr<CWzVerwaltungModell> m_pModell;
    CWzVerwaltungListView* m_pListe = nullptr;
    std::vector<QAction*> m_apOben;
    QMenu* m_pFenster = nullptr;
};
