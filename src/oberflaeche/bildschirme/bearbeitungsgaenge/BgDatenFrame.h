#pragma once
// The pass editor (template 137): its document over the pass being edited, the frame with
// menu 137, function keys and the split layout whose two top panes change with the mode, the
// two macro lists, the macro picture pane and the cursor-position dialog. The rules are
// CBgDatenModell's; panes of modes not built yet stay empty.

#include "kern/bildschirme/bearbeitungsgaenge/BgDatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroListeModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class CBgDatenGraphikView;
class CBgDxfView;
class CMainFrame;
class IBgScheibenFragen;
struct SBgScheibenRahmen;
class IRahmenUmgebung;
class QAction;
class QComboBox;
class QDialog;
class QLabel;
class QPrinter;
class QSplitter;
class QTreeView;

class CBgDatenDokumentQt : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CBgDatenDokumentQt(IRahmenUmgebung& umgebung);
    // Reads the pass with the program's evaluation environment.
    bool OnOpenDocument(const std::string& strPfad) override;
    bool OnNewDocument() override;
    CBgDatenDokument& Daten() { return m_daten; }
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

private:
    void SetzeUmgebung();

    IRahmenUmgebung& m_umgebung;
    CBgDatenDokument m_daten;
};

// The macro picture of the chosen macro: "%s\%s01.tif" from the macro-sheet directory, zoomed
// 30 to 150 %, printed to the default printer without a dialog.
class CBgMakroBlattView : public QWidget {
    Q_OBJECT
public:
    CBgMakroBlattView(std::filesystem::path verzeichnis, QWidget* parent);
    void SetzeMakro(const std::string& strMakro);
    const std::string& Makro() const { return m_strMakro; }
    // Shows the current macro's picture, or hides the picture when there is none.
    void OnUpdate();
    void Drucke();
    bool BildSichtbar() const;
    int Zoom() const { return m_nZoom; }
    std::filesystem::path BildPfad() const;

    // Where "drucken" prints; by default the system's default printer, null without one.
    static std::function<std::unique_ptr<QPrinter>()>& Druckerquelle();

private:
    std::filesystem::path m_verzeichnis;
    std::string m_strMakro;
    int m_nZoom = 30;
    QImage m_bild;
    QLabel* m_pMakro;
    QComboBox* m_pZoom;
    QLabel* m_pBild;
    QLabel* m_pFehlt;
};

class CBgDatenFrame : public CBildschirmFrame, public IBgDatenOberflaeche, public IBgScheiben {
    Q_OBJECT
public:
    CBgDatenFrame(CMainFrame& rahmen, CBgDatenDokumentQt& dokument);
    ~CBgDatenFrame() override;

    // The opener's last step: the first mode.
    void Starte();
    // Closed without a query.
    void SchliesseOhneFrage();

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    bool KannSchliessen() override;
    void BaueTexteNeu() override;

    CBgDatenModell& Modell() { return *m_pModell; }
    QWidget* Scheibe(int nSeite) const { return m_apScheibe[nSeite]; }
    // The 3D collision view of mode 6 (null in the other modes) and its step message: the tool
    // moves d contour points on.
    CBgDxfView* Stoeransicht() const;
    void ElementSchritt(int d);

    // IBgDatenOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung) override;
    void MeldungMitTitel(int nText, int nTitel, const std::string& strEinfuegung) override;
    EBgAntwort Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe, bool bNeinVorgabe) override;
    void Statuszeile(int nText, const std::string& strEinfuegung) override;
    void ZeigeFehler(const CFehlerDaten& daten) override;
    void OeffneCursorDialog() override;
    void SchliesseCursorDialog() override;
    void ZerstoereRahmen() override;
    void Zeichnung(unsigned nBefehl) override;

    // IBgScheiben
    EBgScheibe Art(int nSeite) const override { return m_aArt[nSeite]; }
    bool Uebernehmen(int nSeite) override;
    void SetzeEingabe(int nSeite, bool bEingabe) override;
    bool Ersetze(EBgScheibe links, EBgScheibe rechts) override;
    void AktualisiereAnsichten(bool bListeNeu) override;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The editor never stays open behind another screen: leaving it ends it.
    void Verlassen() override;

private:
    QString QText(int nr) const;
    QString MitEinfuegung(int nText, const std::string& e) const;
    QWidget* ErzeugeScheibe(EBgScheibe art);
    SBgScheibenRahmen ScheibenRahmen();
    void SetzeTasten();
    CBgDatenGraphikView* ErzeugeZeichnung(IRahmenUmgebung& u);
    QWidget* ErzeugeStoeransicht();
    // The macro list of the upper-left pane (either macro pane), else null.
    QTreeView* MakroListe() const;

    CBgDatenDokumentQt& m_dokument;
    std::unique_ptr<CBgDatenModell> m_pModell;
    std::unique_ptr<CMakroEinfuegenModell> m_pEinfuegen;
    std::unique_ptr<IBgScheibenFragen> m_pFragen;
    QSplitter* m_pAussen = nullptr;
    QSplitter* m_pOben = nullptr;
    QWidget* m_apScheibe[2] = {nullptr, nullptr};
    EBgScheibe m_aArt[2] = {EBgScheibe::MakroListe, EBgScheibe::MakroElement};
    std::vector<QAction*> m_apOben;
    QMenu* m_pFenster = nullptr;
    QDialog* m_pCursorDialog = nullptr;
    CBgDatenGraphikView* m_pZeichnung = nullptr; // the bottom pane
    bool m_bZerstoert = false;
};
