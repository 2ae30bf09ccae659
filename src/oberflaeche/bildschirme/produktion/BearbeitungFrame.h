#pragma once
// The production screen (template 324): an empty document, the frame with menu 324 and the
// function keys by pane, the parts list, and the occupancy splitter (form over graphic). The
// frame carries out what the model asks; the model is the screen's port for the core (head
// list refreshes, take-offs) and registers with the program while the frame lives.

#include "kern/bildschirme/produktion/BearbeitungModell.h"
#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <memory>

class CAufspannplatzDialog;
class CZedivorevBelegungGraphikView;
class CZedivorevBelegungListeView;
class IRahmenUmgebung;
class QAction;
class QSplitter;
class QStackedWidget;
class QStandardItemModel;
class QTimer;

class CMainFrame;

// The production screens' toolbar, with the active job's name once the program's application
// is built.
void ZeigeProduktionsLeiste(CMainFrame& rahmen, IRahmenUmgebung& umgebung);

class CBearbeitungDokument : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CBearbeitungDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

private:
    IRahmenUmgebung& m_umgebung;
};

class CBearbeitungListView : public CListViewEx {
    Q_OBJECT
public:
    CBearbeitungListView(CBearbeitungModell& modell, IRahmenUmgebung& umgebung, QWidget* parent);
    // Shows the model's rows, keeping the selected pass.
    void OnUpdate();
    // The selected row of the model, or -1.
    int AusgewaehlteZeile() const;
    void WaehleZeile(int nZeile);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetzeBreiten();

    CBearbeitungModell& m_modell;
    IRahmenUmgebung& m_umgebung;
    QStandardItemModel* m_pDaten;
};

class CBearbeitungFrame : public CBildschirmFrame, public IBearbeitungOberflaeche {
    Q_OBJECT
public:
    CBearbeitungFrame(CMainFrame& rahmen, CBearbeitungDokument& dokument);
    ~CBearbeitungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CBearbeitungModell& Modell() { return *m_pModell; }
    CBearbeitungListView& Liste() const { return *m_pListe; }
    CZedivorevBelegungListeView& BelegungListe() const { return *m_pBelegungListe; }
    CZedivorevBelegungGraphikView& BelegungGraphik() const { return *m_pBelegungGraphik; }
    // The occupancy views show the places again (the coordination changed them).
    void BelegungNeuZeichnen();
    // The open clamping-place dialog, or null.
    CAufspannplatzDialog* OffenerDialog() const { return m_pDialog; }
    // Prints the set-up sheet on the default printer; without one message 33097.
    void DruckeRuestblatt();
    // The set-up sheet on a given printer (a PDF file in the tests).
    void DruckeRuestblatt(class QPrinter& drucker);

    // IBearbeitungOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung, ESymbol s) override;
    void ZeigeFehler(const CFehlerDaten& daten) override;
    void WarteCursor(bool bEin) override;
    void ZeigeAnsicht() override;
    void Aktualisiere() override;
    bool SchliesseBgEditor(const std::filesystem::path& pfad) override;
    bool AufspannplatzDialog(short nPlatz) override;
    void OeffneSpannbockPositionierung() override;
    void Aufforderung(int nText) override;
    bool AktiviereOderOeffne(const char* strRahmen, const char* strDokument) override;
    void SchliesseDokumente(const char* strDokument) override;
    void Meldung2(int nText, const std::string& str1, const std::string& str2) override;
    void SchliesseAufspannplatzDialog() override;

private:
    QString QText(int nr) const;
    CBelegungDaten Belegung() const;
    void SetzeTasten();
    void ZeigePosition(short nPlatz);

    CBearbeitungDokument& m_dokument;
    std::unique_ptr<CBearbeitungModell> m_pModell;
    QStackedWidget* m_pStapel = nullptr;
    CBearbeitungListView* m_pListe = nullptr;
    QSplitter* m_pSplitter = nullptr;
    CZedivorevBelegungListeView* m_pBelegungListe = nullptr;
    CZedivorevBelegungGraphikView* m_pBelegungGraphik = nullptr;
    QTimer* m_pMeldungTimer = nullptr;
    // The scanner, polled by its timer while its port is open.
    std::unique_ptr<CBarCode> m_pBarCode;
    QTimer* m_pBarCodeTimer = nullptr;
    CAufspannplatzDialog* m_pDialog = nullptr;
    std::vector<QAction*> m_apMenue;
    int m_nWarten = 0;
};
