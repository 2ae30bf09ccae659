#pragma once
// The job creation screen "Job-Wandlung" (template 220): the document, which the head list
// refreshes, the frame with menu 220 and function keys, and the list of passes with their
// marks. Also the job-name dialog (template 221), which the job screen's rename uses too, and
// the conversion's status dialog (template 215). The rules are CJobWandlungModell's.

#include "kern/bildschirme/jobs/JobWandlungModell.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/jobs/JobDatei.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QDialog>
#include <QTreeView>

#include <memory>

class CMainFrame;
class IRahmenUmgebung;

// Text nText of the string table with %1, %2, ... replaced by the insertions (the job screens'
// messages and questions).
QString MitEinfuegungen(IRahmenUmgebung& u, int nText, const std::vector<std::string>& a);
class QAction;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStandardItemModel;

// "Job-Wandlung" (template 221): the job's name (1304, followed by ".qex") and its first line
// (1366); OK only with what the job-name rule accepts, else a message and the dialog stays.
class CJobNameDialog : public QDialog {
    Q_OBJECT
public:
    CJobNameDialog(IRahmenUmgebung& umgebung, std::string strName, std::string strInfo, QWidget* parent);
    const std::string& Name() const { return m_strName; }
    const std::string& Info() const { return m_strInfo; }
    void accept() override;

private:
    IRahmenUmgebung& m_umgebung;
    QLineEdit* m_pName;
    QLineEdit* m_pInfo;
    std::string m_strName;
    std::string m_strInfo;
};

// Shows the job-name dialog; false on Cancel, else name and first line as entered.
bool ZeigeJobNameDialog(IRahmenUmgebung& umgebung, std::string& strName, std::string& strInfo, QWidget* parent);

// The conversion's status (template 215), modeless and without a parent: the job's name
// (1269), the step (1261) and the progress (1268).
class CJobwandlungStatusDialog : public QDialog, public IJobWandlungAnzeige {
    Q_OBJECT
public:
    CJobwandlungStatusDialog(IRahmenUmgebung& umgebung, const std::string& strJob);
    void SetzeText(int nTextNr) override;
    void SetzeBereich(int nVon, int nBis) override;
    void SetzePosition(int nPosition) override;

private:
    void Zeichne();

    IRahmenUmgebung& m_umgebung;
    QLabel* m_pSchritt;
    QProgressBar* m_pFortschritt;
};

class CJobWandlungDokument : public CBildschirmDoc, public IBgListenFenster {
    Q_OBJECT
public:
    explicit CJobWandlungDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    ~CJobWandlungDokument() override;
    bool OnNewDocument() override;
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

    // IBgListenFenster: the whole list anew, whatever the hint.
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override;

signals:
    void Aktualisieren();

private:
    IRahmenUmgebung& m_umgebung;
    bool m_bAngemeldet = false;
};

class CJobWandlungFrame;

class CJobWandlungView : public QTreeView {
    Q_OBJECT
public:
    CJobWandlungView(CJobWandlungFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent);
    // Shows the model's rows with their marks.
    void OnUpdate();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetzeBreiten();

    CJobWandlungFrame& m_frame;
    QStandardItemModel* m_pDaten;
};

class CJobWandlungFrame : public CBildschirmFrame, public IJobWandlungOberflaeche {
    Q_OBJECT
public:
    CJobWandlungFrame(CMainFrame& rahmen, CJobWandlungDokument& dokument);
    ~CJobWandlungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CJobWandlungView& Liste() const { return *m_pListe; }
    CJobWandlungModell& Modell() { return *m_pModell; }

    // IJobWandlungOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung) override;
    bool OkAbbrechen(int nText, const std::string& strEinfuegung) override;
    bool WirdEditiert(const std::filesystem::path& pfad) const override;
    bool JobNameDialog(std::string& strName, std::string& strInfo) override;
    void JobListeGeaendert() override;
    void AktualisiereListe() override;

private:
    QString QText(int nr) const;

    CJobWandlungDokument& m_dokument;
    std::unique_ptr<CJobWandlungModell> m_pModell;
    CJobWandlungView* m_pListe = nullptr;
    std::vector<QAction*> m_apOben;
};
