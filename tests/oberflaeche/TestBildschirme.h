#pragma once
// Screens for the frame's tests: a plain screen that records its commands, one whose
// document cannot be loaded, an editor with one document per path, and one that vetoes the
// program's close.

#include "oberflaeche/rahmen/BildschirmDoc.h"
#include "oberflaeche/rahmen/BildschirmFrame.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"

#include <QLabel>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>
#include <vector>

class CTestDoc : public CBildschirmDoc {
    Q_OBJECT
public:
    bool OnNewDocument() override { return m_bLadbar; }
    bool OnOpenDocument(const std::string& pfad) override
    {
        return m_bLadbar && CBildschirmDoc::OnOpenDocument(pfad);
    }
    bool SaveModified() override { return !m_bVeto; }
    bool m_bLadbar = true;
    bool m_bVeto = false;
};

class CTestFrame : public CBildschirmFrame {
    Q_OBJECT
public:
    CTestFrame(CMainFrame& r, CBildschirmDoc& d) : CBildschirmFrame(r, d)
    {
        setWidget(new QLabel(QStringLiteral("Test"), this));
    }
    void OnSetFocus() override
    {
        ++m_nFokus;
        auto& f = Hauptrahmen().Funktionstasten();
        f.LoescheTasten();
        f.SetzeTaste(4, 32828, 33209);  // F5, handled
        f.SetzeTaste(5, 32840, 33210);  // F6, not handled: disabled
        f.SetzeTaste(6, 0, 33211);      // F7, caption without command
        f.SetzeTaste(10, 32888, 33092); // F11 "  Menü\n zurück"
        f.SetzeTaste(9, 32846, 33090);  // F10 "Diagnose"
    }
    bool OnBefehl(unsigned n) override
    {
        m_aBefehle.push_back(n);
        return true;
    }
    bool BehandeltBefehl(unsigned n) const override { return n != 32840; }
    std::vector<unsigned> m_aBefehle;
    int m_nFokus = 0;
};

class CTestEditorFrame : public CTestFrame {
    Q_OBJECT
public:
    using CTestFrame::CTestFrame;
};

// A list screen whose view is a pane that takes no focus itself: a report list of three rows and
// a table of cells.
class CTestListenFrame : public CBildschirmFrame {
    Q_OBJECT
public:
    CTestListenFrame(CMainFrame& r, CBildschirmDoc& d) : CBildschirmFrame(r, d)
    {
        auto* pane = new QWidget(this);
        auto* l = new QVBoxLayout(pane);
        m_pListe = new QTreeView(pane);
        auto* daten = new QStandardItemModel(3, 2, m_pListe);
        m_pListe->setModel(daten);
        m_pListe->setRootIsDecorated(false);
        m_pListe->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_pTabelle = new QTableWidget(3, 2, pane);
        l->addWidget(m_pListe);
        l->addWidget(m_pTabelle);
        setWidget(pane);
    }
    QTreeView* m_pListe;
    QTableWidget* m_pTabelle;
};

// Registers the test screens; the flags decide how their next documents behave.
struct STestVorlagen {
    bool bLadbar = true;
    bool bVeto = false;
    void Registriere(CBildschirmVerwaltung& v)
    {
        auto dok = [this] {
            auto d = std::make_unique<CTestDoc>();
            d->m_bLadbar = bLadbar;
            d->m_bVeto = bVeto;
            return std::unique_ptr<CBildschirmDoc>(std::move(d));
        };
        v.Registriere(1, "CTestDoc", "CTestFrame", "QLabel", dok,
                      [](CMainFrame& r, CBildschirmDoc& d) { return new CTestFrame(r, d); });
        v.Registriere(137, "CTestEditorDoc", "CTestEditorFrame", "QLabel", dok,
                      [](CMainFrame& r, CBildschirmDoc& d) { return new CTestEditorFrame(r, d); });
        v.Registriere(2, "CTestListenDoc", "CTestListenFrame", "QTreeView", dok,
                      [](CMainFrame& r, CBildschirmDoc& d) { return new CTestListenFrame(r, d); });
    }
};
