#pragma once
// The profile management screen (template 200): the document, which the file management tells
// of rebuilt profiles; the frame that carries out CProfilVerwaltungModell's commands with the
// dialog library's name and copy dialogs and the program's save dialog; form 1540 with the
// profile list, the fields and combo boxes; and the sketch (1673) over CProfilSkizzeModell.

#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"
#include "kern/bildschirme/verwaltung/ProfilSkizzeModell.h"
#include "kern/bildschirme/verwaltung/ProfilVerwaltungModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QImage>
#include <QScrollArea>
#include <QWidget>

#include <map>
#include <memory>

class IRahmenUmgebung;
class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class CProfilVerwaltungFrame;

class CProfilVerwaltungDoc : public CBildschirmDoc, public IDateiAenderungsAnzeige {
    Q_OBJECT
public:
    explicit CProfilVerwaltungDoc(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }
    void SetzeRahmen(CProfilVerwaltungFrame* p) { m_pRahmen = p; }
    // The file management rebuilt the profiles (PROFIL_HINWEIS_LISTE_NEU): the list anew.
    void DateienGeaendert(long nHinweis) override;

private:
    IRahmenUmgebung& m_umgebung;
    CProfilVerwaltungFrame* m_pRahmen = nullptr;
};

// The picture of the profile section: white, the stop bars in the fitted state, the drawing or
// the envelopes through the core's drawing; cross-hair and zoom band drawn over it.
class CProfilSkizzeStatic : public QWidget {
    Q_OBJECT
public:
    CProfilSkizzeStatic(CProfilVerwaltungFrame& frame, CProfilSkizzeModell& modell, QWidget* parent);
    // The view's update hint (0..4).
    void ZeigeProfil(const std::string& strName, const CProfilDaten& profil, int nHinweis);
    // The picture as it is painted, for tests.
    QImage Bild();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Status();

    CProfilVerwaltungFrame& m_frame;
    CProfilSkizzeModell& m_modell;
    bool m_bFadenkreuz = false;
    QPoint m_ptFadenkreuz;
    bool m_bZoomRahmen = false;
    QPoint m_ptZoomAnfang;
    QPoint m_ptZoomEnde;
};

// Form 1540 in a scrolling area: the list, the fields and combo boxes, the sketch.
class CProfilVerwaltungView : public QScrollArea {
    Q_OBJECT
public:
    CProfilVerwaltungView(CProfilVerwaltungFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent);

    // Model to controls: list, fields and enables.
    void ZeigeListe(const CProfilVerwaltungModell& m);
    void ZeigeFelder(const CProfilVerwaltungModell& m);
    // Controls to fields with the exchange's number check; false after its message.
    bool HoleFelder(SProfilFelder& f);
    void FokusAuf(int nId);
    void FuelleAnlagen(const std::vector<std::string>& anlagen);
    QComboBox& Liste() const { return *m_pListe; }
    CProfilSkizzeStatic& Skizze() const { return *m_pSkizze; }

protected:
    bool eventFilter(QObject* ziel, QEvent* e) override;

private:
    QLineEdit* Edit(int nId) const;
    QComboBox* Combo(int nId) const;

    CProfilVerwaltungFrame& m_frame;
    IRahmenUmgebung& m_umgebung;
    QWidget* m_pForm;
    QComboBox* m_pListe;
    CProfilSkizzeStatic* m_pSkizze;
    std::map<int, QLineEdit*> m_edits;
    std::map<int, QComboBox*> m_combos;
    bool m_bZeigt = false;
};

class CProfilVerwaltungFrame : public CBildschirmFrame, public IProfilVerwaltungOberflaeche {
    Q_OBJECT
public:
    CProfilVerwaltungFrame(CMainFrame& rahmen, CProfilVerwaltungDoc& dokument);
    ~CProfilVerwaltungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CProfilVerwaltungModell& Modell() { return *m_pModell; }
    CProfilSkizzeModell& SkizzenModell() { return m_skizze; }
    CProfilVerwaltungView& View() const { return *m_pView; }
    void DateienGeaendert(long nHinweis);

    // IProfilVerwaltungOberflaeche
    std::string Text(int nr) const override;
    void Meldung(const std::string& strText) override;
    EProfilAntwort Frage(const std::string& strText, bool bAbbrechen, bool bNeinVorgabe) override;
    bool OkAbbrechen(const std::string& strText) override;
    bool NameDialog(std::string& strName) override;
    void KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter,
                      std::function<int(std::string, std::string)> routine) override;
    bool SpeichernDialog(const std::string& strName, const std::string& strVerzeichnis, const std::string& strFilter,
                         int nFilterIndex, std::string& strPfad, std::string& strEndung) override;
    bool HoleFelder(SProfilFelder& f) override;
    void FeldFehler(int nId, const std::string& strText) override;
    void ZeigeFelder() override;
    void ZeigeListe() override;
    void AktualisiereSkizze(int nHinweis) override;
    void ZeigeTasten() override;
    void FokusAufListe() override;
    std::vector<std::string> ProfileImEditor() const override;

private:
    CProfilVerwaltungDoc& m_dokument;
    CProfilSkizzeModell m_skizze;
    std::unique_ptr<CProfilVerwaltungModell> m_pModell;
    CProfilVerwaltungView* m_pView = nullptr;
    std::vector<QAction*> m_apOben;
    QMenu* m_pFenster = nullptr;
};
