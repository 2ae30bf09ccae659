#pragma once
// The maintenance screen (template 307): the document that opens the program's maintenance
// archive, the frame over CWartungModell, form 306 with the interval list and the operating
// hours, refreshed every second, and the settings dialog 1555.

#include "kern/bildschirme/verwaltung/WartungModell.h"
#include "oberflaeche/bildschirme/MaschinenFrame.h"

#include <QDialog>

#include <array>
#include <memory>

class CColorListCtrl;
class QCheckBox;
class QLabel;
class QLineEdit;

// Opens the archive of the program's maintenance object (once; it counts from then on,
// whether or not this screen shows). Without a readable archive it asks 33420; No ends the
// program.
class CWartungDoc : public CMaschinenDoc {
    Q_OBJECT
public:
    using CMaschinenDoc::CMaschinenDoc;
    bool OnNewDocument() override;
    CWartung& Wartung() const { return *m_pWartung; }

private:
    CWartung* m_pWartung = nullptr;
};

// Form 306: list 1476, the text 1478 "Betriebsstunden" and the operating hours 1477.
class CWartungView : public QWidget {
    Q_OBJECT
public:
    CWartungView(CWartungModell& modell, CMaschinenFrame& rahmen, QWidget* parent);
    // The rows and hours as the model shows them; the selection stays where it is.
    void Zeige();
    CColorListCtrl& Liste() const { return *m_pListe; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void SetzeBreiten();

    CWartungModell& m_modell;
    CColorListCtrl* m_pListe;
    QLabel* m_pStunden;
};

// "Wartungseinstellungen" (1555): per interval the counter in hours, the limit and the active
// switch, and the operating hours; whole numbers, checked on OK.
class CWartungKonfigDialog : public QDialog {
    Q_OBJECT
public:
    using TextSuche = std::function<QString(int)>;
    CWartungKonfigDialog(const SWartungEinstellungen& e, TextSuche texte, QWidget* parent);
    void accept() override;
    const SWartungEinstellungen& Werte() const { return m_e; }

private:
    SWartungEinstellungen m_e;
    TextSuche m_texte;
    std::vector<QWidget*> m_apFelder; // in the order of CWartungModell::EinstellungsFelder()
};

class CWartungFrame : public CMaschinenFrame, public IWartungOberflaeche {
    Q_OBJECT
public:
    CWartungFrame(CMainFrame& rahmen, CWartungDoc& dokument);
    ~CWartungFrame() override;

    void OnSetFocus() override;
    bool OnBefehl(unsigned nBefehl) override;
    bool BehandeltBefehl(unsigned nBefehl) const override;

    // IWartungOberflaeche
    bool Passwort() override;
    bool Einstellungen(SWartungEinstellungen& e) override;

    CWartungModell& Modell() { return *m_pModell; }
    CWartungView& View() { return *m_pView; }

protected:
    // Every second: the counts of the program's tick.
    void Aktualisiere() override;

private:
    std::unique_ptr<CWartungModell> m_pModell;
    CWartungView* m_pView;
};
