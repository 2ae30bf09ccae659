#pragma once
// The job display screen (template 190): the document that loads one job file, the frame with
// its three panes (the selected line's macro calls and the profile sketch above, the job lines
// below, 200 pixels high) in one fixed-pitch font, closing itself when another screen comes to
// the front. The rules are CJobAnzeigeModell's.

#include "kern/bildschirme/jobs/JobAnzeigeModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <QFont>
#include <QWidget>

#include <memory>

class IRahmenUmgebung;
class QAction;
class QMdiSubWindow;
class QStandardItemModel;

class CJobAnzeigeDokument : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CJobAnzeigeDokument(IRahmenUmgebung& umgebung);
    // Loads the job; false when it cannot be loaded (the error was shown), so no screen opens.
    bool OnOpenDocument(const std::string& strPfad) override;
    CJobAnzeigeModell& Modell() { return *m_pModell; }
    // Both list panes' font: fixed pitch, 17 pixels high, so the 69-column job lines line up.
    const QFont& Schrift() const { return m_Schrift; }
    // The current line changed: every view but the sender shows it.
    void AktualisiereAlleViews(QObject* pSender);

signals:
    void Aktualisiert(QObject* pSender);

private:
    IRahmenUmgebung& m_umgebung;
    std::unique_ptr<CJobAnzeigeModell> m_pModell;
    QFont m_Schrift;
};

// One-column list of texts in the document's font; the job lines' pane also chooses the line.
class CJobAnzeigeListe : public CListViewEx {
    Q_OBJECT
public:
    CJobAnzeigeListe(CJobAnzeigeDokument& dokument, const QString& strName, const QString& strKopf, bool bJobZeilen,
                     QWidget* parent);
    void OnUpdate(QObject* pSender);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void Zeige(const std::vector<std::string>& zeilen);

    CJobAnzeigeDokument& m_dokument;
    QStandardItemModel* m_pDaten;
    bool m_bJobZeilen;
    bool m_bGefuellt = false;
};

// The profile sketch of the selected line.
class CJobAnzeigeView : public QWidget {
    Q_OBJECT
public:
    CJobAnzeigeView(CJobAnzeigeDokument& dokument, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    CJobAnzeigeDokument& m_dokument;
};

class CJobAnzeigeFrame : public CBildschirmFrame {
    Q_OBJECT
public:
    CJobAnzeigeFrame(CMainFrame& rahmen, CJobAnzeigeDokument& dokument);
    ~CJobAnzeigeFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CJobAnzeigeListe& JobZeilen() const { return *m_pJobZeilen; }
    CJobAnzeigeListe& MakroZeilen() const { return *m_pMakroZeilen; }
    CJobAnzeigeView& Skizze() const { return *m_pSkizze; }


private:
    QString QText(int nr) const;

    CJobAnzeigeDokument& m_dokument;
    CJobAnzeigeListe* m_pJobZeilen = nullptr;
    CJobAnzeigeListe* m_pMakroZeilen = nullptr;
    CJobAnzeigeView* m_pSkizze = nullptr;
    std::vector<QAction*> m_apOben;
};
