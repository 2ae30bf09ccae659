#pragma once
// The job screen "Job-Dateien" (template 184): the document, which the file management and the
// job creation tell when job files changed, the frame with menu 184 and function keys, and the
// list of job files. The rules are CJobModell's.

#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"
#include "kern/bildschirme/jobs/JobModell.h"
#include "oberflaeche/bildschirme/jobs/JobEtiketten.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <memory>

class CJobwandlungStatusDialog;
class IRahmenUmgebung;
class QAction;
class QStandardItemModel;

class CJobDokument : public CBildschirmDoc, public IDateiAenderungsAnzeige {
    Q_OBJECT
public:
    explicit CJobDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

    // IDateiAenderungsAnzeige: the job files changed, the list is read again.
    void DateienGeaendert(long nHinweis) override { emit Aktualisieren(nHinweis); }

signals:
    void Aktualisieren(long nHinweis);

private:
    IRahmenUmgebung& m_umgebung;
};

class CJobFrame;

class CJobView : public CListViewEx {
    Q_OBJECT
public:
    CJobView(CJobFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent);
    // Shows the model's rows; the selection stays on the same names.
    void OnUpdate(const std::vector<SJobZeile>& zeilen);
    // The selected rows in list order, and the row both selected and focused (-1 none).
    std::vector<int> Auswahl() const;
    int Fokus() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void SetzeBreiten();

    CJobFrame& m_frame;
    QStandardItemModel* m_pDaten;
};

class CJobFrame : public CBildschirmFrame, public IJobOberflaeche {
    Q_OBJECT
public:
    CJobFrame(CMainFrame& rahmen, CJobDokument& dokument);
    ~CJobFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CJobView& Liste() const { return *m_pListe; }
    CJobModell& Modell() { return *m_pModell; }
    // The labels' printer (F8, menu 33058); its print options are the seam a test sets.
    CJobEtiketten& Etiketten() { return m_etiketten; }

    // IJobOberflaeche
    void Meldung(int nText, const std::vector<std::string>& aEinfuegungen) override;
    bool Frage(int nText, const std::string& strEinfuegung) override;
    bool OkAbbrechen(int nText, const std::string& strEinfuegung) override;
    bool JobNameDialog(std::string& strName, std::string& strInfo) override;
    void KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter) override;
    void Statuszeile(int nText) override;
    IJobWandlungAnzeige* WandlungBeginnt(const std::string& strJob) override;
    void WandlungEndet() override;
    bool IstJobAngezeigt(const std::string& strPfad) const override;
    bool ZeigeJob(const std::string& strPfad) override;
    void AktualisiereListe() override;

private:
    QString QText(int nr) const;
    void AktualisiereTasten();

    CJobDokument& m_dokument;
    CJobEtiketten m_etiketten;
    std::unique_ptr<CJobModell> m_pModell;
    std::unique_ptr<CJobwandlungStatusDialog> m_pStatus;
    CJobView* m_pListe = nullptr;
    std::vector<QAction*> m_apOben;
};
