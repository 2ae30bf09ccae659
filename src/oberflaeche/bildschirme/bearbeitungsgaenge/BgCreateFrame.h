#pragma once
// The machining-pass overview "BG-Programmierung" (template 199): its document, which the head
// list refreshes and which closes editors before a pass is deleted, the frame with menu 199
// and function keys, and the list of passes. The rules are CBgCreateModell's.

#include "kern/bildschirme/bearbeitungsgaenge/BgCreateModell.h"
#include "kern/datenmodell/BgKopfListe.h"
#include "kern/spannboecke/BgRuestPruefung.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QDialog>
#include <QTreeView>

#include <memory>

class CMainFrame;
class IRahmenUmgebung;
class QAction;
class QLineEdit;
class QStandardItemModel;

// A message box with the system's answers; No is the default when bNeinVorgabe.
EBgAntwort BgFrage(QWidget* eltern, const QString& text, EBgKnoepfe knoepfe, bool bNeinVorgabe,
                   const QString& titel = QStringLiteral("Kerv"));

class CBgCreateDokument : public CBildschirmDoc, public IBgListenFenster, public IBgLoeschAnzeige {
    Q_OBJECT
public:
    explicit CBgCreateDokument(IRahmenUmgebung& umgebung);
    ~CBgCreateDokument() override;
    bool OnNewDocument() override;
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }
    // The frame whose editors SchliesseEditoren closes.
    void SetzeHauptrahmen(CMainFrame* p) { m_pHauptrahmen = p; }

    // IBgListenFenster
    void AktualisiereFenster(EBgListenFenster fenster, long nHinweis, const std::string* pBgName) override;
    // IBgLoeschAnzeige
    void SchliesseEditoren(const std::filesystem::path& pfad) override;
    void Meldung(int nText, const std::string& strEinfuegung) override;

signals:
    // The view's update: hint 0 the whole list, else the row of that name.
    void Aktualisieren(long nHinweis, QString name);

private:
    IRahmenUmgebung& m_umgebung;
    CMainFrame* m_pHauptrahmen = nullptr;
    bool m_bAngemeldet = false;
};

class QStandardItem;
class QStandardItemModel;

// A list of passes with the pass overview's columns, as the overview and the job creation show
// it: set up over its rows (header texts, grid lines, whole rows chosen), one row's items (the
// length right-aligned, blue or black), and the columns' widths for the view's width with the
// state image in front of the name.
void RichteBgListeEin(QTreeView& liste, QStandardItemModel& daten, IRahmenUmgebung& umgebung,
                      QAbstractItemView::SelectionMode auswahl);
QList<QStandardItem*> BgListenZeile(const std::array<std::string, 8>& aSpalten, bool bBlau);
void SetzeBgSpaltenBreiten(QTreeView& liste, const QStandardItemModel& daten);

class CBgCreateListView : public QTreeView {
    Q_OBJECT
public:
    CBgCreateListView(IRahmenUmgebung& umgebung, QWidget* parent);
    // Refills or refreshes from the head list (nothing without one).
    void OnUpdate(const CBgKopfListe* pListe, long nHinweis, const std::string* pName);
    // The selected rows' names in list order.
    std::vector<std::string> Auswahl() const;
    const std::vector<SBgZeile>& Zeilen() const { return m_aZeilen; }
    CBgSortierung& Sortierung() { return m_sortierung; }

signals:
    void Loeschen();
    void Oeffnen();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void Zeige();
    void SetzeBreiten();

    IRahmenUmgebung& m_umgebung;
    QStandardItemModel* m_pDaten;
    std::vector<SBgZeile> m_aZeilen;
    CBgSortierung m_sortierung;
    const CBgKopfListe* m_pListe = nullptr;
};

class CBgCreateFrame : public CBildschirmFrame, public IBgCreateOberflaeche {
    Q_OBJECT
public:
    CBgCreateFrame(CMainFrame& rahmen, CBgCreateDokument& dokument);
    ~CBgCreateFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CBgCreateListView& Liste() const { return *m_pListe; }
    CBgCreateModell& Modell() { return *m_pModell; }

    // IBgCreateOberflaeche
    void Meldung(int nText, const std::string& strEinfuegung) override;
    EBgAntwort Frage(int nText, const std::string& strEinfuegung, EBgKnoepfe knoepfe, bool bNeinVorgabe) override;
    bool NameDialog(std::string& strName) override;
    unsigned DateiDialog() override;
    void DateienKopieren(const std::string& quelle, const std::string& ziel, const std::string& strFilter,
                         const std::function<int(const std::string&, const std::string&)>& kopiere) override;
    bool OeffneEditor(const std::filesystem::path& pfad, bool bEditierbar, const CBgKopfdaten* pNeu) override;
    bool AktiviereOderOeffne(const char* strRahmen, const char* strDokument, bool bNeu) override;
    void Aktualisiere() override;

private:
    QString QText(int nr) const;
    CBgKopfListe* Kopfliste() const;
    void AktualisiereTasten();
    // ID_FILE_OPEN: the open dialog in the order directory; a pass chosen opens in the editor.
    void DateiOeffnen();

    CBgCreateDokument& m_dokument;
    std::unique_ptr<CBgCreateModell> m_pModell;
    CBgCreateListView* m_pListe = nullptr;
    std::vector<QAction*> m_apOben;
    QMenu* m_pFenster = nullptr;
    QMenu* m_pDatei = nullptr;
};
