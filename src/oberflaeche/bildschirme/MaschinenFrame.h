#pragma once
// What the four machine screens' frames share: the document that needs the program's PLC data,
// the frame that answers its model's IMaschinenOberflaeche, builds the menu and the keys from
// the model's tables, runs the refresh timer and tells the model when it becomes active or
// inactive, and the pictures of the machine symbols, drawn anew.

#include "kern/bildschirme/MaschinenBildschirm.h"
#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"

#include <QPixmap>
#include <QTimer>

#include <span>
#include <vector>

class CPlcDaten;
class IRahmenUmgebung;
class QAction;
class QLabel;
class QMenu;

// The screens work only on the program's PLC data: without it they do not open.
class CMaschinenDoc : public CBildschirmDoc {
    Q_OBJECT
public:
    explicit CMaschinenDoc(IRahmenUmgebung& umgebung) : m_umgebung(umgebung) {}
    bool OnNewDocument() override;
    IRahmenUmgebung& Umgebung() const { return m_umgebung; }
    CPlcDaten& Plc() const { return *m_pPlc; }

private:
    IRahmenUmgebung& m_umgebung;
    CPlcDaten* m_pPlc = nullptr;
};

class CMaschinenFrame : public CBildschirmFrame, public IMaschinenOberflaeche {
    Q_OBJECT
public:
    CMaschinenFrame(CMainFrame& rahmen, CMaschinenDoc& dokument, int nVorlage, int nTitel,
                    const std::vector<SMenuePunkt>& menue);
    ~CMaschinenFrame() override;

    void BaueTexteNeu() override;

    // IMaschinenOberflaeche
    void Schliesse() override;
    void Meldung(const std::string& strText) override;
    std::string Text(int nr) const override;

    CMaschinenDoc& Dok() const { return m_dokument; }
    QTimer& Timer() { return m_timer; }
    // The one-button screen toolbar and the keys of the table.
    void ZeigeTasten(std::span<const SFunktionstaste> tasten);
    QString QText(int nr) const;

protected:
    // The timer's routine.
    virtual void Aktualisiere() = 0;
    // WM_NCACTIVATE.
    virtual void Aktiviert(bool /*bAktiv*/) {}
    void StarteTimer(int nMs);

private:
    CMaschinenDoc& m_dokument;
    int m_nTitel;
    QTimer m_timer;
    std::vector<QAction*> m_apOben;
    QMetaObject::Connection m_aktivierung;
};

// The picture of a resource number (285-304, 311, 326), drawn at the size it has in the form.
QPixmap MaschinenBild(int nBild);
// Puts the picture into a label that shows pictures.
void SetzeBild(QLabel& label, int nBild);
