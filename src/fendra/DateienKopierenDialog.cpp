/*
 * Builds the two-sided copy dialog in code, fills both directory lists and runs the copy. The
 * constructor makes one side per loop turn, stores its widgets in the members and lets BaueSeite
 * set the starting path. After that the handlers fetch a side's widgets through Seite, change the
 * path held by that side's list and fill the list again. OnKopieren hands the selection, both
 * directories and the caller's routine to KopiereAuswahl, which asks its questions back through
 * CKopierFragen.
 */
#include "fendra/DateienKopierenDialog.h"

#include "fendra/DateiListe.h"
#include "fendra/DialogEinheiten.h"
#include "fendra/FendraTexte.h"

#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString T(int nr) { return Q(FendraText(nr)); }

// The questions as message boxes of the dialog.
class CKopierFragen final : public IKopierRueckfragen {
public:
    explicit CKopierFragen(QWidget* w) : m_w(w) {}
    void Hinweis(int nText) override
    {
        QMessageBox box(QMessageBox::Warning, QString(), T(nText), QMessageBox::Ok, m_w);
        box.exec();
    }
    // The text arrives complete, with nothing to fill in. Yes is the default; Escape or closing
    // the box counts as No.
    bool FrageKopieren(const std::string& s) override
    {
        QMessageBox box(QMessageBox::Information, T(IDS_FENDRA_DATEIEN_KOPIEREN), Q(s),
                        QMessageBox::Yes | QMessageBox::No, m_w);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    bool FrageUeberschreiben(const std::string& s) override { return OkAbbrechen(IDS_FENDRA_UEBERSCHREIBEN, s); }
    bool FrageNachFehler(const std::string& s) override { return OkAbbrechen(IDS_FENDRA_KOPIEREN_FEHLER, s); }

private:
    // The text's %1 becomes the file name. Escape or closing the box counts as Cancel and gives
    // false.
    bool OkAbbrechen(int nText, const std::string& s)
    {
        QMessageBox box(QMessageBox::Warning, QString(), T(nText).arg(Q(s)), QMessageBox::Ok | QMessageBox::Cancel, m_w);
        box.setDefaultButton(QMessageBox::Ok);
        return box.exec() == QMessageBox::Ok;
    }
    QWidget* m_w;
};

// A volume drops out by its type or by its mount point: a tmpfs at /tmp is left out, and so is an
// ext4 volume below /run.
bool IstPseudo(const QStorageInfo& s)
{
    static const QStringList arten = {"proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2",
                                      "securityfs", "debugfs", "tracefs", "mqueue", "pstore", "bpf",
                                      "autofs", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "nsfs"};
    const QString wurzel = s.rootPath();
    return arten.contains(QString::fromUtf8(s.fileSystemType())) || wurzel.startsWith(QStringLiteral("/proc")) ||
           wurzel.startsWith(QStringLiteral("/sys")) || wurzel.startsWith(QStringLiteral("/dev")) ||
           wurzel.startsWith(QStringLiteral("/run"));
}

} // namespace

QStringList CDateienKopierenDialog::Dateisysteme()
{
    // Entered first, so the list is never empty even when no volume passes; the contains test then
    // keeps the mounted root from appearing twice.
    QStringList l{QStringLiteral("/")};
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
        if (s.isValid() && s.isReady() && !IstPseudo(s) && !l.contains(s.rootPath()))
            l << s.rootPath();
    // Sorting leaves "/" at index 0, as the other roots start with it; BaueSeite falls back on
    // that entry.
    l.sort();
    return l;
}

CDateienKopierenDialog::CDateienKopierenDialog(const std::string* pQuellPfad, const std::string* pZielPfad,
                                               const std::string* pFilter, QWidget* parent, int nModus,
                                               PFN_DATEI_KOPIEREN pfnKopieren)
    : QDialog(parent), m_strQuellPfad(pQuellPfad ? *pQuellPfad : std::string()),
      m_strZielPfad(pZielPfad ? *pZielPfad : std::string()), m_strFilter(pFilter ? *pFilter : std::string("*.*")),
      m_nModus(nModus), m_pfnKopieren(std::move(pfnKopieren))
{
    setObjectName(QStringLiteral("196"));
    setWindowTitle(T(IDS_FENDRA_DATEIEN_KOPIEREN));
    // Pixel sizes are worked out once from the font at construction; a later font change does not
    // rescale the layout.
    const CDialogEinheiten du(font());
    setFixedSize(du.Groesse(407, 173));

    auto knopf = [&](const char* id, const QString& text, int x, int y, int cx, int cy) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(id));
        b->setGeometry(du.Rechteck(x, y, cx, cy));
        // Push buttons in a dialog are auto-default in Qt; left on, the focused button would take
        // over Enter from Copy.
        b->setAutoDefault(false);
        return b;
    };
    auto statisch = [&](const QString& text, int x, int y, int cx, int cy, bool bVersenkt, Qt::Alignment a) {
        auto* l = new QLabel(text, this);
        l->setGeometry(du.Rechteck(x, y, cx, cy));
        l->setAlignment(a | Qt::AlignVCenter);
        if (bVersenkt)
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return l;
    };
    auto* kopieren = knopf("1002", tr("&Copy"), 130, 154, 50, 14);
    kopieren->setDefault(true);
    auto* ende = knopf("2", tr("E&xit"), 225, 154, 50, 14);
    connect(kopieren, &QPushButton::clicked, this, &CDateienKopierenDialog::OnKopieren);
    // Exit is a reject, so exec returns Rejected even after files were copied.
    connect(ende, &QPushButton::clicked, this, &QDialog::reject);

    const QIcon hoch = style()->standardIcon(QStyle::SP_FileDialogToParent);
    const QStringList systeme = Dateisysteme();
    for (const bool bQuelle : {true, false}) {
        // The target half is the source half moved by 205 units: the lists span 5 to 195 and 210
        // to 400 of the 407.
        const int x0 = bQuelle ? 0 : 205;
        statisch(bQuelle ? tr("Source") : tr("Target"), x0 + 80, 2, 40, 10, true, Qt::AlignHCenter);
        statisch(tr("Drives :"), x0 + 40, 20, 35, 8, false, Qt::AlignLeft);
        auto* wahl = new QComboBox(this);
        wahl->setObjectName(bQuelle ? QStringLiteral("1001") : QStringLiteral("1005"));
        wahl->setGeometry(du.Rechteck(x0 + 80, 18, 40, 12));
        wahl->addItems(systeme);
        auto* b = knopf(bQuelle ? "1003" : "1006", QString(), x0 + 135, 18, 25, 12);
        b->setIcon(hoch);
        auto* pfad = statisch(QString(), x0 + 5, 36, 190, 10, true, Qt::AlignLeft);
        pfad->setObjectName(bQuelle ? QStringLiteral("1008") : QStringLiteral("1009"));
        auto* liste = new CDateiListe(this);
        liste->setObjectName(bQuelle ? QStringLiteral("1000") : QStringLiteral("1004"));
        liste->setGeometry(du.Rechteck(x0 + 5, 50, 190, 100));
        liste->setSelectionMode(bQuelle ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        liste->m_pPfadAnzeige = pfad;
        liste->m_bPfadNachAuswahl = !bQuelle;
        liste->m_strFilter = m_strFilter;
        (bQuelle ? m_QuellListe : m_ZielListe) = liste;
        (bQuelle ? m_pWahlQuelle : m_pWahlZiel) = wahl;
        (bQuelle ? m_pHochQuelle : m_pHochZiel) = b;
        (bQuelle ? m_pPfadQuelle : m_pPfadZiel) = pfad;
        // The activated signal comes only from the user's choice, so setCurrentIndex in BaueSeite
        // does not call OnWahl, which would replace the starting path with a root.
        connect(wahl, &QComboBox::activated, this, [this, bQuelle] { OnWahl(bQuelle); });
        connect(b, &QPushButton::clicked, this, [this, bQuelle] { OnRuecksprung(bQuelle); });
        // Must come after the members are set, as Seite reads them, and after the list has its
        // filter and path label.
        BaueSeite(bQuelle, bQuelle ? m_strQuellPfad : m_strZielPfad);
    }
    // Tab goes between the two lists and the buttons, in the order of the template.
    setTabOrder(m_QuellListe, kopieren);
    m_QuellListe->setFocus();
}

CDateienKopierenDialog::~CDateienKopierenDialog() = default;

CDateienKopierenDialog::SSeite CDateienKopierenDialog::Seite(bool bQuelle) const
{
    return bQuelle ? SSeite{m_QuellListe, m_pWahlQuelle, m_pHochQuelle, m_pPfadQuelle}
                   : SSeite{m_ZielListe, m_pWahlZiel, m_pHochZiel, m_pPfadZiel};
}

void CDateienKopierenDialog::BaueSeite(bool bQuelle, const std::string& strPfad)
{
    const SSeite s = Seite(bQuelle);
    // The choice shows the file system that holds the path (the longest root before it).
    int nWahl = 0;
    int nLaenge = 0;
    for (int i = 0; i < s.pWahl->count(); ++i) {
        const std::string w = s.pWahl->itemText(i).toStdString();
        // The root must end at a separator: "/home" holds "/home/a" but not "/homes".
        const bool bDarin = strPfad == w || (strPfad.starts_with(w) && (w.ends_with('/') || strPfad[w.size()] == '/'));
        // The longest root wins: for "/home/a" the root "/" counts 1 and "/home" 5, so "/home" is
        // shown. Without a match entry 0 stays.
        if (bDarin && static_cast<int>(w.size()) > nLaenge) {
            nWahl = i;
            nLaenge = static_cast<int>(w.size());
        }
    }
    s.pWahl->setCurrentIndex(nWahl);
    s.pListe->m_astrPfad.SetzePfad(strPfad);
    s.pListe->Fuelle(s.pListe->m_astrPfad.Letztes(), m_nModus);
}

// Picking the entry already shown fires too and leads from a subdirectory back to that root.
void CDateienKopierenDialog::OnWahl(bool bQuelle)
{
    const SSeite s = Seite(bQuelle);
    if (s.pWahl->currentIndex() < 0)
        return;
    s.pListe->m_astrPfad.SetzeWurzel(s.pWahl->currentText().toStdString());
    s.pListe->Fuelle(s.pListe->m_astrPfad.Letztes(), m_nModus);
}

void CDateienKopierenDialog::OnRuecksprung(bool bQuelle)
{
    const SSeite s = Seite(bQuelle);
    if (s.pListe->m_astrPfad.Hoch())
        s.pListe->Fuelle(s.pListe->m_astrPfad.Letztes(), m_nModus);
}

void CDateienKopierenDialog::OnKopieren()
{
    CKopierFragen fragen(this);
    const EKopierEnde e = KopiereAuswahl(m_QuellListe->Auswahl(), m_QuellListe->Verzeichnis(),
                                         m_ZielListe->Verzeichnis(), m_pfnKopieren, fragen);
    // After Abgebrochen, files copied before the stop may lie in the target without showing in its
    // list.
    if (e != EKopierEnde::Fertig)
        return;
    // Filled before the box opens, so the new files are visible behind it.
    m_ZielListe->Fuelle(m_ZielListe->Verzeichnis(), m_nModus);
    QMessageBox box(QMessageBox::Information, QString(), T(IDS_FENDRA_KOPIEREN_FERTIG), QMessageBox::Ok, this);
    box.exec();
}
