/*
 * Implements the modal dialogs for clamping and set-up positions and for R parameters. The dialogs
 * based on CFeldDialog load the caller's records when they are built and write them back only from
 * Schreibe(), after OK has passed the checks; the caller's data must therefore outlive them. The
 * preselection dialog only yields a position number. The R parameter dialog works through
 * m_modell: edits feed it when they lose the focus, an event brings new values, and ZeigeWerte()
 * copies the resulting texts to the labels.
 */
#include "oberflaeche/bildschirme/verwaltung/KonfigurationDialoge.h"

#include "kern/bildschirme/verwaltung/KonfigurationSeiten.h"
#include "oberflaeche/gemeinsam/TabEnterWeiter.h"
#include "plattform/TextNummern.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The default steps in both when no lookup function was given and when the lookup finds an empty
// text. It is read as UTF-8, which the umlauts in the defaults need.
QString TextOder(const CFeldFormular::TextSuche& texte, int nr, const char* vorgabe)
{
    QString t = texte ? texte(nr) : QString();
    return t.isEmpty() ? QString::fromUtf8(vorgabe) : t;
}

} // namespace

// --- Spannbockdaten ---

CSpannbockdatenDialog::CSpannbockdatenDialog(CSpannbockDaten* pDaten, const QString& titel,
                                             QWidget* parent, bool bAllgemein,
                                             CFeldFormular::TextSuche texte)
    : CFeldDialog(146, titel, spannbockdaten::Felder(), spannbockdaten::Lade(*pDaten),
                  std::move(texte), parent),
      m_pDaten(pDaten)
{
    if (bAllgemein) {
        // The labels stay; only the edits of the shift limits go.
        Formular().Steuerelement(spannbockdaten::IDC_MIN_VERSCHIEB)->hide();
        Formular().Steuerelement(spannbockdaten::IDC_MAX_VERSCHIEB)->hide();
    }
}

void CSpannbockdatenDialog::Schreibe(const std::vector<double>& w)
{
    spannbockdaten::Schreibe(w, *m_pDaten);
}

// --- Spannbockpositionen ---

CSpannbockPositionDialog::CSpannbockPositionDialog(std::vector<CSpannbockDaten>* pDaten,
                                                   QWidget* parent, CFeldFormular::TextSuche texte)
    : CFeldDialog(154, QStringLiteral("Spannbockpositionen"), spannbockposition::Felder(),
                  spannbockposition::Lade(*pDaten), std::move(texte), parent,
                  QStringLiteral("&OK"), QStringLiteral("&Abbrechen")),
      m_pDaten(pDaten)
{
    // The table order decides what is seen: fields from index kSichtbar on are hidden but remain
    // part of the form, so the rows and the values keep the same table.
    const auto& felder = spannbockposition::Felder();
    for (std::size_t i = spannbockposition::kSichtbar; i < felder.size(); ++i)
        Formular().Verstecke(felder[i].nId);
    new CTabEnterWeiter(*this);
}

// Called by CFeldDialog::accept() after the fields were read and before anything is written, so
// *m_pDaten still holds the old records during the check.
bool CSpannbockPositionDialog::Pruefe(const std::vector<double>& w)
{
    const auto fehler = spannbockposition::Pruefe(*m_pDaten, w);
    if (!fehler)
        return true;
    // The first arg() belongs to the short literal alone, the last one to the error text. With
    // nSpannbock 2 and the default texts the message begins "Spannbock2:  Achtung Fehler!". A text
    // from the lookup needs %1 for the lower and %2 for the upper limit.
    const QString text = TextOder(m_texte, IDS_SPANNBOCK, "Spannbock") +
                         QStringLiteral("%1:  ").arg(fehler->nSpannbock) +
                         TextOder(m_texte, IDS_SPANNBOCKPOSITION_FEHLER,
                                  "Achtung Fehler! Die Spannbockposition muß größer als %1mm und "
                                  "kleiner als %2mm eingetragen werden.")
                             .arg(Qt8(fehler->strMin), Qt8(fehler->strMax));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kerv"), text, QMessageBox::Ok, this);
    box.exec();
    return false;
}

void CSpannbockPositionDialog::Schreibe(const std::vector<double>& w)
{
    spannbockposition::Schreibe(w, *m_pDaten);
}

// --- Aufspannpositionen ---

CAufspannpositionDialog::CAufspannpositionDialog(std::vector<CAufspannplatz>* pPlaetze,
                                                 QWidget* parent, CFeldFormular::TextSuche texte)
    : CFeldDialog(155, QStringLiteral("Positionen Aufspannplätze"), aufspannposition::Felder(),
                  aufspannposition::Lade(*pPlaetze), std::move(texte), parent),
      m_pPlaetze(pPlaetze)
{
    // Same scheme as in the Spannbock positions: the fields behind kSichtbar exist but are not
    // shown.
    const auto& felder = aufspannposition::Felder();
    for (std::size_t i = aufspannposition::kSichtbar; i < felder.size(); ++i)
        Formular().Verstecke(felder[i].nId);
    new CTabEnterWeiter(*this);
}

// Pruefe() is not overridden here, so values that pass the form's own reading are written without
// a further check.
void CAufspannpositionDialog::Schreibe(const std::vector<double>& w)
{
    aufspannposition::Schreibe(w, *m_pPlaetze);
}

// --- Aufspannposition vorwählen ---

CAufspannposVorwaehlen::CAufspannposVorwaehlen(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("328"));
    setWindowTitle(QStringLiteral("Aufspannposition vorwählen"));
    setModal(true);
    auto* lay = new QVBoxLayout(this);
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < aufspannposvorwaehlen::kAnzahl; ++i) {
        auto* r = new QRadioButton(QStringLiteral("Aufspannposition %1").arg(i + 1), this);
        // The object name doubles as the button's number, and accept() reads it back from there;
        // changing the name would change the result.
        r->setObjectName(QString::number(aufspannposvorwaehlen::kErsterKnopf + i));
        gruppe->addButton(r, aufspannposvorwaehlen::kErsterKnopf + i);
        lay->addWidget(r);
        // Keys arrive at the focused control, so each radio button and both push buttons need the
        // filter for Enter to be caught.
        r->installEventFilter(this);
        if (i == 0) {
            // One button is checked from the start, and the exclusive group keeps it so; OK
            // without any choice gives the first position.
            r->setChecked(true);
            r->setFocus();
        }
    }
    auto* knoepfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setAutoDefault(false);
    auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("2"));
    abbrechen->setAutoDefault(false);
    ok->installEventFilter(this);
    abbrechen->installEventFilter(this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    lay->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

bool CAufspannposVorwaehlen::eventFilter(QObject*, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    const int nTaste = static_cast<QKeyEvent*>(ereignis)->key();
    if (nTaste == Qt::Key_Return || nTaste == Qt::Key_Enter) {
        // Enter never confirms: it only moves on.
        focusNextChild();
        return true;
    }
    if (nTaste == Qt::Key_Down) {
        focusNextChild();
        return false;
    }
    return false;
}

void CAufspannposVorwaehlen::accept()
{
    // Stays 0 if no button is checked. Position() also receives the previous m_nPosition along
    // with the button number.
    int nGewaehlt = 0;
    for (auto* r : findChildren<QRadioButton*>())
        if (r->isChecked())
            nGewaehlt = r->objectName().toInt();
    m_nPosition = aufspannposvorwaehlen::Position(nGewaehlt, m_nPosition);
    QDialog::accept();
}

// --- R-Parameter ---

QEvent::Type CRParameterNeuEreignis::Typ()
{
    // Registered once, on the first call. Sender and CRParameterDialog::event() both have to ask
    // here, so that they compare the same number.
    static const auto typ = static_cast<QEvent::Type>(QEvent::registerEventType());
    return typ;
}

// pOffen may be null; otherwise the flag belongs to the caller and must outlive the dialog,
// because the destructor writes to it as well.
CRParameterDialog::CRParameterDialog(QWidget* parent, bool* pOffen)
    : QDialog(parent), m_pOffen(pOffen)
{
    setObjectName(QStringLiteral("158"));
    setWindowTitle(QStringLiteral("R-Parameter"));
    setModal(true);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Parameter"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Wert"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Format"), this), 0, 2);
    for (int i = 0; i < CRParameterModell::kZeilen; ++i) {
        auto* n = new QLineEdit(QString::number(m_modell.m_anRNummer[i]), this);
        n->setObjectName(QString::number(CRParameterModell::kNummerIds[i]));
        // No validator: up to three characters of any kind can be typed, and the text goes to
        // SetzeRNummer() as it stands.
        n->setValidator(nullptr);
        n->setMaxLength(3);
        n->installEventFilter(this);
        auto* w = new QLabel(this);
        w->setObjectName(QString::number(CRParameterModell::kWertIds[i]));
        w->setFrameShape(QFrame::Panel);
        w->setFrameShadow(QFrame::Sunken);
        w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont fest(QStringLiteral("DejaVu Sans Mono"));
        w->setFont(fest);
        auto* f = new QComboBox(this);
        f->setObjectName(QString::number(CRParameterModell::kFormatIds[i]));
        // Each format text is passed with its length, so it needs no terminating zero.
        for (auto s : CRParameterModell::kFormate)
            f->addItem(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
        f->setCurrentIndex(0);
        // activated comes only from a choice by the user, so the setCurrentIndex(0) before it does
        // not reach the model. The row i is captured by value because the loop is long over when
        // the choice is made.
        connect(f, &QComboBox::activated, this, [this, i](int nItem) { m_modell.WaehleFormat(i, nItem); });
        g->addWidget(n, i + 1, 0);
        g->addWidget(w, i + 1, 1);
        g->addWidget(f, i + 1, 2);
        m_apNummer[i] = n;
        m_apWert[i] = w;
        m_apFormat[i] = f;
    }
    m_pSchreibNummer = new QLineEdit(QStringLiteral("0"), this);
    m_pSchreibNummer->setObjectName(QString::number(CRParameterModell::IDC_SCHREIB_NUMMER));
    m_pSchreibNummer->setMaxLength(3);
    m_pSchreibNummer->installEventFilter(this);
    m_pSchreibText = new QLineEdit(this);
    m_pSchreibText->setObjectName(QString::number(CRParameterModell::IDC_SCHREIB_TEXT));
    auto* uebernahme = new QPushButton(QStringLiteral("Übernahme"), this);
    uebernahme->setObjectName(QString::number(CRParameterModell::IDC_UEBERNAHME));
    uebernahme->setAutoDefault(false);
    // Only the text is passed. The number to write to has gone to the model earlier, when its edit
    // lost the focus.
    connect(uebernahme, &QPushButton::clicked, this,
            [this] { m_modell.Uebernahme(m_pSchreibText->text().toStdString()); });
    auto* quit = new QPushButton(QStringLiteral("Quit"), this);
    quit->setObjectName(QStringLiteral("2"));
    quit->setAutoDefault(false);
    connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // Row 0 holds the headings and parameter i sits in row i + 1, which makes kZeilen + 1 the
    // first free row.
    const int z = CRParameterModell::kZeilen + 1;
    g->addWidget(m_pSchreibNummer, z, 0);
    g->addWidget(m_pSchreibText, z, 1);
    g->addWidget(uebernahme, z, 2);
    g->addWidget(quit, z + 1, 2);
    ZeigeWerte();
    // From here until the window goes the machine side may deliver values.
    if (m_pOffen)
        *m_pOffen = true;
}

// Clears the flag at destruction, not at closing: a dialog that is closed but still exists counts
// as open.
CRParameterDialog::~CRParameterDialog()
{
    if (m_pOffen)
        *m_pOffen = false;
}

bool CRParameterDialog::event(QEvent* e)
{
    // The cast relies on the registered type being used for CRParameterNeuEreignis alone. Events
    // are handled in the dialog's own thread, so the labels can be set directly from here.
    if (e->type() == CRParameterNeuEreignis::Typ()) {
        OnRParameterNeu(static_cast<CRParameterNeuEreignis*>(e)->m_adWerte);
        return true;
    }
    return QDialog::event(e);
}

void CRParameterDialog::OnRParameterNeu(const std::array<double, CRParameterModell::kZeilen>& adWerte)
{
    // The model has to take the values first, since ZeigeWerte() fetches its texts from there.
    m_modell.NeueWerte(adWerte);
    ZeigeWerte();
}

void CRParameterDialog::ZeigeWerte()
{
    for (int i = 0; i < CRParameterModell::kZeilen; ++i)
        m_apWert[i]->setText(Qt8(m_modell.WertText(i)));
}

// Only watches and returns false on every path, so the edits still do their own focus handling.
// Numbers are taken when the focus leaves: typing 123 reaches the model once, not as 1, 12 and
// 123.
bool CRParameterDialog::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::FocusOut)
        return false;
    if (ziel == m_pSchreibNummer) {
        m_modell.SetzeSchreibNummer(m_pSchreibNummer->text().toStdString());
        return false;
    }
    for (int i = 0; i < CRParameterModell::kZeilen; ++i)
        if (ziel == m_apNummer[i])
            m_modell.SetzeRNummer(i, m_apNummer[i]->text().toStdString());
    return false;
}
