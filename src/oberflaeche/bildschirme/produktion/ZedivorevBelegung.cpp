/*
 * Shows which set-up place of the machine holds what, as a form of four rows and as a scaled
 * graphic, and prints both on one sheet. Neither widget stores the occupancy: each calls the data
 * function it was given and hands the result to the belegung functions, which work out rows,
 * figures and clamp table. The form changes only when Aktualisiere runs, while the graphic reads
 * the data at each paint. The print uses the same Zeichne as the screen, with a larger target
 * size, and then moves one y coordinate down the page for the form and the table.
 */
#include "oberflaeche/bildschirme/produktion/ZedivorevBelegung.h"

#include "kern/datenmodell/BgDaten.h"
#include "kern/maschinendaten/ZedivorevDaten.h"
#include "oberflaeche/bildschirme/produktion/AufspannplatzDialog.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Decodes the string as UTF-8, which is what fromStdString expects.
QString Qt8(const std::string& s) { return QString::fromStdString(s); }

// Control ids of the form's four rows: button, place, Soll, Ist, name, length, info, profile,
// variant marker, sketch.
constexpr int kIds[4][10] = {
    {1662, 1202, 1365, 1204, 1359, 1309, 1113, 1208, 1395, 1211},
    {1663, 1213, 1028, 1200, 1215, 1230, 1347, 1217, 1399, 1219},
    {1664, 1221, 1021, 1022, 1223, 1373, 1117, 1101, 1402, 1103},
    {1665, 1105, 1023, 1027, 1107, 1234, 1177, 1109, 1406, 1111},
};

} // namespace

// ---------------------------------------------------------------------------- form

CZedivorevBelegungListeView::CZedivorevBelegungListeView(std::function<CBelegungDaten()> daten,
                                                         std::function<void(short)> position, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten))
{
    setObjectName(QStringLiteral("160"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* raster = new QGridLayout(this);
    const char* kopf[] = {"", "", "Soll", "Ist", "Teile-Nr.", "Länge", "Info-Text", "Profil "};
    // Only the first eight grid columns have a title; the variant marker in column 8 and the
    // sketch in column 9 stay without one.
    for (int s = 0; s < 8; ++s)
        raster->addWidget(new QLabel(QString::fromUtf8(kopf[s]), this), 0, s);
    for (int r = 0; r < 4; ++r) {
        SZeile& z = m_aZeilen[static_cast<std::size_t>(r)];
        z.pKnopf = new QPushButton(QStringLiteral("Position"), this);
        z.pKnopf->setObjectName(QString::number(kIds[r][0]));
        z.pKnopf->setFocusPolicy(Qt::StrongFocus);
        // The row's place is looked up at the click, not now, so the button follows each later
        // Aktualisiere. r and position are copied because both are gone once the constructor
        // returns.
        connect(z.pKnopf, &QPushButton::clicked, this, [this, r, position] {
            // A button of an empty row does nothing.
            if (const short p = m_anPlatz[static_cast<std::size_t>(r)]; p >= 0)
                position(p);
        });
        raster->addWidget(z.pKnopf, r + 1, 0);
        for (int s = 0; s < 8; ++s) {
            // Entry 0 of kIds belongs to the button, so label s takes id and grid column s + 1. In
            // the first row s = 0 gives id 1202 in column 1, and s = 7 gives 1395 in column 8, the
            // marker, which alone has no sunken frame.
            auto* l = new QLabel(this);
            l->setObjectName(QString::number(kIds[r][s + 1]));
            if (s < 7)
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            z.apFelder[static_cast<std::size_t>(s)] = l;
            raster->addWidget(l, r + 1, s + 1);
        }
        // The marker's text is set once here. Aktualisiere writes only labels 0 to 6 and merely
        // shows or hides this one.
        z.apFelder[7]->setText(QStringLiteral("V"));
        z.pSkizze = new QLabel(this);
        z.pSkizze->setObjectName(QString::number(kIds[r][9]));
        z.pSkizze->setFixedSize(belegung::SKIZZE_FORMULAR.w, belegung::SKIZZE_FORMULAR.h);
        raster->addWidget(z.pSkizze, r + 1, 9);
    }
    raster->setColumnStretch(6, 1);
    // The rows keep their height at the top; the form's rest stays empty.
    raster->setRowStretch(5, 1);
    // The data function is called from here already, so it must be usable before the constructor
    // returns.
    Aktualisiere();
}

void CZedivorevBelegungListeView::Aktualisiere()
{
    const std::vector<SBelegungZeile> zeilen = belegung::Zeilen(m_daten());
    for (std::size_t r = 0; r < 4; ++r) {
        SZeile& z = m_aZeilen[r];
        // With two rows from the model, r = 0 and 1 are shown, and r = 2 and 3 are hidden and get
        // place -1, which their buttons ignore. Rows after the fourth have no place in the form.
        const bool bDa = r < zeilen.size();
        m_anPlatz[r] = bDa ? zeilen[r].nPlatz : short{-1};
        z.pKnopf->setVisible(bDa);
        z.pSkizze->setVisible(bDa);
        for (QLabel* l : z.apFelder)
            l->setVisible(bDa);
        if (!bDa)
            continue;
        const SBelegungZeile& d = zeilen[r];
        const std::string* texte[] = {&d.strPlatz, &d.strSoll,   &d.strIst,   &d.strName,
                                      &d.strLaenge, &d.strInfo, &d.strProfil};
        for (std::size_t s = 0; s < 7; ++s)
            z.apFelder[s]->setText(Qt8(*texte[s]));
        // Must follow the loop that made all labels of the row visible, or the marker would show
        // for rows without a variant as well.
        z.apFelder[7]->setVisible(d.bVariante);
        z.pSkizze->setPixmap(QPixmap::fromImage(Skizze(*d.pBg, false)));
    }
}

void CZedivorevBelegungListeView::Drucke(QPainter& p, double k)
{
    // The caller may have moved the painter's origin already; save and restore keep this scaling
    // from leaking into what it draws next.
    p.save();
    p.scale(k, k);
    // DrawChildren alone leaves out the form's own background, so only the labels, buttons and
    // sketches reach the paper.
    render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    // An outline reaches one unit past the rectangle's width and height, hence the 1 taken off so
    // that the right and bottom edges stay inside the form.
    p.drawRect(QRect(QPoint(0, 0), size()).adjusted(0, 0, -1, -1));
    p.restore();
}

// ---------------------------------------------------------------------------- graphic

CZedivorevBelegungGraphikView::CZedivorevBelegungGraphikView(std::function<CBelegungDaten()> daten,
                                                             double dLogischerBereich, QWidget* parent)
    : QWidget(parent), m_daten(std::move(daten)), m_dLogischerBereich(dLogischerBereich > 0 ? dLogischerBereich : 30000.0)
{
    // A range of zero or less was replaced by 30000 in the initialiser, so the scale is computed
    // from a positive range.
    setObjectName(QStringLiteral("CZedivorevBelegungGraphikView"));
    setMinimumHeight(60);
}

void CZedivorevBelegungGraphikView::Zeichne(QPainter& p, const SBelegungMassstab& m, int w, int h, bool bDrucken)
{
    const CBelegungDaten d = m_daten();
    // An empty extent would mean a division by zero in the scale below, so nothing is drawn.
    if (m.cx <= 0 || m.cy <= 0)
        return;
    // Isotropic: one scale for both axes, logical y upwards from the bottom of the window.
    const double s = std::min(static_cast<double>(w) / m.cx, static_cast<double>(h) / m.cy);
    // Flips y as it scales. With w = 800, h = 100, cx = 1600 and cy = 100 the scale is min(0.5, 1)
    // = 0.5; logical y = 100 lands at 0, the top, and y = 0 at 50.
    auto geraet = [&](plattform::CPoint q) { return QPointF(q.x * s, (m.cy - q.y) * s); };
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont schrift = p.font();
    // The font grows with the target: 12 pixels at the widget's own height, 48 when printing four
    // times as high, and at least 8.
    schrift.setPixelSize(std::max(8, static_cast<int>(std::lround(12.0 * h / std::max(1, height())))));
    p.setFont(schrift);
    for (const SBelegungFigur& f : belegung::Figuren(d, m, bDrucken)) {
        // A pen of width 0 stays one device pixel wide whatever the scale.
        p.setPen(QPen(ZuQColor(f.crStift), 0));
        switch (f.eArt) {
        case SBelegungFigur::EArt::Linie:
            p.drawLine(geraet(f.aPunkte[0]), geraet(f.aPunkte[1]));
            break;
        case SBelegungFigur::EArt::Polygon: {
            QPolygonF poly;
            for (const auto& q : f.aPunkte)
                poly << geraet(q);
            // Set anew for each polygon, because the painter would otherwise keep the hatching of
            // the one before.
            p.setBrush(f.crSchraffur ? QBrush(ZuQColor(*f.crSchraffur), Qt::BDiagPattern) : QBrush(Qt::NoBrush));
            p.drawPolygon(poly);
            break;
        }
        case SBelegungFigur::EArt::Text: {
            const QPointF a = geraet(f.aPunkte[0]);
            const QString t = Qt8(f.strText);
            const QFontMetrics fm(p.font());
            // drawText takes the start of the baseline. Half the text width to the left and the
            // ascent downwards make the figure's point the top centre of the text.
            p.drawText(QPointF(a.x() - fm.horizontalAdvance(t) / 2.0, a.y() + fm.ascent()), t);
            break;
        }
        }
    }
}

void CZedivorevBelegungGraphikView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const CBelegungDaten d = m_daten();
    // Without a machine the scale is asked for with a travel of 0.
    const double dXMax = d.pMaschine ? d.pMaschine->m_dXMax : 0.0;
    Zeichne(p, belegung::Massstab(width(), height(), m_dLogischerBereich, dXMax), width(), height(), false);
}

void CZedivorevBelegungGraphikView::DruckeRuestblatt(QPrinter& drucker, CZedivorevBelegungListeView* pListe)
{
    QPainter p(&drucker);
    const QRect seite = drucker.pageLayout().paintRectPixels(drucker.resolution());
    // The largest factor at which the view fits the page both ways: a page of 4800 x 6800 and a
    // view of 1200 x 400 give min(4, 17) = 4.
    const double k = std::min(static_cast<double>(seite.width()) / std::max(1, width()),
                              static_cast<double>(seite.height()) / std::max(1, height()));
    const CBelegungDaten d = m_daten();
    const double dXMax = d.pMaschine ? d.pMaschine->m_dXMax : 0.0;
    // The graphic at the view's size times k, black scale on white paper.
    const int wg = static_cast<int>(width() * k), hg = static_cast<int>(height() * k);
    Zeichne(p, belegung::Massstab(wg, hg, m_dLogischerBereich, dXMax), wg, hg, true);
    // The form starts 50 view pixels below the graphic, and the frame drawn later ends at 39,
    // which leaves a gap of 11 between them.
    double y = (height() + 50) * k;
    if (pListe) {
        // The form has a fit of its own, but the smaller of kl and k is used, so it is not
        // enlarged more than the graphic. The same factor must move y on, or the table would not
        // start right below the form.
        const double kl = std::min(static_cast<double>(seite.width()) / std::max(1, pListe->width()),
                                   static_cast<double>(seite.height()) / std::max(1, pListe->height()));
        p.save();
        p.translate(0, y);
        pListe->Drucke(p, std::min(k, kl));
        p.restore();
        y += (pListe->height() + 10) * std::min(k, kl);
    }
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0, 0, (width() - 1) * k, (height() + 39) * k));

    // The clamp table.
    QFont schrift = p.font();
    schrift.setPixelSize(std::max(8, static_cast<int>(12 * k)));
    p.setFont(schrift);
    const QFontMetrics fm(schrift);
    y += 20 * k;
    const double x0 = 40 * k;
    // Each column starts 40 scaled pixels after the text before it, measured in the print font;
    // "Spannbock 99" stands in for the widest expected name.
    const double x1 = x0 + 40 * k + fm.horizontalAdvance(QStringLiteral("Spannbock 99"));
    const double x2 = x1 + 40 * k + fm.horizontalAdvance(QStringLiteral("Position"));
    const double x3 = x2 + 40 * k + fm.horizontalAdvance(QStringLiteral("min. Position"));
    p.drawText(QPointF(x1, y + fm.ascent()), QStringLiteral("Position"));
    p.drawText(QPointF(x2, y + fm.ascent()), QStringLiteral("min. Position"));
    p.drawText(QPointF(x3, y + fm.ascent()), QStringLiteral("max. Position"));
    for (const SSpannbockTabellenZeile& z : belegung::SpannbockTabelle(d)) {
        y += 2 * fm.height();
        p.drawText(QPointF(x0, y + fm.ascent()), Qt8(z.strName));
        p.drawText(QPointF(x1, y + fm.ascent()), Qt8(z.strPosition));
        p.drawText(QPointF(x2, y + fm.ascent()), Qt8(z.strMin));
        p.drawText(QPointF(x3, y + fm.ascent()), Qt8(z.strMax));
    }
}
