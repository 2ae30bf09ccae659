#pragma once
// The series set-up screen (template 323): an empty document and view, the frame with menu 323,
// its keys and the machine occupancy in two panes (list over graphic). The model is the
// program's series set-up display while the frame lives.

#include "kern/bildschirme/produktion/BearbeitungSerienRuestenModell.h"
#include "kern/bildschirme/produktion/ZedivorevBelegungModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QWidget>

#include <memory>

class CZedivorevBelegungGraphikView;
class CZedivorevBelegungListeView;
class IRahmenUmgebung;
class QAction;
class QSplitter;
class QTimer;

class CBearbeitungSerienRuestenDokument : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CBearbeitungSerienRuestenDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

private:
    IRahmenUmgebung& m_umgebung;
};

// Draws nothing: the frame shows its own panes.
class CBearbeitungSerienRuestenView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class CBearbeitungSerienRuestenFrame : public CBildschirmFrame, public ISerienRuestenOberflaeche {
    Q_OBJECT
public:
    CBearbeitungSerienRuestenFrame(CMainFrame& rahmen, CBearbeitungSerienRuestenDokument& dokument);
    ~CBearbeitungSerienRuestenFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CBearbeitungSerienRuestenModell& Modell() { return *m_pModell; }
    QSplitter& Splitter() const { return *m_pSplitter; }
    CZedivorevBelegungListeView& BelegungListe() const { return *m_pBelegungListe; }

    // ISerienRuestenOberflaeche
    void Meldung(int nText) override;
    void ZeigeFehler(const CFehlerDaten& daten) override;
    std::string Text(int nNr) const override;
    void SetzeTasten() override;
    void StarteTimer() override;
    void StoppeTimer() override;
    void AktiviereSelbstSpaeter() override;
    void AktiviereSelbst() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    CBelegungDaten Belegung() const;

    CBearbeitungSerienRuestenDokument& m_dokument;
    std::unique_ptr<CBearbeitungSerienRuestenModell> m_pModell;
    QSplitter* m_pSplitter = nullptr;
    CZedivorevBelegungListeView* m_pBelegungListe = nullptr;
    CZedivorevBelegungGraphikView* m_pBelegungGraphik = nullptr;
    QTimer* m_pTimer = nullptr;
    std::vector<QAction*> m_apMenue;
};
