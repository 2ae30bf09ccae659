/*
 * Shows the present clamp values as fixed text and takes a new status word and the simulation
 * switch. The constructor copies the given values and fills the controls from them; Werte() starts
 * from that copy and replaces the two items that can be edited. The typed word is not checked
 * here, and the caller's values are not written: the caller reads Werte() after OK.
 */
#include "oberflaeche/bildschirme/verwaltung/SpannbockstatusDialog.h"

#include "fendra/DialogEinheiten.h"
#include "oberflaeche/gemeinsam/DialogKnoepfe.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Limits display and entry alike: labels keep the leftmost 8 characters, and the entry field takes
// no more than 8.
constexpr int kLaenge = 8;

} // namespace

CDialogSpannbockstatus::CDialogSpannbockstatus(const SSpannbockstatus& werte, QWidget* parent)
    : QDialog(parent), m_werte(werte)
{
    setObjectName(QStringLiteral("223"));
    setWindowTitle(QStringLiteral("Spannbockstatus"));
    setModal(true);
    const CDialogEinheiten d(font());
    setFixedSize(d.Groesse(200, 140));
    QFont fest(QStringLiteral("Courier"));
    // If Courier is missing, Qt picks another typewriter face, so the patterns still line up digit
    // by digit.
    fest.setStyleHint(QFont::TypeWriter);

    auto* kopf1 = new QLabel(QStringLiteral("aktueller Wert"), this);
    kopf1->setGeometry(d.Rechteck(85, 7, 50, 10));
    auto* kopf2 = new QLabel(QStringLiteral("neuer Wert"), this);
    kopf2->setGeometry(d.Rechteck(140, 7, 50, 10));

    auto wert = [&](int nId, const std::string& s, int y) {
        auto* l = new QLabel(Qt8(s).left(kLaenge), this);
        l->setObjectName(QString::number(nId));
        l->setFont(fest);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setGeometry(d.Rechteck(85, y, 45, 12));
        return l;
    };
    // Control numbers by group index; there must be at least as many as m_astGruppe has entries,
    // since the loop uses the same i for both.
    const int ids[] = {1306, 1308, 1311, 1367};
    for (std::size_t i = 0; i < m_astGruppe.size(); ++i) {
        // Rows start at 20, 36, 52 and 68; the status row at 84 continues the same spacing of 16.
        const int y = 20 + static_cast<int>(i) * 16;
        auto* name = new QLabel(QStringLiteral("Spannbockgruppe %1").arg(i + 1), this);
        name->setGeometry(d.Rechteck(7, y + 2, 75, 10));
        m_astGruppe[i] = wert(ids[i], werte.astrGruppe[i], y);
    }
    auto* status = new QLabel(QStringLiteral("Spannbockstatus"), this);
    status->setGeometry(d.Rechteck(7, 86, 75, 10));
    m_stStatus = wert(1370, werte.strStatus, 84);
    m_edNeu = new QLineEdit(Qt8(werte.strNeu), this);
    m_edNeu->setObjectName(QString::number(IDC_NEUER_WERT));
    m_edNeu->setFont(fest);
    // A longer strNeu set above is cut to 8 characters here.
    m_edNeu->setMaxLength(kLaenge);
    m_edNeu->setGeometry(d.Rechteck(140, 84, 45, 12));
    m_chkSimulation = new QCheckBox(QStringLiteral("Simulationsbetrieb"), this);
    m_chkSimulation->setObjectName(QString::number(IDC_SIMULATION));
    m_chkSimulation->setChecked(werte.bSimulation);
    m_chkSimulation->setGeometry(d.Rechteck(7, 102, 100, 10));

    const SDialogKnoepfe k = ErzeugeDialogKnoepfe(*this);
    k.pOk->setGeometry(d.Rechteck(40, 120, 50, 14));
    k.pAbbrechen->setGeometry(d.Rechteck(110, 120, 50, 14));
    m_edNeu->setFocus();
}

SSpannbockstatus CDialogSpannbockstatus::Werte() const
{
    SSpannbockstatus s = m_werte;
    s.strNeu = m_edNeu->text().toStdString();
    s.bSimulation = m_chkSimulation->isChecked();
    return s;
}
