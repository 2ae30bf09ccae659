/*
 * Shows one error record in a fixed-size dialog of read-only fields. ErstelleFehlerDialogInhalt
 * first turns the record into display texts; the constructor then places groups, labels and fields
 * at dialog-unit coordinates, and a last pass measures the wrapped texts in pixels. A multi-line
 * field that is too low is enlarged, its group grows with it and the widgets below move down. That
 * pass relies on each widget having been entered in one common list when it was created.
 */
#include "oberflaeche/anwendung/QEXFehlerDialog.h"

#include "fendra/DialogEinheiten.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace {

QString Qt8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Multi-line texts carry CR LF as the system writes them.
QString Zeilen(const std::string& s) { return Qt8(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

// A field grows to at most this many lines; a longer text scrolls.
constexpr int kMaxZeilen = 8;

} // namespace

// The body reads the texts from m_inhalt, not from daten, so a null record needs no special case
// here; the pointer is kept without ownership.
CQEXFehlerDialog::CQEXFehlerDialog(QWidget* parent, const CFehlerDaten* daten,
                                   const std::filesystem::path& fehlertextVerzeichnis,
                                   const std::string& textInfo, const std::string& textWert)
    : QDialog(parent), m_pDaten(daten),
      m_inhalt(ErstelleFehlerDialogInhalt(daten, fehlertextVerzeichnis, textInfo, textWert))
{
    setObjectName(QStringLiteral("135"));
    setWindowTitle(QStringLiteral("Fehlerinfo"));
    // Must come before the dialog units, which are derived from this font; the measuring at the
    // end uses the same font.
    setFont(QFont(QStringLiteral("Arial"), 10));
    const CDialogEinheiten dlu(font());
    QSize groesse = dlu.Groesse(383, 190);

    std::vector<QWidget*> alle;
    auto gruppe = [&](const char* titel, int x, int y, int cx, int cy) {
        auto* g = new QGroupBox(QString::fromUtf8(titel), this);
        g->setGeometry(dlu.Rechteck(x, y, cx, cy));
        alle.push_back(g);
    };
    auto beschriftung = [&](const char* text, int x, int y, int cx) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setGeometry(dlu.Rechteck(x, y, cx, 10));
        alle.push_back(l);
    };
    auto feld = [&](int id, const QString& text, int x, int y, int cx, int cy) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(true);
        e->setGeometry(dlu.Rechteck(x, y, cx, cy));
        // A new line edit has its cursor at the end and would show the tail of a long text; this
        // shows its beginning.
        e->setCursorPosition(0);
        alle.push_back(e);
        return e;
    };
    // Texts of any length wrap at word boundaries; the field and everything below it grow
    // until the whole text shows, so nothing of a description is cut off at 800 x 600.
    std::vector<QPlainTextEdit*> wachsend;
    auto mehrzeilig = [&](int id, const QString& text, int x, int y, int cx, int cy) {
        auto* e = new QPlainTextEdit(text, this);
        e->setObjectName(QString::number(id));
        e->setReadOnly(true);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        e->setGeometry(dlu.Rechteck(x, y, cx, cy));
        alle.push_back(e);
        wachsend.push_back(e);
    };

    gruppe("Fehler", 7, 4, 369, 58);
    beschriftung("Fehlerort", 14, 18, 44);
    feld(1003, QString::number(m_inhalt.m_nFehlerort), 62, 16, 50, 12);
    beschriftung("Fehler-Nr.", 130, 18, 44);
    feld(1004, QString::number(m_inhalt.m_nFehlerNr), 176, 16, 50, 12);
    beschriftung("Beschreibung", 14, 38, 46);
    mehrzeilig(1330, Qt8(m_inhalt.m_strBeschreibung), 62, 36, 306, 14);

    gruppe("Datei", 7, 66, 369, 66);
    beschriftung("Dateiname", 14, 80, 44);
    mehrzeilig(1002, Qt8(m_inhalt.m_strDatei), 62, 78, 306, 12);
    beschriftung("Zeile", 14, 98, 44);
    mehrzeilig(1006, Zeilen(m_inhalt.m_strZeilentext), 62, 96, 224, 30);
    beschriftung("Zeilen-Nr.", 292, 98, 36);
    // Empty where the error concerns no line of a file.
    feld(1005, m_inhalt.m_bZeileAnzeigen ? QString::number(m_inhalt.m_nZeile) : QString(), 330, 96, 38, 12)
        ->setAlignment(Qt::AlignCenter);

    gruppe("Info", 7, 134, 300, 52);
    mehrzeilig(1328, Zeilen(m_inhalt.m_strInfoText), 14, 146, 286, 36);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setGeometry(dlu.Rechteck(316, 166, 60, 16));
    alle.push_back(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    const QFontMetrics fm(font());
    for (QPlainTextEdit* e : wachsend) {
        // Read afresh for each field, because an earlier field that grew may already have moved
        // this one.
        const QRect alt = e->geometry();
        // The text's width inside the frame and the document margin, as the edit wraps it.
        const int nRand = 2 * (e->frameWidth() + static_cast<int>(e->document()->documentMargin()));
        const int nBreite = std::max(1, alt.width() - nRand - 2);
        // The rectangle is practically unlimited in height, so the result is the height of the
        // whole wrapped text.
        const QRect text = fm.boundingRect(QRect(0, 0, nBreite, 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                                           e->toPlainText());
        // With a line spacing of 16 and nRand 10, three lines of 48 give 60 pixels; ten lines of
        // 160 are capped at 128 and give 140.
        const int nHoehe = std::min(text.height(), kMaxZeilen * fm.lineSpacing()) + nRand + 2;
        const int dy = nHoehe - alt.height();
        // Fields grow but do not shrink below their template height.
        if (dy <= 0)
            continue;
        e->setFixedHeight(nHoehe);
        e->setGeometry(alt.x(), alt.y(), alt.width(), nHoehe);
        for (QWidget* w : alle) {
            if (w == e)
                continue;
            // Widgets beside the field match neither case and stay: OK starts above the lower edge
            // of the info field, so it keeps its place when that field grows, but moves when a
            // field higher up does.
            QRect r = w->geometry();
            if (qobject_cast<QGroupBox*>(w) && r.top() < alt.top() && r.bottom() >= alt.bottom())
                r.setHeight(r.height() + dy); // the group around the field grows
            else if (r.top() >= alt.bottom())
                r.translate(0, dy); // what lies below moves down
            else
                continue;
            w->setGeometry(r);
        }
        groesse.rheight() += dy;
    }
    setFixedSize(groesse);
}
