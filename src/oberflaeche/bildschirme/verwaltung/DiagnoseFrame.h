#pragma once
// The diagnosis screens: the list of active alarms (template 319), which starts and ticks the
// program's alarm engine and writes the alarm line; a daily protocol (131) and an alarm's help
// text (130), both transient. Keys, menus, rows and the popup's pages come from CDiagnoseModell.

#include "kern/bildschirme/verwaltung/DiagnoseModell.h"
#include "kern/service/AlarmTabelle.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <string>
#include <vector>

class IRahmenUmgebung;
class QMenu;
class QStandardItemModel;

// A list of the five diagnosis columns.
class CDiagnoseListe : public CListViewEx {
    Q_OBJECT
public:
    CDiagnoseListe(IRahmenUmgebung& umgebung, bool bStatusBilder, QWidget* parent);
    void Fuelle(const std::vector<CDiagnoseModell::SZeile>& aZeilen);
    // Column 1 of the selected row, empty without one.
    std::string AusgewaehlteNummer() const;
    int AusgewaehlteZeile() const;
    void WaehleZeile(int nZeile);
    int Zeilen() const;

signals:
    void Doppelklick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetzeBreiten();
    QStandardItemModel* m_pDaten;
};

class CDiagnoseMainDoc : public CBildschirmDoc {
    Q_OBJECT
};

class CDiagnoseMainView : public CDiagnoseListe {
    Q_OBJECT
public:
    CDiagnoseMainView(IRahmenUmgebung& umgebung, QWidget* parent) : CDiagnoseListe(umgebung, false, parent)
    {
        setObjectName(QStringLiteral("CDiagnoseMainView"));
    }
    // Rebuilt from the active alarms; the selection stays at its index.
    void OnUpdate(const std::vector<CFehlertextEintrag>& aAlarme);

signals:
    void Loeschen();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class CDiagnoseMainFrame : public CBildschirmFrame,
                           public IDiagnoseListenOberflaeche,
                           public IAlarmListenAnzeige,
                           public IAlarmZeilenAnzeige {
    Q_OBJECT
public:
    CDiagnoseMainFrame(CMainFrame& rahmen, CBildschirmDoc& dokument);
    ~CDiagnoseMainFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;
    void OnMenueAktualisieren(QMenu& popup, int nIndex) override;

    CDiagnoseMainView& Liste() const { return *m_pListe; }
    CAlarmTabelle* Alarme() const { return m_pAlarme; }
    QMenu* ProtokollPopup() const { return m_pPopup; }

    // IAlarmListenAnzeige, IAlarmZeilenAnzeige
    void AktualisiereAlarme() override;
    void SetzeAlarm(const std::string& strText, int nKlasse) override;

    void OnLoeschen();
    void OnEinzeln();

    // IDiagnoseListenOberflaeche
    void Einzeln() override { OnEinzeln(); }
    void Ueberlappend() override;
    void Loeschen() override { OnLoeschen(); }
    void Protokolldateien() override { ZeigePopup(); }
    void OeffneProtokoll(unsigned nBefehl) override;
    void Blaettern(bool bVor) override;

private:
    QString QText(int nr) const;
    void ZeigePopup();
    void FuellePopup(const std::vector<CDiagnoseModell::SPopupPunkt>& aPunkte);

    CDiagnoseModell m_modell;
    CAlarmTabelle* m_pAlarme = nullptr;
    CDiagnoseMainView* m_pListe = nullptr;
    std::vector<QAction*> m_apOben;
    QMenu* m_pPopup = nullptr;
    bool m_bBlaettern = false; // a page shown again: not filled anew
};

// ---------------------------------------------------------------------------- protocol

class CDiagnoseProtokollDoc : public CBildschirmDoc {
    Q_OBJECT
public:
    bool OnOpenDocument(const std::string& strPfad) override;
    const std::vector<CDiagnoseModell::SZeile>& Zeilen() const { return m_aZeilen; }

private:
    std::vector<CDiagnoseModell::SZeile> m_aZeilen;
};

class CDiagnoseProtokollView : public CDiagnoseListe {
    Q_OBJECT
public:
    CDiagnoseProtokollView(IRahmenUmgebung& umgebung, QWidget* parent);
    // Bitmap 134: a red disc for coming, a black cross for going, an empty image.
    static QList<QPixmap> StatusBilder();
};

// Transient screens: closed as soon as another screen comes to the front.
class CDiagnoseNebenFrame : public CBildschirmFrame, public IDiagnoseOberflaeche {
    Q_OBJECT
public:
    CDiagnoseNebenFrame(CMainFrame& rahmen, CBildschirmDoc& dokument, CDiagnoseModell::EBildschirm art);
    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    // IDiagnoseOberflaeche
    void Einzeln() override { OnEinzeln(); }
    void Ueberlappend() override;

protected:
    // Before the deactivated window closes; false keeps it open.
    virtual bool VorDemSchliessen() { return true; }
    virtual void OnEinzeln() {}
    QString QText(int nr) const;
    // Another screen came to the front: this one closes (an edited text saved first).
    void Verlassen() override
    {
        if (VorDemSchliessen())
            deleteLater();
    }

private:
    CDiagnoseModell::EBildschirm m_art;
    std::vector<QAction*> m_apOben;
};

class CDiagnoseProtokollFrame : public CDiagnoseNebenFrame {
    Q_OBJECT
public:
    CDiagnoseProtokollFrame(CMainFrame& rahmen, CDiagnoseProtokollDoc& dokument);
    CDiagnoseProtokollView& Liste() const { return *m_pListe; }

protected:
    void OnEinzeln() override;

private:
    CDiagnoseProtokollView* m_pListe;
};

// ---------------------------------------------------------------------------- help text

class CDiagnoseFehlerDoc : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CDiagnoseFehlerDoc(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    // Every byte of the file.
    bool OnOpenDocument(const std::string& strPfad) override;
    // The bytes as they stand, through an atomic write; a failure is reported.
    bool Speichere();
    std::string m_strText;

private:
    IRahmenUmgebung& m_umgebung;
};

class CDiagnoseFehlerView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CDiagnoseFehlerView(QWidget* parent);
    void OnUpdate(const std::string& strBytes);
    // The edited text as file bytes (code page 1252, CR LF).
    std::string Bytes() const;
};

class CDiagnoseFehlerFrame : public CDiagnoseNebenFrame {
    Q_OBJECT
public:
    CDiagnoseFehlerFrame(CMainFrame& rahmen, CDiagnoseFehlerDoc& dokument);
    CDiagnoseFehlerView& Text() const { return *m_pText; }
    bool KannSchliessen() override { return VorDemSchliessen(); }

protected:
    // An edited text is saved; a failed save keeps the window open.
    bool VorDemSchliessen() override;
    void closeEvent(QCloseEvent* e) override;

private:
    CDiagnoseFehlerDoc& m_dokument;
    CDiagnoseFehlerView* m_pText;
};
