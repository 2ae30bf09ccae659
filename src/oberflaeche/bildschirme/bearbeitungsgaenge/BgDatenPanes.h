#pragma once
// The input panes of the pass editor as thin form views over their models: the macro element
// (modes 1, 3, 4, right), the value table with its index dialog (mode 4, left), the head data
// and the profile with its sketch (mode 5). Control ids are the widgets' object names; leaving
// a field commits it without questions, the frame's commit asks.

#include "kern/bildschirme/bearbeitungsgaenge/BgKopfdatenModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroElementModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgMakroTabelleModell.h"
#include "kern/bildschirme/bearbeitungsgaenge/BgProfilListeModell.h"

#include <QImage>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// What the panes take from their frame.
struct SBgScheibenRahmen {
    std::function<QString(int)> text;
    // The editor's mode and its switch (false when a pane refused).
    std::function<EBgModus()> modus;
    std::function<bool(EBgModus)> setzeModus;
    // A base entry of the list was chosen (mode 3).
    std::function<void(int)> basisGewaehlt;
};

// A scrolling form; Return moves on like Tab, and a field that gets the focus near an edge is
// scrolled to the middle.
class CBgFormScheibe : public QScrollArea {
    Q_OBJECT
public:
    CBgFormScheibe(const SBgScheibenRahmen& r, QWidget* parent);
    // Commit with questions (the frame's); false refuses.
    virtual bool Uebernehmen() = 0;
    virtual void SetzeEingabe(bool b) = 0;
    // The document changed: show it again.
    virtual void Aktualisiere() = 0;
    // Stops watching the fields: a pane being removed commits nothing more.
    void Abmelden();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Fields that commit when left, and whose focus is watched.
    void Beobachte(QWidget* w);
    virtual void Verlassen(QWidget* w) = 0;
    virtual void Betreten(QWidget*) {}
    // A refused field takes the focus back.
    void Zurueck(QWidget* w);
    QWidget* Form() const { return m_pForm; }
    const SBgScheibenRahmen m_r;

private:
    QWidget* m_pForm;
    std::vector<QWidget*> m_aBeobachtet;
};

class CBgMakroElementScheibe final : public CBgFormScheibe {
    Q_OBJECT
public:
    ~CBgMakroElementScheibe() override { Abmelden(); }
    CBgMakroElementScheibe(std::unique_ptr<CBgMakroElementModell> m, const SBgScheibenRahmen& r, QWidget* parent);
    bool Uebernehmen() override;
    void SetzeEingabe(bool b) override;
    void Aktualisiere() override;
    CBgMakroElementModell& Modell() { return m_m; }
    QLineEdit* Wert(std::size_t i) const { return m_aZeilen[i].wert; }

protected:
    void Verlassen(QWidget* w) override;
    void Betreten(QWidget* w) override;

private:
    void Lese();
    struct SZeile {
        QLabel* nummer;
        QLineEdit* wert;
        QLabel* einheit;
        QLabel* name;
    };
    std::unique_ptr<CBgMakroElementModell> m_p;
    CBgMakroElementModell& m_m;
    QLabel *m_pMakro, *m_pInfo, *m_pNull[3];
    QComboBox *m_pTabelle, *m_pSeite, *m_pBezug;
    std::vector<SZeile> m_aZeilen;
    QTreeWidget* m_pBasis;
    bool m_bZeigt = false;
};

class CBgMakroTabelleScheibe final : public CBgFormScheibe {
    Q_OBJECT
public:
    ~CBgMakroTabelleScheibe() override { Abmelden(); }
    CBgMakroTabelleScheibe(std::unique_ptr<CBgMakroTabelleModell> m, const SBgScheibenRahmen& r, QWidget* parent);
    bool Uebernehmen() override;
    void SetzeEingabe(bool) override {}
    void Aktualisiere() override;
    CBgMakroTabelleModell& Modell() { return m_m; }
    QTableWidget& Liste() { return *m_pListe; }
    void Neu();

protected:
    void Verlassen(QWidget* w) override;

private:
    void Zeige();
    std::unique_ptr<CBgMakroTabelleModell> m_p;
    CBgMakroTabelleModell& m_m;
    QLabel* m_pName;
    QLineEdit *m_pInfo1, *m_pInfo2;
    QTableWidget* m_pListe;
    bool m_bZeigt = false;
};

class CBgKopfdatenScheibe final : public CBgFormScheibe {
    Q_OBJECT
public:
    ~CBgKopfdatenScheibe() override { Abmelden(); }
    CBgKopfdatenScheibe(std::unique_ptr<CBgKopfdatenModell> m, const SBgScheibenRahmen& r, QWidget* parent);
    bool Uebernehmen() override;
    void SetzeEingabe(bool b) override;
    void Aktualisiere() override;
    CBgKopfdatenModell& Modell() { return m_m; }

protected:
    void Verlassen(QWidget* w) override;

private:
    void Zeige();
    void Lese();
    void Fokus(int nId);
    std::unique_ptr<CBgKopfdatenModell> m_p;
    CBgKopfdatenModell& m_m;
    std::vector<std::pair<int, QLineEdit*>> m_aEdits;
    QComboBox *m_pAnsicht, *m_pDraufsicht;
    QCheckBox *m_pVorgaben, *m_pFest, *m_pNull, *m_pLeer;
};

class CBgProfilScheibe final : public CBgFormScheibe {
    Q_OBJECT
public:
    ~CBgProfilScheibe() override { Abmelden(); }
    CBgProfilScheibe(std::unique_ptr<CBgProfilListeModell> m, CBgDatenDokument& dok, const SBgScheibenRahmen& r, QWidget* parent);
    bool Uebernehmen() override;
    void SetzeEingabe(bool b) override;
    void Aktualisiere() override;
    CBgProfilListeModell& Modell() { return m_m; }
    const QImage& Skizze() const { return m_skizze; }

protected:
    void Verlassen(QWidget* w) override;
    void Betreten(QWidget* w) override;

private:
    void Zeige();
    void Lese();
    void Zeichne();
    void SetzeNurLesen();
    std::unique_ptr<CBgProfilListeModell> m_p;
    CBgProfilListeModell& m_m;
    CBgDatenDokument& m_dok;
    QComboBox* m_pProfil;
    QLabel* m_pBild;
    QImage m_skizze;
    QLineEdit *m_pSpann, *m_pInfo;
    std::vector<QLineEdit*> m_aHuelle;
    QCheckBox* m_pNieder;
    bool m_bZeigt = false;
};
