/*
 * Paints one sample label into an image through the same ZeichneEtikett that the printer uses, so
 * layout and preview agree, and shows it above the file's path with a Close button.
 */
#include "oberflaeche/gemeinsam/EtikettenVorschau.h"

#include "kern/jobs/Etiketten.h"
#include "oberflaeche/gemeinsam/EtikettenDrucker.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

CEtikettenVorschau::CEtikettenVorschau(const CEtikettenLayout& layout, const std::filesystem::path& datei,
                                       QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Etiketten-Layout"));
    // Four pixels a millimetre: an 80 x 50 mm label fits a 800 x 600 screen.
    constexpr double kPunkteJeMm = 4.0;
    // The extra pixel leaves room for the closing edge of the frame: 80 x 50 mm gives 321 x 201
    // pixels.
    QImage bild(static_cast<int>(layout.m_dBreite * kPunkteJeMm) + 1, static_cast<int>(layout.m_dHoehe * kPunkteJeMm) + 1,
                QImage::Format_RGB32);
    // 4000 dots a metre are the same four pixels a millimetre, so that fonts in points come out in
    // scale with the boxes.
    bild.setDotsPerMeterX(static_cast<int>(kPunkteJeMm * 1000));
    bild.setDotsPerMeterY(static_cast<int>(kPunkteJeMm * 1000));
    bild.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished before the image is turned
        // into a pixmap.
        QPainter p(&bild);
        ZeichneEtikett(p, layout, EtikettMusterwerte(), kPunkteJeMm);
        p.setPen(Qt::gray);
        p.drawRect(0, 0, bild.width() - 1, bild.height() - 1);
    }
    auto* etikett = new QLabel(this);
    etikett->setObjectName(QStringLiteral("etikett"));
    etikett->setPixmap(QPixmap::fromImage(bild));
    auto* datei_ = new QLabel(QString::fromStdString(datei.string()), this);
    datei_->setObjectName(QStringLiteral("datei"));
    datei_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the button box emits rejected and not accepted.
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* l = new QVBoxLayout(this);
    l->addWidget(etikett);
    l->addWidget(datei_);
    l->addWidget(knoepfe);
}
