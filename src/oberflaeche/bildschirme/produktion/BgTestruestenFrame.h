#pragma once
// The trial set-up screen (template 242): an empty document, the frame with menu 242 and its
// keys, the list of every pass with its mark, and the progress dialog 216 whose 50 ms timer
// runs the model's steps. The frame carries out what the model asks.

#include "kern/bildschirme/produktion/BgTestruestenModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <QDialog>

#include <memory>

class IRahmenUmgebung;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTimer;

class CBgTestruestenDokument : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CBgTestruestenDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

private:
    IRahmenUmgebung& m_umgebung;
};

class CBgTestruestenListView : public CListViewEx {
    Q_OBJECT
public:
    CBgTestruestenListView(CBgTestruestenModell& modell, IRahmenUmgebung& umgebung, QWidget* parent);
    // Shows the model's rows, keeping the selected pass.
    void OnUpdate();
    int AusgewaehlteZeile() const;
    void WaehleZeile(int nZeile);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetzeBreiten();

    CBgTestruestenModell& m_modell;
    IRahmenUmgebung& m_umgebung;
    QStandardItemModel* m_pDaten;
};

// Dialog 216 "BG-Testrüsten": the run goes on under its loop, one pass per 50 ms tick.
class CBgTestruestenDialog : public QDialog {
    Q_OBJECT
public:
    CBgTestruestenDialog(CBgTestruestenModell& modell, IRahmenUmgebung& umgebung, QWidget* parent);
    // False when the model refused the start (nothing marked): the dialog is not shown.
    bool Gestartet() const { return m_bGestartet; }
    void reject() override;

private:
    void Schritt();
    void Zeige();

    CBgTestruestenModell& m_modell;
    IRahmenUmgebung& m_umgebung;
    QProgressBar* m_pFortschritt;
    QLabel* m_pAktuell;
    QLabel* m_pRuestbar;
    QLabel* m_pNichtRuestbar;
    QPushButton* m_pKnopf;
    QTimer* m_pTimer;
    bool m_bGestartet = false;
};

class CBgTestruestenFrame : public CBildschirmFrame, public ITestruestenOberflaeche {
    Q_OBJECT
public:
    CBgTestruestenFrame(CMainFrame& rahmen, CBgTestruestenDokument& dokument);
    ~CBgTestruestenFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CBgTestruestenModell& Modell() { return *m_pModell; }
    CBgTestruestenListView& Liste() const { return *m_pListe; }
    // The open progress dialog, or null.
    CBgTestruestenDialog* OffenerDialog() const { return m_pDialog; }

    // ITestruestenOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung) override;
    bool BgEditiert(const std::filesystem::path& pfad) const override;
    void Testdialog() override;
    void Aktualisiere() override;

private:
    QString QText(int nr) const;

    CBgTestruestenDokument& m_dokument;
    std::unique_ptr<CBgTestruestenModell> m_pModell;
    CBgTestruestenListView* m_pListe = nullptr;
    CBgTestruestenDialog* m_pDialog = nullptr;
    std::vector<QAction*> m_apMenue;
};
