#pragma once
// The file management screen (template 327): the document, which shows the pass deletion's
// messages, the frame that carries out the model's commands with the dialog library's copy
// dialog, and the list of files.

#include "kern/bildschirme/verwaltung/DateiVerwaltungModell.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/steuerelemente/ListViewEx.h"

#include <memory>

class IRahmenUmgebung;
class QAction;
class QStandardItemModel;

class CDateiVerwaltungDokument : public CBildschirmDoc, public IBgLoeschAnzeige {
    Q_OBJECT
public:
    explicit CDateiVerwaltungDokument(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }

    // IBgLoeschAnzeige: no editor of a pass is open on this screen; the message as a box.
    void SchliesseEditoren(const std::filesystem::path& /*pfad*/) override {}
    void Meldung(int nText, const std::string& strEinfuegung) override;

private:
    IRahmenUmgebung& m_umgebung;
};

class CDateiVerwaltungFrame;

class CDateiVerwaltungListView : public CListViewEx {
    Q_OBJECT
public:
    CDateiVerwaltungListView(CDateiVerwaltungFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent);
    // Shows the model's rows.
    void OnUpdate(const std::vector<CDateiZeile>& zeilen);
    // The selected rows in list order.
    std::vector<int> Auswahl() const;
    void MarkiereAlle(bool bMarkiert);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void SetzeBreiten();

    CDateiVerwaltungFrame& m_frame;
    IRahmenUmgebung& m_umgebung;
    QStandardItemModel* m_pDaten;
};

class CDateiVerwaltungFrame : public CBildschirmFrame, public IDateiVerwaltungOberflaeche {
    Q_OBJECT
public:
    CDateiVerwaltungFrame(CMainFrame& rahmen, CDateiVerwaltungDokument& dokument);
    ~CDateiVerwaltungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;
    void BaueTexteNeu() override;

    CDateiVerwaltungListView& Liste() const { return *m_pListe; }
    CDateiVerwaltungModell& Modell() { return *m_pModell; }

    // IDateiVerwaltungOberflaeche
    bool Frage(const std::string& strText) override;
    void Meldung(const std::string& strText) override;
    std::string Text(int nr) const override;
    void AktualisiereListe() override;
    void NimmFokus() override;
    void MarkiereAlle(bool bMarkiert) override;
    void KopierDialog(const std::string& strQuelle, const std::string& strZiel, const std::string& strFilter,
                      int nModus) override;
    IStartAnzeige* Fortschrittsfenster() override;
    void MeldeDateienGeaendert(const char* strRahmenKlasse, long nHinweis) override;

private:
    class CFortschrittsFenster;

    CDateiVerwaltungDokument& m_dokument;
    std::unique_ptr<CDateiVerwaltungModell> m_pModell;
    std::unique_ptr<CFortschrittsFenster> m_pFortschritt;
    CDateiVerwaltungListView* m_pListe = nullptr;
    std::vector<QAction*> m_apMenue;
};
