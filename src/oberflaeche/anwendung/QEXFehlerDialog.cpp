#include "oberflaeche/anwendung/QEXFehlerDialog.h"

#include "fendra/DialogEinheiten.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Multi-line texts carry CR LF as the system writes them.
QString Zeilen(const std::string& s) { return Qt8(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

} // namespace

CQEXFehlerDialog::CQEXFehlerDialog(QWidget* parent, const CFehlerDaten* daten,
                                   const std::filesystem::path& fehlertextVerzeichnis,
                                   const std::string& textInfo, const std::string& textWert)
    : QDialog(parent), m_pDaten(daten),
      m_inhalt(ErstelleFehlerDialogInhalt(daten, fehlertextVerzeichnis, textInfo, textWert))
{
    setObjectName(QStringLiteral("135"));
    setWindowTitle(QStringLiteral("Fehlerinfo"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    const CDialogEinheiten dlu(font());
    setFixedSize(dlu.Groesse(383, 190));

    auto gruppe = [&](const char* titel, int x, int y, int cx, int cy) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), this);
        g->setGeometry(dlu.Rechteck(x, y, cx, cy));
        return g;
    };
    auto beschriftung = [&](const char* text, int x, int y, int cx) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(dlu.Rechteck(x, y, cx, 10));
    };
    auto feld = [&](int id, const QString& text, int x, int y, int cx, int cy) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(true);
        e->setGeometry(dlu.Rechteck(x, y, cx, cy));
        e->setCursorPosition(0);
        return e;
    };
    auto mehrzeilig = [&](int id, const QString& text, int x, int y, int cx, int cy) {
        auto* e = new QPlainTextEdit(text, this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(true);
        e->setGeometry(dlu.Rechteck(x, y, cx, cy));
    };

    gruppe("Fehler", 7, 4, 369, 58);
    beschriftung("Fehlerort", 14, 18, 44);
    feld(1003, QString::number(m_inhalt.m_nFehlerort), 62, 16, 50, 12);
    beschriftung("Fehler-Nr.", 130, 18, 44);
    feld(1004, QString::number(m_inhalt.m_nFehlerNr), 176, 16, 50, 12);
    beschriftung("Beschreibung", 14, 38, 46);
    feld(1330, Qt8(m_inhalt.m_strBeschreibung), 62, 36, 306, 14);

    gruppe("Datei", 7, 66, 369, 66);
    beschriftung("Dateiname", 14, 80, 44);
    feld(1002, Qt8(m_inhalt.m_strDatei), 62, 78, 306, 12);
    beschriftung("Zeile", 14, 98, 44);
    mehrzeilig(1006, Zeilen(m_inhalt.m_strZeilentext), 62, 96, 224, 30);
    beschriftung("Zeilen-Nr.", 292, 98, 36);
    feld(1005, QString::number(m_inhalt.m_nZeile), 330, 96, 38, 12)->setAlignment(Qt::AlignCenter);

    gruppe("Info", 7, 134, 300, 52);
    mehrzeilig(1328, Zeilen(m_inhalt.m_strInfoText), 14, 146, 286, 36);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(dlu.Rechteck(316, 166, 60, 16));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
