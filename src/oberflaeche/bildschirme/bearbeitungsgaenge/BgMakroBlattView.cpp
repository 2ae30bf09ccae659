// The editor's picture pane: the macro's sheet picture at a chosen zoom, and its printout.
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"

#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

namespace fs = std::filesystem;

// Returns a reference to one static function object, so assigning to it replaces the printer
// source for all panes. The preset source yields null when the system has no default printer, and
// Drucke then does nothing.
std::function<std::unique_ptr<QPrinter>()>& CBgMakroBlattView::Druckerquelle()
{
    static std::function<std::unique_ptr<QPrinter>()> quelle = []() -> std::unique_ptr<QPrinter> {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        return std::make_unique<QPrinter>(info);
    };
    return quelle;
}

CBgMakroBlattView::CBgMakroBlattView(fs::path verzeichnis, QWidget* parent)
    : QWidget(parent), m_verzeichnis(std::move(verzeichnis)), m_pMakro(new QLabel(QStringLiteral("M1234567"), this)),
      m_pZoom(new QComboBox(this)), m_pBild(new QLabel(this)),
      m_pFehlt(new QLabel(QStringLiteral("Error \n\"Imaging\" Active X not registratet.\n Please register the Active X Control"),
                          this))
{
    setObjectName(QStringLiteral("CBgMakroBlattView"));
    m_pMakro->setObjectName(QStringLiteral("1341"));
    m_pZoom->setObjectName(QStringLiteral("1263"));
    m_pBild->setObjectName(QStringLiteral("1339"));
    m_pFehlt->setObjectName(QStringLiteral("1585"));
    m_pBild->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Adding the first entry makes it current. The signal is connected only further down, so
    // filling the box neither changes m_nZoom nor calls OnUpdate.
    for (const char* z : {"30%", "40%", "50%", "70%", "100%", "120%", "150%"})
        m_pZoom->addItem(QString::fromLatin1(z));
    auto* drucken = new QPushButton(QStringLiteral("drucken"), this);
    drucken->setObjectName(QStringLiteral("1262"));
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Makro"), this));
    oben->addWidget(m_pMakro);
    oben->addStretch();
    oben->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    oben->addWidget(m_pZoom);
    oben->addWidget(drucken);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben);
    l->addSpacing(10);
    l->addWidget(m_pBild, 1);
    l->addWidget(m_pFehlt);
    // Without a TIFF reader the pane only says so.
    const auto formate = QImageReader::supportedImageFormats();
    const bool bTiff = formate.contains("tif") || formate.contains("tiff");
    m_pFehlt->setVisible(!bTiff);
    connect(m_pZoom, &QComboBox::currentIndexChanged, this, [this] {
        // The factor is read from the entry's text, "70%" giving 70, so each entry must be a whole
        // number with a percent sign.
        m_nZoom = m_pZoom->currentText().remove(QLatin1Char('%')).toInt();
        OnUpdate();
    });
    connect(drucken, &QPushButton::clicked, this, [this] { Drucke(); });
}

fs::path CBgMakroBlattView::BildPfad() const
{
    // Drops the first character and appends the sheet number: "M1234567" becomes "123456701.tif"
    // in the directory. A name of one character or none gives an empty path, which SetzeMakro
    // takes as no picture.
    return m_strMakro.size() > 1 ? m_verzeichnis / (m_strMakro.substr(1) + "01.tif") : fs::path();
}

void CBgMakroBlattView::SetzeMakro(const std::string& strMakro)
{
    m_strMakro = strMakro;
    m_pMakro->setText(Qt8(strMakro));
    // Dropped first, so that a macro without a file does not keep showing the previous one's
    // picture.
    m_bild = QImage();
    std::error_code ec;
    // The overload with an error code reports an unreadable path as false instead of throwing.
    if (!BildPfad().empty() && fs::is_regular_file(BildPfad(), ec))
        m_bild.load(QString::fromStdString(BildPfad().string()));
    OnUpdate();
}

void CBgMakroBlattView::OnUpdate()
{
    if (m_bild.isNull()) {
        m_pBild->hide();
        m_pBild->clear();
        return;
    }
    // Scaling always starts from the loaded picture, so repeated zooming loses no quality. A
    // picture of 1000x1400 at 30 becomes 300x420.
    const QSize s = m_bild.size() * m_nZoom / 100;
    m_pBild->setPixmap(QPixmap::fromImage(m_bild.scaled(s, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_pBild->show();
}

// isHidden asks for the label's own state, so the answer does not depend on whether the
// surrounding window is already shown.
bool CBgMakroBlattView::BildSichtbar() const { return !m_pBild->isHidden() && m_pBild->pixmap().width() > 0; }

void CBgMakroBlattView::Drucke()
{
    if (m_bild.isNull())
        return;
    std::unique_ptr<QPrinter> drucker = Druckerquelle()();
    if (!drucker)
        return;
    QPainter p;
    // Fails when the printer cannot be opened; nothing is printed then.
    if (!p.begin(drucker.get()))
        return;
    const QRect seite = p.viewport();
    // The largest size that fits the page in proportion: 1000x1400 on a page of 2000x2100 gives
    // 1500x2100, limited by the height.
    const QSize s = m_bild.size().scaled(seite.size(), Qt::KeepAspectRatio);
    p.setViewport(seite.x(), seite.y(), s.width(), s.height());
    // With the window set to the picture's own pixels, drawing at 0,0 fills exactly the viewport
    // chosen above.
    p.setWindow(m_bild.rect());
    p.drawImage(0, 0, m_bild);
    p.end();
}
