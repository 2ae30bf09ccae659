/*
 * Shows the maintenance intervals with their hours and lets the settings be changed. The document
 * must open first: it fetches the program's CWartung, opens its archive if needed and hands it to
 * the frame, which builds the model and then the view on it. The one-second timer and each command
 * make the view reread the model, while the row chosen in the list goes the other way, into the
 * model. The settings dialog works on a copy that is handed back only after OK.
 */
#include "oberflaeche/bildschirme/verwaltung/WartungFrame.h"

#include "kern/anwendung/Programm.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "oberflaeche/bildschirme/verwaltung/PasswortDialog.h"
#include "oberflaeche/gemeinsam/DialogKnoepfe.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "oberflaeche/steuerelemente/ColorListCtrl.h"
#include "oberflaeche/steuerelemente/DatenAustausch.h"
#include "plattform/TextNummern.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Also the length of the text table in Zeige() and of the minimum widths in SetzeBreiten(); change
// them together with the model's column titles.
constexpr int kSpalten = 4;

QFont Schrift(const char* strName, int nHoehe)
{
    QFont f(QString::fromLatin1(strName));
    f.setPixelSize(nHoehe);
    f.setWeight(QFont::Medium);
    return f;
}

} // namespace

// ---------------------------------------------------------------------------- document

bool CWartungDoc::OnNewDocument()
{
    // Each return of false leaves m_pWartung unset. Wartung() dereferences that pointer, so a
    // frame may be built only after this method has returned true.
    if (!CMaschinenDoc::OnNewDocument())
        return false;
    IRahmenUmgebung& u = Umgebung();
    CProgramm* p = u.Programm();
    CWartung* w = p ? p->Wartung() : nullptr;
    if (!w)
        return false;
    // Opened once for the run: a screen opened again shows what the program has counted since.
    if (!w->IstOffen()) {
        // Without a configuration directory there is no place for the archive, and the screen does
        // not open.
        const std::string strVerzeichnis = umgebung::KonfigurationVerzeichnis(p).string();
        if (strVerzeichnis.empty())
            return false;
        std::string strFehler;
        // Passed to Oeffne(), which decides whether to ask. A result other than Yes counts as No,
        // and No is also the default button.
        const auto frage = [&u] {
            QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(u.Text(IDS_WARTUNG_LEERDATEI)),
                            QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
            box.setDefaultButton(QMessageBox::No);
            return box.exec() == QMessageBox::Yes;
        };
        // A loaded and a newly created archive both lead on to the screen; the other two results
        // end here, one by ending the program, the other with an error message.
        switch (w->Oeffne(strVerzeichnis, frage, &strFehler)) {
        case EWartungGeoeffnet::Geladen:
        case EWartungGeoeffnet::Angelegt:
            break;
        case EWartungGeoeffnet::Beenden:
            u.BeendeProgramm();
            return false;
        case EWartungGeoeffnet::Fehlerhaft:
            u.Meldungen().Meldung(u.Text(IDS_DATEI_NICHT_GELADEN) + "\n" + strFehler, IMeldungen::ESymbol::Fehler);
            return false;
        }
    }
    // Stored only now, when the archive is known to be open.
    m_pWartung = w;
    SetPathName(w->Pfad().string());
    return true;
}

// ---------------------------------------------------------------------------- form 306

CWartungView::CWartungView(CWartungModell& modell, CMaschinenFrame& rahmen, QWidget* parent)
    : QWidget(parent), m_modell(modell)
{
    setObjectName(QStringLiteral("306"));
    setAutoFillBackground(true);
    m_pListe = new CColorListCtrl(this);
    m_pListe->setObjectName(QString::number(CWartungModell::IDC_LISTE));
    m_pListe->setFont(Schrift("Courier", 13));
    m_pListe->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pListe->setColumnCount(kSpalten);
    QStringList kopf;
    for (int n : CWartungModell::Spalten())
        kopf << rahmen.QText(n);
    m_pListe->setHeaderLabels(kopf);
    // SetzeBreiten() works out the last column itself; Qt's own stretching would override that
    // width.
    m_pListe->header()->setStretchLastSection(false);
    m_pListe->header()->setSectionsMovable(false);

    auto* text = new QLabel(QStringLiteral("Betriebsstunden"), this);
    text->setObjectName(QString::number(CWartungModell::IDC_BETRIEBSSTUNDEN_TEXT));
    text->setFont(Schrift("Courier", 13));
    m_pStunden = new QLabel(this);
    m_pStunden->setObjectName(QString::number(CWartungModell::IDC_BETRIEBSSTUNDEN));
    m_pStunden->setFont(Schrift("Arial", 38));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pListe, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(text);
    zeile->addSpacing(20);
    zeile->addWidget(m_pStunden);
    zeile->addStretch(1);
    layout->addLayout(zeile);

    // Keeps the model's selection in step with the list. When no row is current, the item is null
    // and the model gets -1.
    connect(m_pListe, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* neu) {
        m_modell.SetzeAuswahl(neu ? m_pListe->indexOfTopLevelItem(neu) : -1);
    });
    // The viewport is watched rather than the list, because its width is what the columns can
    // really use, without frame and scroll bar.
    m_pListe->viewport()->installEventFilter(this);
    Zeige();
    SetzeBreiten();
}

// Brings the list in line with the model without rebuilding it: first the number of rows, then the
// texts that differ, then the selection. This keeps the refresh every second from disturbing the
// operator.
void CWartungView::Zeige()
{
    const std::vector<SWartungListenZeile> zeilen = m_modell.Zeilen();
    const int nAuswahl = m_modell.Auswahl();
    // Adding or removing rows can change the current item. Unblocked, that would call
    // SetzeAuswahl() and overwrite the selection that is restored below.
    const QSignalBlocker sperre(m_pListe);
    // Surplus rows go from the end: with 10 shown and 8 wanted, rows 9 and 8 are removed.
    // takeTopLevelItem() gives up ownership, so the item must be deleted here.
    while (m_pListe->topLevelItemCount() > static_cast<int>(zeilen.size()))
        delete m_pListe->takeTopLevelItem(m_pListe->topLevelItemCount() - 1);
    while (m_pListe->topLevelItemCount() < static_cast<int>(zeilen.size())) {
        // Creating the item with the list as parent appends it and makes the list its owner.
        auto* it = new QTreeWidgetItem(m_pListe);
        it->setTextAlignment(0, Qt::AlignHCenter | Qt::AlignVCenter);
        it->setTextAlignment(3, Qt::AlignHCenter | Qt::AlignVCenter);
    }
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        QTreeWidgetItem* it = m_pListe->topLevelItem(static_cast<int>(i));
        const SWartungListenZeile& z = zeilen[i];
        // The order is that of the columns: alarm, name, limit, hours.
        const std::string* texte[kSpalten] = {&z.strAlarm, &z.strName, &z.strGrenzwert, &z.strStunden};
        for (int s = 0; s < kSpalten; ++s)
            if (it->text(s) != Qt8(*texte[s]))
                it->setText(s, Qt8(*texte[s]));
    }
    // The selection stays on its row when the counts change.
    QTreeWidgetItem* auswahl = m_pListe->topLevelItem(nAuswahl);
    // A selection of -1 gives a null item, which clears the current row.
    if (auswahl != m_pListe->currentItem())
        m_pListe->setCurrentItem(auswahl);
    // Qt keeps the current and the selected row apart, so the current one may have lost its
    // highlight.
    if (auswahl && !auswahl->isSelected())
        auswahl->setSelected(true);
    m_pStunden->setText(Qt8(m_modell.Betriebsstunden()));
    m_pListe->viewport()->update();
}

bool CWartungView::eventFilter(QObject* o, QEvent* e)
{
    // The last column follows the list's width.
    if (o == m_pListe->viewport() && e->type() == QEvent::Resize)
        SetzeBreiten();
    // The filter only watches; the resize still reaches the viewport.
    return QWidget::eventFilter(o, e);
}

void CWartungView::SetzeBreiten()
{
    // Title width + 20; the interval at least 300, limit and current value at least 70, the
    // last column taking what remains of the list's width.
    const QFontMetrics fm(m_pListe->font());
    // Zero means that the title alone decides the width.
    const int anMin[kSpalten] = {0, 300, 70, 70};
    int nSumme = 0;
    for (int s = 0; s < kSpalten; ++s) {
        int n = std::max(fm.horizontalAdvance(m_pListe->headerItem()->text(s)) + 20, anMin[s]);
        // nSumme holds the columns before this one. With 80, 300 and 70 it is 450, so a viewport
        // of 700 gives the last column 250; at 500 only 50 would remain, and the minimum of at
        // least 70 wins.
        if (s == kSpalten - 1)
            n = std::max(n, m_pListe->viewport()->width() - nSumme);
        m_pListe->setColumnWidth(s, n);
        nSumme += n;
    }
}

// ---------------------------------------------------------------------------- dialog 1555

CWartungKonfigDialog::CWartungKonfigDialog(const SWartungEinstellungen& e, TextSuche texte, QWidget* parent)
    : QDialog(parent), m_e(e), m_texte(std::move(texte))
{
    setObjectName(QStringLiteral("1555"));
    setWindowTitle(QStringLiteral("Wartungseinstellungen"));
    setModal(true);
    // felder, werte and m_apFelder share one index, here and in accept().
    const std::vector<SFeld> felder = CWartungModell::EinstellungsFelder();
    const std::vector<double> werte = CWartungModell::Werte(e);
    constexpr int kN = static_cast<int>(CWartungDaten::kIntervalle);

    auto* aussen = new QVBoxLayout(this);
    auto* gitter = new QGridLayout;
    gitter->setVerticalSpacing(2);
    aussen->addLayout(gitter);
    gitter->addWidget(new QLabel(QStringLiteral("aktuell"), this), 0, 1);
    gitter->addWidget(new QLabel(QStringLiteral("Grenzwerte"), this), 0, 2);
    gitter->addWidget(new QLabel(QStringLiteral("aktiv"), this), 0, 3);
    for (int i = 0; i < kN; ++i)
        gitter->addWidget(new QLabel(m_texte ? m_texte(CWartung::kErsterName + i) : QString(), this), i + 1, 0);
    // Counters, limits and switches column by column, as the ids run; then the hours.
    for (std::size_t f = 0; f < felder.size(); ++f) {
        // With kN = 10, field 13 lands in row 4, column 2, the limit of the fourth interval.
        // Fields from 3 * kN on go to row kN + 2, below an empty row.
        const int nZeile = f < 3 * kN ? static_cast<int>(f) % kN + 1 : kN + 2;
        const int nSpalte = f < 3 * kN ? static_cast<int>(f) / kN + 1 : 1;
        QWidget* w = nullptr;
        if (felder[f].art == EFeldArt::Schalter) {
            auto* c = new QCheckBox(this);
            c->setChecked(werte[f] != 0.0);
            w = c;
        } else {
            auto* l = new QLineEdit(Qt8(FeldText(felder[f], werte[f])), this);
            l->setAlignment(Qt::AlignRight);
            l->setMaximumWidth(90);
            w = l;
        }
        w->setObjectName(QString::number(felder[f].nId));
        gitter->addWidget(w, nZeile, nSpalte);
        // accept() reads the controls back by position, so this order must match the fields.
        m_apFelder.push_back(w);
    }
    gitter->addWidget(new QLabel(QStringLiteral("Betriebsstunden"), this), kN + 2, 0);

    aussen->addLayout(DialogKnopfZeile(*this));
    m_apFelder.front()->setFocus();
}

// Reads the controls and checks them together. On an error the dialog stays open with m_e
// unchanged.
void CWartungKonfigDialog::accept()
{
    const std::vector<SFeld> felder = CWartungModell::EinstellungsFelder();
    std::vector<std::string> texte;
    std::vector<double> werte(felder.size());
    for (std::size_t f = 0; f < felder.size(); ++f) {
        if (auto* c = qobject_cast<QCheckBox*>(m_apFelder[f])) {
            werte[f] = c->isChecked() ? 1.0 : 0.0;
            // A switch needs no parsing, but the empty text keeps the indexes of texte and felder
            // equal.
            texte.emplace_back();
        } else {
            texte.push_back(qobject_cast<QLineEdit*>(m_apFelder[f])->text().toStdString());
        }
    }
    const SFeldFehler fehler = LeseFelder(felder, texte, werte);
    // A negative index means that no field was rejected; otherwise it names the field to report.
    if (fehler.nIndex >= 0) {
        // The values stay as they were until OK succeeds.
        CDatenAustausch dx(this, true, m_texte);
        dx.PrepareCtrl(felder[static_cast<std::size_t>(fehler.nIndex)].nId);
        dx.Melde(fehler.ergebnis);
        return;
    }
    m_e = CWartungModell::Einstellungen(werte);
    QDialog::accept();
}

// ---------------------------------------------------------------------------- frame

CWartungFrame::CWartungFrame(CMainFrame& rahmen, CWartungDoc& dokument)
    : CMaschinenFrame(rahmen, dokument, 307, CWartungModell::kTitel, CWartungModell::Menue())
{
    // The model must exist before the view, whose constructor already reads rows and hours from
    // it.
    m_pModell = std::make_unique<CWartungModell>(*this, *this, dokument.Wartung());
    m_pView = new CWartungView(*m_pModell, *this, this);
    setWidget(m_pView);
    // Started last, because Aktualisiere() uses the view.
    StarteTimer(1000);
}

CWartungFrame::~CWartungFrame() = default;

void CWartungFrame::OnSetFocus()
{
    ZeigeTasten(CWartungModell::Tasten());
    // Up and Down move through the intervals.
    m_pView->Liste().setFocus();
}

bool CWartungFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CWartungFrame::OnBefehl(unsigned nBefehl)
{
    const bool b = m_pModell->OnBefehl(nBefehl);
    // Shown right after the command, handled or not, so a change does not wait for the next timer
    // tick.
    m_pView->Zeige();
    return b;
}

void CWartungFrame::Aktualisiere() { m_pView->Zeige(); }

bool CWartungFrame::Passwort()
{
    CPasswortDialog dlg(Hauptrahmen().Umgebung().Passwort(), [this](int n) { return QText(n); }, this);
    return dlg.exec() == QDialog::Accepted;
}

// e is both input and result; it is overwritten only after OK, and false means it is unchanged.
bool CWartungFrame::Einstellungen(SWartungEinstellungen& e)
{
    CWartungKonfigDialog dlg(e, [this](int n) { return QText(n); }, this);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    e = dlg.Werte();
    return true;
}
