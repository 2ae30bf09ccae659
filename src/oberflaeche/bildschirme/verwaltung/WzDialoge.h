/*
 * Declares the windows in which tool data is edited, copied, sorted or taken off a place. Apart
 * from the de-registration question, the dialogs keep references to a model, a record or a plain
 * value that belongs to the caller, so that object must live until the dialog is gone. A caller
 * runs the dialog and looks at the result only when it was accepted. Messages raised on the way go
 * through a reporter interface, which keeps the models free of Qt message boxes.
 */
#pragma once
// The tool dialogs as thin Qt windows over their models: control ids are object names,
// texts come from the string table.

#include "kern/bildschirme/verwaltung/WzDialogeModell.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <map>
#include <memory>

class IRahmenUmgebung;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QSpinBox;

using WzTextQuelle = std::function<QString(int)>;

// Messages and questions as message boxes; error records through the program's error sink.
class CWzDialogMelder : public IWzDialogMelder {
public:
    CWzDialogMelder(IRahmenUmgebung& umgebung, QWidget* parent) : m_umgebung(umgebung), m_parent(parent) {}
    void ZeigeFehler(const CFehlerDaten& f) override;
    void Meldung(int nText, const std::vector<std::string>& aArgumente) override;
    bool Frage(int nText, const std::vector<std::string>& aArgumente) override;

protected:
    QString Formatiert(int nText, const std::vector<std::string>& a) const;
    IRahmenUmgebung& m_umgebung;
    // Plain pointer that this class does not delete; the reporter must not be used after that
    // widget is destroyed.
    QWidget* m_parent;
};

// 157: the de-registration of the tool on a place.
class CWzDeleteDialog : public QDialog {
    Q_OBJECT
public:
    CWzDeleteDialog(int nPlatz, const WzTextQuelle& text, QWidget* parent);
};

// 234: copy to another place.
class CWzKopierenDialog : public QDialog {
    Q_OBJECT
public:
    CWzKopierenDialog(CWzKopierenModell& modell, IWzDialogMelder& melder, QWidget* parent);
    // Replaces QDialog's accept, so a press on OK ends the dialog only once the override passes on
    // to the base class.
    void accept() override;

private:
    CWzKopierenModell& m_modell;
    IWzDialogMelder& m_melder;
    QComboBox* m_pZiel;
};

// 317: sort direction.
class CWzSortierenDialog : public QDialog {
    Q_OBJECT
public:
    CWzSortierenDialog(int& nSortierung, QWidget* parent);
    void accept() override;

private:
    // Refers to the caller's own variable, so writing here changes the caller's value without a
    // getter.
    int& m_nSortierung;
    QRadioButton* m_pAuf;
    QRadioButton* m_pAb;
};

// 218: coolant.
class CWzKuehlmittelDialog : public QDialog {
    Q_OBJECT
public:
    CWzKuehlmittelDialog(CWzKuehlmittelWerte& werte, IWzDialogMelder& melder, QWidget* parent);
    void accept() override;

private:
    CWzKuehlmittelWerte& m_werte;
    IWzDialogMelder& m_melder;
    QLineEdit* m_pIntervall;
    QCheckBox* m_pDuese1;
    QCheckBox* m_pDuese2;
};

// 249: angle head.
class CWinkelkopfDialog : public QDialog {
    Q_OBJECT
public:
    CWinkelkopfDialog(std::string& strName, const std::vector<std::string>& aListe, QWidget* parent);
    void accept() override;

private:
    std::string& m_strName;
    QComboBox* m_pListe;
};

// 244: thread parameters.
class CWzBohrparameterDialog : public QDialog {
    Q_OBJECT
public:
    CWzBohrparameterDialog(CWzBohrparameterModell& modell, IWzDialogMelder& melder, const WzTextQuelle& text,
                           QWidget* parent);
    void accept() override;

private:
    void Zeige();
    bool Lies();

    CWzBohrparameterModell& m_modell;
    IWzDialogMelder& m_melder;
    QComboBox* m_pGroesse;
    QComboBox* m_pMaterial;
    std::map<int, QLineEdit*> m_felder;
};

// 142: the tool dialog. Enter moves on and never confirms; Up and Down move too, except in
// the type and holder lists.
class CWzDialog : public QDialog, public IWzDialogOberflaeche {
    Q_OBJECT
public:
    CWzDialog(CWzDaten& daten, IRahmenUmgebung& umgebung, std::array<std::string, 8> typNamen,
              CWzZeichnungsUmgebung zeichnung, CWzDatenGrenzen grenzen, QWidget* parent);
    ~CWzDialog() override;

    CWzDialogModell& Modell() { return *m_pModell; }
    // Returns a reference to the image held in the dialog; copy it if it is needed after the
    // dialog closes.
    const QImage& Vorschaubild() const { return m_bild; }

    // IWzDialogOberflaeche
    bool Gewindeparameter(SGewindeWerte& werte) override;
    // This and the next two calls satisfy the surface interface by forwarding to the member
    // reporter, so messages from here behave like those of the smaller dialogs.
    void ZeigeFehler(const CFehlerDaten& f) override { m_melder.ZeigeFehler(f); }
    void Meldung(int n, const std::vector<std::string>& a) override { m_melder.Meldung(n, a); }
    bool Frage(int n, const std::vector<std::string>& a) override { return m_melder.Frage(n, a); }

    void accept() override;
    void reject() override { QDialog::reject(); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BaueAuf();
    void Zeige();
    void ZeichneVorschau();
    bool VerlasseFeld(int nId);

    IRahmenUmgebung& m_umgebung;
    // Stands before the model on purpose of lifetime: members are destroyed in reverse order, so
    // the model goes first and the reporter is still there while it does.
    CWzDialogMelder m_melder;
    std::unique_ptr<CWzDialogModell> m_pModell;
    std::map<int, QLabel*> m_labels;
    std::map<int, QLineEdit*> m_edits;
    // The control pointers start as null and may be used only after they have been assigned.
    QComboBox* m_pTyp = nullptr;
    QComboBox* m_pAufnahme = nullptr;
    QCheckBox* m_pKollision = nullptr;
    QLabel* m_pVorschau = nullptr;
    QLabel* m_pHinweis = nullptr;
    QPushButton* m_pGewinde = nullptr;
    QImage m_bild;
    bool m_bAufbau = false;
};
