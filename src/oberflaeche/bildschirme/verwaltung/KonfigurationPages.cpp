/*
 * Supplies the pages of the two property sheets of the configuration screen. The field pages
 * follow one pattern: a matching namespace gives the field list, loads the values from the record
 * for the base class, and writes m_aWerte back in SchreibeDaten. The type page adds a speed choice
 * and its own locking, and the path page is built by hand from line edits. No page changes a
 * record by itself; the caller runs SchreibeDaten once the sheet was accepted.
 */
#include "oberflaeche/bildschirme/verwaltung/KonfigurationPages.h"

#include "kern/bildschirme/verwaltung/KonfigurationSeiten.h"
#include "kern/konfiguration/Programmeinstellungen.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

CPageAllgemeineDaten::CPageAllgemeineDaten(const CZedivorevDaten& d, CFeldFormular::TextSuche texte)
    : CFeldSeite(1542, QStringLiteral("allgemeine Daten"), seiteallgemein::Felder(),
                 seiteallgemein::Lade(d), std::move(texte))
{
}

void CPageAllgemeineDaten::SchreibeDaten(CZedivorevDaten& d) const
{
    seiteallgemein::Schreibe(m_aWerte, d);
}

// Unlike the general page, this one hands a password checker to the base class.
CPageZedivorevdaten::CPageZedivorevdaten(const CZedivorevDaten& d, CFeldFormular::TextSuche texte,
                                         IPasswortPruefer* pruefer)
    : CFeldSeite(147, QStringLiteral("Zedivorevdaten"), seitezedivorev::Felder(),
                 seitezedivorev::Lade(d), std::move(texte), pruefer)
{
}

void CPageZedivorevdaten::SchreibeDaten(CZedivorevDaten& d) const
{
    seitezedivorev::Schreibe(m_aWerte, d);
}

CPageSystemkonfiguration::CPageSystemkonfiguration(const CZedivorevDaten& d,
                                                   CFeldFormular::TextSuche texte,
                                                   IPasswortPruefer* pruefer)
    : CFeldSeite(1541, QStringLiteral("Systemkonfiguration"), seitesystem::Felder(),
                 seitesystem::Lade(d), std::move(texte), pruefer)
{
}

void CPageSystemkonfiguration::SchreibeDaten(CZedivorevDaten& d) const
{
    seitesystem::Schreibe(m_aWerte, d);
}

// The maximum speed is not among the form's values, so the page keeps it in m_lMaxDrehzahl and
// passes it separately when writing.
CPageZedivorevdatenTyp::CPageZedivorevdatenTyp(const CZedivorevDatenTyp& d,
                                               CFeldFormular::TextSuche texte,
                                               IPasswortPruefer* pruefer)
    : CFeldSeite(1549, QStringLiteral("Zedivorevdaten QEX"), seitetyp::Felder(),
                 seitetyp::Lade(d), std::move(texte), pruefer),
      m_lMaxDrehzahl(d.m_lMaxDrehzahl)
{
    auto* gruppe = new QGroupBox(QStringLiteral("max. Drehzahl"), this);
    auto* g = new QGridLayout(gruppe);
    m_p18000 = new QRadioButton(QStringLiteral("18000 U/min"), gruppe);
    m_p18000->setObjectName(QString::number(seitetyp::IDC_DREHZAHL_18000));
    m_p24000 = new QRadioButton(QStringLiteral("24000 U/min"), gruppe);
    m_p24000->setObjectName(QString::number(seitetyp::IDC_DREHZAHL_24000));
    g->addWidget(m_p18000, 0, 0);
    g->addWidget(m_p24000, 0, 1);
    // rowCount is read before the group is added, so the group lands in a new row below the
    // existing fields, three columns wide.
    Gitter()->addWidget(gruppe, Gitter()->rowCount(), 0, 1, 3);
    // A speed that is neither stays unless a button is chosen.
    m_p18000->setChecked(m_lMaxDrehzahl == 18000);
    // With a stored 20000 both buttons stay off, and SchreibeDaten hands 20000 back unchanged.
    m_p24000->setChecked(m_lMaxDrehzahl == 24000);
    // The clicked signal comes from the operator and not from setChecked, so the presetting above
    // cannot alter the stored speed.
    connect(m_p18000, &QRadioButton::clicked, this, [this] { m_lMaxDrehzahl = 18000; });
    connect(m_p24000, &QRadioButton::clicked, this, [this] { m_lMaxDrehzahl = 24000; });

    // What the base locked, the page opens partly: spray interval, ports and their switches.
    Formular().SetzeNurLesen(false);
    // The cast is unchecked, so both numbers must belong to line edits of this form.
    for (int nId : {1581, 1583})
        static_cast<QLineEdit*>(Formular().Steuerelement(nId))->setReadOnly(true);
    // The speed buttons were created outside the form, so its read-only switch does not reach them
    // and they are locked by hand.
    m_p18000->setEnabled(false);
    m_p24000->setEnabled(false);
    Formular().Steuerelement(seitetyp::IDC_PROTOKOLL)->setEnabled(false);
}

void CPageZedivorevdatenTyp::Entsperre()
{
    // The base class does its own unlocking first; the page then frees the controls that its
    // constructor had disabled individually.
    CFeldSeite::Entsperre();
    m_p18000->setEnabled(true);
    m_p24000->setEnabled(true);
    Formular().Steuerelement(seitetyp::IDC_PROTOKOLL)->setEnabled(true);
}

void CPageZedivorevdatenTyp::SchreibeDaten(CZedivorevDatenTyp& d) const
{
    seitetyp::Schreibe(m_aWerte, m_lMaxDrehzahl, d);
}

// Each path gets a row with label, line edit and selection button. The numbers serve as object
// names, by which Waehle later finds the buttons.
CPageProgrammeinstellungAllgemeineDaten::CPageProgrammeinstellungAllgemeineDaten(
    const CProgrammeinstellungen& p, QString strTitelAuswahl)
    : m_strTitelAuswahl(std::move(strTitelAuswahl))
{
    setObjectName(QStringLiteral("394"));
    setWindowTitle(QStringLiteral("Programmpfade"));
    auto* g = new QGridLayout(this);
    auto zeile = [&](int nZeile, const char* text, int nEdit, int nKnopf, const std::string& wert) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        auto* e = new QLineEdit(Qt8(wert), this);
        e->setObjectName(QString::number(nEdit));
        auto* k = new QPushButton(QStringLiteral("..."), this);
        k->setObjectName(QString::number(nKnopf));
        // In a dialog a push button is otherwise an auto-default button, and Enter could open the
        // folder choice.
        k->setAutoDefault(false);
        g->addWidget(l, nZeile, 0);
        g->addWidget(e, nZeile, 1);
        g->addWidget(k, nZeile, 2);
        // The line edit pointer is captured by value, because the handler runs long after this
        // helper's local variables are gone.
        connect(k, &QPushButton::clicked, this, [this, e] { Waehle(e); });
        return e;
    };
    m_pLesen = zeile(0, "Standardverzeichnis lesen", IDC_LESEN, IDC_LESEN_WAEHLEN,
                     p.m_strStandardverzeichnisLesen);
    m_pSchreiben = zeile(1, "Standardverzeichnis schreiben", IDC_SCHREIBEN, IDC_SCHREIBEN_WAEHLEN,
                         p.m_strStandardverzeichnisSchreiben);
    // The empty third row takes up spare height and keeps the two path rows at the top.
    g->setRowStretch(2, 1);
}

void CPageProgrammeinstellungAllgemeineDaten::Waehle(QLineEdit* ziel)
{
    // Both buttons are off while the folder choice is open.
    auto* k1 = findChild<QPushButton*>(QString::number(IDC_LESEN_WAEHLEN));
    auto* k2 = findChild<QPushButton*>(QString::number(IDC_SCHREIBEN_WAEHLEN));
    k1->setEnabled(false);
    k2->setEnabled(false);
    // The choice starts in the folder named in the field. Cancelling returns an empty string, and
    // the field then keeps its text.
    const QString pfad = QFileDialog::getExistingDirectory(this, m_strTitelAuswahl, ziel->text(),
                                                           QFileDialog::ShowDirsOnly);
    if (!pfad.isEmpty())
        ziel->setText(pfad);
    k1->setEnabled(true);
    k2->setEnabled(true);
}

void CPageProgrammeinstellungAllgemeineDaten::SchreibeDaten(CProgrammeinstellungen& p) const
{
    // The text in the fields counts, whether typed or chosen; an emptied field writes an empty
    // path.
    p.m_strStandardverzeichnisLesen = m_pLesen->text().toStdString();
    p.m_strStandardverzeichnisSchreiben = m_pSchreiben->text().toStdString();
}
