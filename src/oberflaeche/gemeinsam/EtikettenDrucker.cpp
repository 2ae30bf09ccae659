/*
 * Draws a label from a layout in millimetres and a set of values, and runs the printing of such
 * labels as one job. ZeichneEtikett knows nothing of the printer, so any painter with a matching
 * scale can use it. The printer class keeps the layout from Beginne, starts its painter at the
 * first Drucke and holds it open across the pages until Ende. The printer is held by reference and
 * has to outlive the object.
 */
#include "oberflaeche/gemeinsam/EtikettenDrucker.h"

#include <QApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include <zint.h>

namespace {

// The modules of quiet zone on each side of the bars, which a reader needs.
constexpr double kRuhezone = 10.0;

void ZeichneBarCode(QPainter& p, const std::string& strCode, const QRectF& box)
{
    zint_symbol* s = ZBarcode_Create();
    if (!s)
        return;
    s->symbology = BARCODE_C25INTER;
    s->option_2 = 0; // no check digit
    s->show_hrt = 0;
    // Codes below ZINT_ERROR are success or mere warnings, so such a symbol is still drawn; after
    // an error the box stays white.
    if (ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(strCode.data()), static_cast<int>(strCode.size())) < ZINT_ERROR &&
        ZBarcode_Buffer_Vector(s, 0) < ZINT_ERROR && s->vector && s->vector->width > 0 && s->vector->height > 0) {
        // The width is shared out over the bars and both quiet zones: a vector 80 wide in a box of
        // 400 gives 400 / (80 + 20) = 4 per unit, and the bars start 40 from the left edge.
        const double sx = box.width() / (s->vector->width + 2 * kRuhezone);
        const double sy = box.height() / s->vector->height;
        for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
            p.fillRect(QRectF(box.left() + (r->x + kRuhezone) * sx, box.top() + r->y * sy, r->width * sx, r->height * sy),
                       Qt::black);
    }
    ZBarcode_Delete(s);
}

} // namespace

void ZeichneEtikett(QPainter& p, const CEtikettenLayout& layout, const SEtikettWerte& werte, double dPunkteJeMm)
{
    p.save();
    p.fillRect(QRectF(0, 0, layout.m_dBreite * dPunkteJeMm, layout.m_dHoehe * dPunkteJeMm), Qt::white);
    p.setPen(Qt::black);
    for (const SEtikettFeld& f : layout.m_aFelder) {
        const QRectF box(f.dX * dPunkteJeMm, f.dY * dPunkteJeMm, f.dBreite * dPunkteJeMm, f.dHoehe * dPunkteJeMm);
        const std::string& wert = werte[static_cast<std::size_t>(f.nVariable)];
        if (f.nVariable == ETIKETT_BARCODE) {
            ZeichneBarCode(p, wert, box);
            continue;
        }
        QFont schrift(QStringLiteral("Liberation Sans"));
        // The size is in points and follows the device's resolution, not dPunkteJeMm, so the two
        // have to agree or text and boxes drift apart.
        schrift.setPointSizeF(f.dSchrift);
        p.setFont(schrift);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, QString::fromStdString(wert));
    }
    p.restore();
}

CEtikettenDrucker::CEtikettenDrucker(QPrinter& drucker, QWidget* pEltern, QString strTitel,
                                     std::function<void(const std::string&)> meldung,
                                     std::function<bool(QPrinter&)> optionen)
    : m_drucker(drucker), m_pEltern(pEltern), m_strTitel(std::move(strTitel)), m_meldung(std::move(meldung)),
      m_optionen(std::move(optionen))
{
}

CEtikettenDrucker::~CEtikettenDrucker() { Ende(); }

int CEtikettenDrucker::Beginne(const CEtikettenLayout& layout)
{
    m_layout = layout;
    m_drucker.setPageLayout(QPageLayout(QPageSize(QSizeF(layout.m_dBreite, layout.m_dHoehe), QPageSize::Millimeter),
                                        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // Puts the origin at the corner of the paper instead of the printable area, as the layout
    // measures from there.
    m_drucker.setFullPage(true);
    return 0;
}

bool CEtikettenDrucker::Optionen()
{
    if (m_optionen)
        return m_optionen(m_drucker);
    QPrintDialog dlg(&m_drucker, m_pEltern);
    dlg.setWindowTitle(m_strTitel);
    return dlg.exec() == QDialog::Accepted;
}

void CEtikettenDrucker::BoxText(const std::string& strText, int nProzent)
{
    if (!m_pBox) {
        m_pBox = std::make_unique<QProgressDialog>(m_pEltern);
        m_pBox->setWindowTitle(m_strTitel);
        m_pBox->setRange(0, 100);
        m_pBox->setMinimumDuration(0);
        m_pBox->setWindowModality(Qt::WindowModal);
    }
    m_pBox->setLabelText(QString::fromStdString(strText));
    m_pBox->setValue(nProzent);
}

// Returns -1 on Cancel or when the printer refuses. Starting the painter already opens the first
// page, so newPage comes from the second label on: three labels take one begin and two newPage
// calls.
int CEtikettenDrucker::Drucke(const SEtikettWerte& werte)
{
    if (m_pBox && m_pBox->wasCanceled())
        return -1;
    if (m_nSeiten == 0) {
        if (!m_painter.begin(&m_drucker))
            return -1;
    } else if (!m_drucker.newPage()) {
        return -1;
    }
    ++m_nSeiten;
    // The resolution is in dots per inch: 300 / 25.4 gives about 11.8 units a millimetre.
    ZeichneEtikett(m_painter, m_layout, werte, m_drucker.resolution() / 25.4);
    QApplication::processEvents(); // the print box shows its progress and its Cancel
    return 0;
}

// May be called repeatedly, as the destructor does after an explicit call; ending the painter
// completes the print job.
void CEtikettenDrucker::Ende()
{
    if (m_painter.isActive())
        m_painter.end();
    m_pBox.reset();
}
