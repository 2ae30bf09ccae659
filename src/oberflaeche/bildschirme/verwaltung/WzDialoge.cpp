/*
 * Holds the dialogs for tool data. They fill controls from a model or from values passed by
 * reference, and results are taken over on OK; rules and checks lie mostly in the models, and
 * messages go through an IWzDialogMelder. In CWzDialog each field is checked when it loses focus,
 * Zeige() refills the controls from the model, and accept() checks the focused field and then the
 * whole record. m_bAufbau is true while the program itself changes the controls, so that those
 * changes are not taken for the operator's. Its thread button leads through the model to
 * CWzBohrparameterDialog.
 */
#include "oberflaeche/bildschirme/verwaltung/WzDialoge.h"

#include "kern/bildschirme/BildschirmUmgebung.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"

#include "kern/anwendung/StartPorts.h"
#include "kern/eingaben/TextFunktionen.h"
#include "kern/fehler/FehlerSenke.h"
#include "plattform/Format.h"
#include "plattform/TextNummern.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Names and places a control and returns it with its own type, so the call can be chained or
// stored. The number becomes the object name, by which findChild() finds the control later.
template <class W> W* Mit(W* w, int nId, int x, int y, int b, int h)
{
    w->setObjectName(QString::number(nId));
    w->setGeometry(x, y, b, h);
    return w;
}

// For texts without a control number; they get no object name here.
QLabel* Text(QWidget* p, const QString& t, int x, int y, int b, int h = 20)
{
    auto* l = new QLabel(t, p);
    l->setGeometry(x, y, b, h);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------- messages

QString CWzDialogMelder::Formatiert(int nText, const std::vector<std::string>& a) const
{
    QString s = Qt8(m_umgebung.Text(nText));
    // Each arg() fills the lowest placeholder still open: "%1 / %2" with 5 and 7 becomes "5 / 7".
    // The order of the arguments therefore matters.
    for (const std::string& x : a)
        s = s.arg(Qt8(x));
    return s;
}

void CWzDialogMelder::ZeigeFehler(const CFehlerDaten& f) { m_umgebung.Fehler().ZeigeFehler(f); }

void CWzDialogMelder::Meldung(int nText, const std::vector<std::string>& a)
{
    m_umgebung.Meldungen().Meldung(Formatiert(nText, a).toStdString(), IMeldungen::ESymbol::Ausrufezeichen);
}

bool CWzDialogMelder::Frage(int nText, const std::vector<std::string>& a)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Formatiert(nText, a),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setDefaultButton(QMessageBox::No);
    // A result other than Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

// ---------------------------------------------------------------------------- small dialogs

CWzDeleteDialog::CWzDeleteDialog(int nPlatz, const WzTextQuelle& text, QWidget* parent) : QDialog(parent)
{
    // The dialog only shows the place and asks; deleting is left to the caller after OK.
    setObjectName(QStringLiteral("157"));
    setWindowTitle(QStringLiteral("Löschen der WZ-Daten auf Platz"));
    resize(300, 110);
    Mit(new QLabel(QString::number(nPlatz), this), 1088, 20, 20, 260, 24)->setAlignment(Qt::AlignCenter);
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 40, 65, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 160, 65, 100, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    (void)text;
}

// The model and the reporter are kept as references and must outlive the dialog.
CWzKopierenDialog::CWzKopierenDialog(CWzKopierenModell& modell, IWzDialogMelder& melder, QWidget* parent)
    : QDialog(parent), m_modell(modell), m_melder(melder)
{
    setObjectName(QStringLiteral("234"));
    setWindowTitle(QStringLiteral("WZ-Kopieren"));
    resize(320, 140);
    auto* q = Mit(new QLineEdit(Qt8(modell.Quelltext()), this), 1332, 20, 20, 120, 24);
    q->setReadOnly(true);
    m_pZiel = Mit(new QComboBox(this), 1376, 180, 20, 120, 24);
    // The target can be picked from the list or typed.
    m_pZiel->setEditable(true);
    for (const auto& e : modell.Ziele())
        m_pZiel->addItem(Qt8(e.strText), e.nPlatz);
    // With no targets, -1 leaves the box without a choice.
    m_pZiel->setCurrentIndex(modell.Ziele().empty() ? -1 : 0);
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 50, 90, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 170, 90, 100, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    m_pZiel->setFocus();
}

void CWzKopierenDialog::accept()
{
    const QString text = m_pZiel->currentText();
    // An editable box keeps its index while other text is typed over it. The index counts only if
    // its item still equals the text: with item 3 picked and then overwritten, the model gets -1
    // and the typed text.
    const int n = m_pZiel->currentIndex() >= 0 && m_pZiel->itemText(m_pZiel->currentIndex()) == text
                      ? m_pZiel->currentIndex()
                      : -1;
    // A refusal by the model closes the dialog too, as if cancelled, so the caller sees Accepted
    // only after a successful OnOK().
    if (m_modell.OnOK(text.toStdString(), n, m_melder))
        QDialog::accept();
    else
        QDialog::reject();
}

// nSortierung is kept as a reference and written only in accept(), so Cancel leaves it unchanged.
CWzSortierenDialog::CWzSortierenDialog(int& nSortierung, QWidget* parent) : QDialog(parent), m_nSortierung(nSortierung)
{
    setObjectName(QStringLiteral("317"));
    setWindowTitle(QStringLiteral("Werkzeug sortieren"));
    resize(260, 120);
    m_pAuf = Mit(new QRadioButton(QStringLiteral("&1->12"), this), 1586, 20, 20, 100, 24);
    m_pAb = Mit(new QRadioButton(QStringLiteral("1&2->1"), this), 1587, 140, 20, 100, 24);
    // 1 stands for rising and 0 for falling order. Another value checks neither button, and
    // accept() then keeps it unless the operator picks one.
    m_pAuf->setChecked(nSortierung == 1);
    m_pAb->setChecked(nSortierung == 0);
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 20, 70, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 140, 70, 100, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

void CWzSortierenDialog::accept()
{
    if (m_pAuf->isChecked())
        m_nSortierung = 1;
    else if (m_pAb->isChecked())
        m_nSortierung = 0;
    QDialog::accept();
}

// werte is a reference to the caller's data; the controls work apart from it until accept()
// succeeds.
CWzKuehlmittelDialog::CWzKuehlmittelDialog(CWzKuehlmittelWerte& werte, IWzDialogMelder& melder, QWidget* parent)
    : QDialog(parent), m_werte(werte), m_melder(melder)
{
    setObjectName(QStringLiteral("218"));
    setWindowTitle(QStringLiteral("Kühlmittel"));
    resize(280, 150);
    m_pIntervall = Mit(new QLineEdit(QString::number(werte.nIntervall), this), 1293, 20, 20, 80, 24);
    Text(this, QStringLiteral("1/min"), 110, 22, 60);
    m_pDuese1 = Mit(new QCheckBox(QStringLiteral("Sprühdüse 1"), this), 1353, 20, 55, 120, 24);
    m_pDuese2 = Mit(new QCheckBox(QStringLiteral("Sprühdüse 2"), this), 1290, 150, 55, 120, 24);
    m_pDuese1->setChecked(werte.bDuese1 != 0);
    m_pDuese2->setChecked(werte.bDuese2 != 0);
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 20, 100, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 150, 100, 100, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

void CWzKuehlmittelDialog::accept()
{
    bool bOk = false;
    // Empty text, "12.5" or a number too large for int clears bOk, and the message for a missing
    // whole number is used; otherwise PruefeIntervall() judges the value.
    const int n = m_pIntervall->text().trimmed().toInt(&bOk);
    const CPruefErgebnis e = bOk ? CWzKuehlmittelWerte::PruefeIntervall(n)
                                 : CPruefErgebnis::Fehler(kMeldungGanzzahlErwartet);
    // After a refusal the dialog stays open with the cursor in the field.
    if (!e.m_bAkzeptiert) {
        m_melder.Meldung(e.m_nMeldung, e.m_aArgumente);
        m_pIntervall->setFocus();
        return;
    }
    // All three values are replaced together after the check, so a refused entry changes none of
    // them.
    m_werte = {n, m_pDuese1->isChecked() ? 1 : 0, m_pDuese2->isChecked() ? 1 : 0};
    QDialog::accept();
}

CWinkelkopfDialog::CWinkelkopfDialog(std::string& strName, const std::vector<std::string>& aListe, QWidget* parent)
    : QDialog(parent), m_strName(strName)
{
    setObjectName(QStringLiteral("249"));
    setWindowTitle(QStringLiteral("Winkelkopf"));
    resize(300, 120);
    Text(this, QStringLiteral("vorhandene Winkelköpfe"), 20, 10, 260);
    m_pListe = Mit(new QComboBox(this), 1386, 20, 32, 260, 24);
    for (const auto& s : aListe)
        m_pListe->addItem(Qt8(s));
    // A name that is not in the list gives -1 and an empty box; OK then returns an empty name
    // unless one is picked.
    m_pListe->setCurrentIndex(m_pListe->findText(Qt8(strName)));
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 40, 75, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 160, 75, 100, 28);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
}

void CWinkelkopfDialog::accept()
{
    m_strName = m_pListe->currentText().toStdString();
    QDialog::accept();
}

// ---------------------------------------------------------------------------- thread parameters

CWzBohrparameterDialog::CWzBohrparameterDialog(CWzBohrparameterModell& modell, IWzDialogMelder& melder,
                                               const WzTextQuelle& text, QWidget* parent)
    : QDialog(parent), m_modell(modell), m_melder(melder)
{
    setObjectName(QStringLiteral("244"));
    setWindowTitle(QStringLiteral("Gewindeparameter"));
    resize(500, 300);
    Text(this, QStringLiteral("Gewindegröße"), 20, 20, 130);
    m_pGroesse = Mit(new QComboBox(this), kIdGewindegroesse, 160, 18, 100, 24);
    for (const char* g : CWzBohrparameterModell::Groessen())
        m_pGroesse->addItem(QString::fromLatin1(g));
    Text(this, QStringLiteral("Material"), 20, 50, 130);
    m_pMaterial = Mit(new QComboBox(this), 1084, 160, 48, 100, 24);
    // The order is fixed: Lies() stores index + 1 as the material, so the first entry is material
    // 1 and the second material 2.
    m_pMaterial->addItem(text(33858));
    m_pMaterial->addItem(text(33859));
    const std::pair<int, const char*> felder[] = {
        {kIdDrehzahl, "Drehzahl  U/min"}, {kIdKernloch, "Kernbohrung  mm"},
        {kIdKorrekturfaktor, "Korrekturfaktor  %"}, {kIdSteigung, "Steigung  mm/U"}};
    int y = 80;
    for (const auto& [nId, t] : felder) {
        Text(this, QString::fromUtf8(t), 20, y + 2, 130);
        // Stored under its number, so that Zeige() and Lies() can pair fields and values in a
        // loop.
        m_felder[nId] = Mit(new QLineEdit(this), nId, 160, y, 100, 24);
        y += 30;
    }
    auto* firma = new QGroupBox(QStringLiteral("Belvar Standartwerte setzen"), this);
    firma->setGeometry(280, 14, 200, 60);
    auto* eigen = new QGroupBox(QStringLiteral("Eigene Werte"), this);
    eigen->setGeometry(280, 84, 200, 60);
    // Number, group, caption, kind and material of each button: kind 1 is the standard group and 2
    // the own values, material 1 stands left and 2 right.
    const std::tuple<int, QWidget*, const char*, int, int> knoepfe[] = {
        {1733, firma, "A&LU", 1, 1}, {1725, firma, "&Stahl", 1, 2}, {1972, eigen, "A&LU", 2, 1}, {1973, eigen, "&Stahl", 2, 2}};
    for (const auto& [nId, p, t, nArt, nMat] : knoepfe) {
        auto* k = Mit(new QPushButton(QString::fromUtf8(t), p), nId, nMat == 1 ? 12 : 104, 24, 80, 26);
        // Keeps a focused button from becoming the default, so Enter still means OK.
        k->setAutoDefault(false);
        // Structured bindings are copied by name here, because C++17 does not let a lambda capture
        // them directly.
        connect(k, &QPushButton::clicked, this, [this, nArt = nArt, nMat = nMat] {
            // Typed values go into the model first; otherwise Zeige() would replace them with the
            // older ones.
            Lies();
            if (m_modell.SetzeVorgabe(nArt, nMat))
                Zeige();
        });
    }
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 120, 250, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 240, 250, 100, 28);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ab, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes only from a choice by the operator, so setCurrentIndex() in Zeige() does not
    // lead back here.
    connect(m_pGroesse, &QComboBox::activated, this, [this](int) {
        Lies();
        m_modell.WaehleGroesse(m_pGroesse->currentText().toStdString());
        Zeige();
    });
    Zeige();
}

void CWzBohrparameterDialog::Zeige()
{
    m_pGroesse->setCurrentIndex(m_pGroesse->findText(Qt8(m_modell.m_w.strGroesse)));
    // A material other than 2 is shown as the first entry.
    m_pMaterial->setCurrentIndex(m_modell.m_w.nMaterial == 2 ? 1 : 0);
    const auto& w = m_modell.m_w;
    const std::pair<int, double> werte[] = {
        {kIdDrehzahl, w.dDrehzahl}, {kIdKernloch, w.dKernbohrung}, {kIdKorrekturfaktor, w.dKorrektur}, {kIdSteigung, w.dSteigung}};
    // Formatted with three decimals, so 0.12345 shows as 0.123, and Lies() reads back that shown
    // value.
    for (const auto& [nId, d] : werte)
        m_felder[nId]->setText(Qt8(EntferneEndnullen(plattform::Formatiere("%.3f", d))));
}

// Takes the controls into the model and stops at the first text that is not a number, with a
// message and the cursor in that field. Material, size and the fields before it have been stored
// by then; the failing field keeps its old value in the model.
bool CWzBohrparameterDialog::Lies()
{
    auto& w = m_modell.m_w;
    w.nMaterial = m_pMaterial->currentIndex() + 1;
    w.strGroesse = m_pGroesse->currentText().toStdString();
    const std::pair<int, double*> werte[] = {
        {kIdDrehzahl, &w.dDrehzahl}, {kIdKernloch, &w.dKernbohrung}, {kIdKorrekturfaktor, &w.dKorrektur}, {kIdSteigung, &w.dSteigung}};
    for (const auto& [nId, p] : werte) {
        // Parsed into a local first, so a failed read does not touch the model.
        double d = 0.0;
        if (!LeseFliesskomma(m_felder[nId]->text().toStdString(), d)) {
            m_melder.Meldung(kMeldungZahlErwartet, {});
            m_felder[nId]->setFocus();
            return false;
        }
        *p = d;
    }
    return true;
}

void CWzBohrparameterDialog::accept()
{
    if (!Lies())
        return;
    int nFeld = 0;
    if (!m_modell.OnOK(m_melder, &nFeld)) {
        // OnOK() names the field to correct by its control number; if no control has it, the focus
        // stays where it is.
        if (QWidget* w = findChild<QWidget*>(QString::number(nFeld)))
            w->setFocus();
        return;
    }
    QDialog::accept();
}

// ---------------------------------------------------------------------------- tool dialog

CWzDialog::CWzDialog(CWzDaten& daten, IRahmenUmgebung& umgebung, std::array<std::string, 8> typNamen,
                     CWzZeichnungsUmgebung zeichnung, CWzDatenGrenzen grenzen, QWidget* parent)
    : QDialog(parent), m_umgebung(umgebung), m_melder(umgebung, this),
      m_bild(CWzDialogModell::kVorschauPixel, CWzDialogModell::kVorschauPixel, QImage::Format_RGB32)
{
    setObjectName(QStringLiteral("142"));
    // The dialog passes itself as the interface the model calls back, so the model must not
    // outlive it.
    m_pModell = std::make_unique<CWzDialogModell>(daten, std::move(typNamen), std::move(zeichnung), grenzen, *this);
    // The order matters: the controls must exist before they are filled, and the model is opened
    // before its title and lists are read.
    BaueAuf();
    m_pModell->Oeffne();
    setWindowTitle(Qt8(m_umgebung.Text(m_pModell->Titel())));
    // Holds back the handlers for lists and lost focus while the lists are filled.
    m_bAufbau = true;
    for (const auto& t : m_pModell->Typliste())
        m_pTyp->addItem(Qt8(t));
    for (const auto& a : m_pModell->Aufnahmeliste())
        m_pAufnahme->addItem(Qt8(a));
    m_bAufbau = false;
    Zeige();
    m_pTyp->setFocus();
}

CWzDialog::~CWzDialog() = default;

void CWzDialog::BaueAuf()
{
    resize(760, 520);
    Text(this, QStringLiteral("Platz"), 16, 12, 50);
    Mit(new QLabel(this), CWzDialogModell::IDC_PLATZ, 70, 12, 40, 20)->setAlignment(Qt::AlignCenter);
    Text(this, QStringLiteral("Werkzeugklasse"), 16, 40, 150);
    m_pTyp = Mit(new QComboBox(this), CWzDialogModell::IDC_TYP, 170, 38, 220, 24);
    Text(this, QStringLiteral("Werkzeugaufnahme"), 16, 68, 150);
    m_pAufnahme = Mit(new QComboBox(this), CWzDialogModell::IDC_AUFNAHME, 170, 66, 220, 24);
    // Captions, units and ZeilenIds() are parallel tables of 19 rows; a row added to one must be
    // added to all three at the same place.
    const char* const kLabels[19] = {"Gewindegröße", "Länge 1", "Länge 2", "Durchmesser 1", "Durchmesser 2",
                                     "Durchmesser 3", "Vorschub bohren", "Vorschub fräsen", "Drehzahl",
                                     "Schneidenlänge", "Winkel", "Kernbohrung", "Steigung", "Aufnahmelänge 1",
                                     "Aufnahmedurchmesser 1", "Aufnahmelänge 2", "Aufnahmedurchmesser 2",
                                     "Material", "Name"};
    const char* const kEinheiten[19] = {"", "mm", "mm", "mm", "mm", "mm", "m/min", "m/min", "U/min", "mm", "°",
                                        "mm", "mm", "mm", "mm", "mm", "mm", "", ""};
    const auto& ids = CWzDialogModell::ZeilenIds();
    for (int i = 0; i < 19; ++i) {
        m_labels[ids[i].nLabel] = Mit(new QLabel(QString::fromUtf8(kLabels[i]), this), ids[i].nLabel, 16, 0, 150, 20);
        // Created at height 0, since Zeige() places the rows. The last row, the name, gets double
        // the width, 220 instead of 110.
        auto* e = Mit(new QLineEdit(this), ids[i].nEdit, 170, 0, i == 18 ? 220 : 110, 20);
        e->installEventFilter(this);
        m_edits[ids[i].nEdit] = e;
        // A number of 0 means that the row has no unit label; Zeige() makes the same test.
        if (ids[i].nEinheit)
            m_labels[ids[i].nEinheit] =
                Mit(new QLabel(QString::fromUtf8(kEinheiten[i]), this), ids[i].nEinheit, 288, 0, 60, 20);
    }
    Text(this, QStringLiteral("Werkzeugzeichnung"), 420, 12, 300);
    m_pVorschau = Mit(new QLabel(this), CWzDialogModell::IDC_VORSCHAU, 420, 34, 300, 300);
    m_pHinweis = Text(this, QString(), 420, 338, 320, 20);
    m_pHinweis->setObjectName(QStringLiteral("Hinweis"));
    m_pKollision = Mit(new QCheckBox(QStringLiteral("Kollisionskurve"), this), CWzDialogModell::IDC_KOLLISION, 420, 362, 200, 24);
    m_pGewinde = Mit(new QPushButton(QStringLiteral("&Gewinde"), this), CWzDialogModell::IDC_GEWINDE_KNOPF, 420, 400, 110, 28);
    auto* kuehl = Mit(new QPushButton(QStringLiteral("&Kühlmittel"), this), CWzDialogModell::IDC_KUEHLMITTEL, 540, 400, 110, 28);
    auto* winkel = Mit(new QPushButton(QStringLiteral("&Winkelkopf"), this), CWzDialogModell::IDC_WINKELKOPF, 540, 436, 110, 28);
    // Both stay hidden: the coolant and angle-head values keep what the record holds.
    kuehl->hide();
    winkel->hide();
    auto* ok = Mit(new QPushButton(QStringLiteral("&OK"), this), 1, 520, 476, 100, 28);
    auto* ab = Mit(new QPushButton(QStringLiteral("&Abbrechen"), this), 2, 630, 476, 110, 28);
    for (QPushButton* k : {m_pGewinde, ok, ab}) {
        // Together with the filter this keeps Enter from pressing a focused button; the mouse, the
        // space bar and the shortcut letters still work.
        k->setAutoDefault(false);
        k->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(m_pTyp), static_cast<QWidget*>(m_pAufnahme),
                       static_cast<QWidget*>(m_pKollision)})
        w->installEventFilter(this);
    connect(ok, &QPushButton::clicked, this, &CWzDialog::accept);
    connect(ab, &QPushButton::clicked, this, &CWzDialog::reject);
    connect(m_pGewinde, &QPushButton::clicked, this, [this] {
        // The thread values may have changed other fields, so the whole form is shown again.
        m_pModell->OnGewinde();
        Zeige();
    });
    // toggled also fires when Zeige() changes the box. The model then gets back the value it has
    // just given, and the preview is drawn once more.
    connect(m_pKollision, &QCheckBox::toggled, this, [this](bool b) {
        m_pModell->Kollisionskurve(b);
        ZeichneVorschau();
    });
    connect(m_pTyp, &QComboBox::activated, this, [this](int i) {
        if (m_bAufbau || i < 0)
            return;
        // Goes by the text, not the index. The chosen class decides which rows can be seen, so
        // Zeige() must follow.
        m_pModell->WaehleTyp(m_pTyp->itemText(i).toStdString());
        Zeige();
    });
    connect(m_pAufnahme, &QComboBox::activated, this, [this](int i) {
        if (m_bAufbau || i < 0)
            return;
        m_pModell->WaehleAufnahme(m_pAufnahme->itemText(i).toStdString());
        Zeige();
    });
}

void CWzDialog::Zeige()
{
    // Hiding or disabling the focused field sends a FocusOut. Without the flag that would check
    // the field while the form is half refilled.
    m_bAufbau = true;
    auto& m = *m_pModell;
    findChild<QLabel*>(QString::number(CWzDialogModell::IDC_PLATZ))->setText(Qt8(m.Text(CWzDialogModell::IDC_PLATZ)));
    m_pTyp->setCurrentIndex(m_pTyp->findText(Qt8(m.Text(CWzDialogModell::IDC_TYP))));
    m_pAufnahme->setCurrentIndex(m.AufnahmeIndex());
    const auto zeilen = m.Zeilen();
    const auto& ids = CWzDialogModell::ZeilenIds();
    constexpr int kLabelOben = 100, kPitch = 23;
    for (int i = 0; i < 19; ++i) {
        const auto& z = zeilen[i];
        QLineEdit* e = m_edits[ids[i].nEdit];
        e->setText(Qt8(m.Text(ids[i].nEdit)));
        // Caption, field and unit of a row are shown, hidden and moved together.
        QList<QWidget*> teile{m_labels[ids[i].nLabel], e};
        if (ids[i].nEinheit)
            teile << m_labels[ids[i].nEinheit];
        for (QWidget* w : teile) {
            w->setVisible(z.bSichtbar);
            // The position comes from the model, so visible rows can close up over hidden ones:
            // position 4 gives 100 + 4 * 23 = 192. The column is kept.
            if (z.bSichtbar)
                w->move(w->x(), kLabelOben + z.nPosition * kPitch);
        }
        e->setEnabled(z.bSichtbar && z.bEditierbar);
        // VerlasseFeld() relies on this mark to leave out fields the operator cannot change.
        e->setReadOnly(!z.bEditierbar);
    }
    m_pGewinde->setVisible(m.GewindeKnopfSichtbar());
    m_pKollision->setChecked(m.Kollision());
    m_bAufbau = false;
    ZeichneVorschau();
}

void CWzDialog::ZeichneVorschau()
{
    {
        // The inner block destroys the drawing context before the image is turned into a pixmap.
        CQtGeraetekontext dc(m_bild);
        m_pModell->ZeichneVorschau(dc);
    }
    m_pVorschau->setPixmap(QPixmap::fromImage(m_bild));
    // Empty when there is nothing to report; otherwise it is put into the message in place of %1.
    const std::string& h = m_pModell->VorschauHinweis();
    m_pHinweis->setText(h.empty() ? QString() : Qt8(m_umgebung.Text(IDS_ZEICHNUNG_NICHT_LESBAR)).arg(Qt8(h)));
}

// Hands the typed text to the model and returns whether it was accepted. Both the focus filter and
// accept() use it.
bool CWzDialog::VerlasseFeld(int nId)
{
    QLineEdit* e = m_edits[nId];
    // An unknown number gives a null pointer and, like a read-only field, counts as accepted
    // because there is nothing to check.
    if (!e || e->isReadOnly())
        return true;
    const CPruefErgebnis r = m_pModell->VerlasseFeld(nId, e->text().toStdString());
    if (!r.m_bAkzeptiert) {
        m_melder.Meldung(r.m_nMeldung, r.m_aArgumente);
        // The change of focus is still under way here, so setting it at once could be undone. The
        // timer waits for the event loop, and with e as its context it is dropped if the field is
        // destroyed first.
        QTimer::singleShot(0, e, [e] { e->setFocus(); });
        return false;
    }
    // Other fields may follow (Länge 3, holder size); the text the operator typed stays.
    m_bAufbau = true;
    ZeichneVorschau();
    m_bAufbau = false;
    return true;
}

// Edits the thread values in a model of its own. werte is assigned only after OK, and false tells
// the caller that the dialog was left without it.
bool CWzDialog::Gewindeparameter(SGewindeWerte& werte)
{
    CWzBohrparameterModell modell(werte);
    // The configuration directory comes from the program; without one the model is used unopened.
    if (const CProgramm* p = m_umgebung.Programm())
        modell.Oeffne(umgebung::KonfigurationVerzeichnis(p).string(), m_melder);
    CWzBohrparameterDialog dlg(modell, m_melder, [this](int n) { return Qt8(m_umgebung.Text(n)); }, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    werte = modell.m_w;
    return true;
}

void CWzDialog::accept()
{
    // If OK is triggered while a field still has the focus, no FocusOut has checked its text yet.
    // It is checked here, and a refusal keeps the dialog open.
    if (QWidget* f = focusWidget())
        for (const auto& [nId, e] : m_edits)
            if (e == f && !VerlasseFeld(nId))
                return;
    const auto r = m_pModell->OnOK();
    if (!r.bOk) {
        // Equal numbers mean that the faulty field itself can take the focus, and a general
        // message is enough. Otherwise the field is hidden: the message gives its caption, and the
        // focus goes to the control the model names.
        if (r.nFokus == r.nFeld) {
            m_melder.Meldung(IDS_EINGABEFEHLER, {});
        } else {
            QString label;
            for (const auto& z : CWzDialogModell::ZeilenIds())
                if (z.nEdit == r.nFeld)
                    label = m_labels[z.nLabel]->text();
            m_melder.Meldung(IDS_FELD_VERSTECKT, {label.toStdString()});
        }
        if (QWidget* w = findChild<QWidget*>(QString::number(r.nFokus)))
            w->setFocus();
        return;
    }
    QDialog::accept();
}

// Watches fields, lists and buttons: a field that loses the focus is checked, and Enter and the
// arrow keys move between the controls.
bool CWzDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && !m_bAufbau) {
        for (const auto& [nId, edit] : m_edits)
            if (edit == o) {
                // The result is not needed, because VerlasseFeld() itself reports a refusal and
                // brings the focus back.
                VerlasseFeld(nId);
                break;
            }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // In the two lists Up and Down must go on changing the entry, so they do not move the
        // focus there.
        const bool bListe = o == m_pTyp || o == m_pAufnahme;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter moves on and never confirms, not even on OK.
            focusNextChild();
            return true;
        }
        if (!bListe && k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up)) {
            k->key() == Qt::Key_Down ? focusNextChild() : focusPreviousChild();
            // The key counts as handled, so the control does not act on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void CWzDialog::keyPressEvent(QKeyEvent* e)
{
    // Catches an Enter that reaches the dialog itself, where QDialog would look for a default
    // button to press. Other keys go on to QDialog, so Escape still cancels.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
