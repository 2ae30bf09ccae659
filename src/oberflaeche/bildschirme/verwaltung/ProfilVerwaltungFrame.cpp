/*
 * Connects the profile model to its Qt form, sketch and dialogs. User input travels from the
 * form's controls to the model, which answers through the frame's interface methods, and the frame
 * passes these on to the view, the sketch or a message box. Number fields are read and written
 * through the model's own field table, and controls are found by their number, which is also their
 * object name. While the view fills its controls it sets m_bZeigt, so that the change signals do
 * not run back into the model. The frame must have its model and its view before the model is
 * started or the document may report to it.
 */
#include "oberflaeche/bildschirme/verwaltung/ProfilVerwaltungFrame.h"

#include "fendra/DateiNameDialog.h"
#include "fendra/DateienKopierenDialog.h"
#include "fendra/DialogEinheiten.h"
#include "kern/anwendung/StartPorts.h"
#include "kern/bildschirme/BildschirmUmgebung.h"
#include "kern/eingaben/CustomDDX.h"
#include "kern/rahmen/HilfeThema.h"
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenFrame.h"
#include "oberflaeche/bildschirme/BildschirmMenue.h"
#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"
#include "oberflaeche/rahmen/BildschirmVerwaltung.h"
#include "oberflaeche/rahmen/Funktionstasten.h"
#include "oberflaeche/rahmen/KervToolBar.h"
#include "oberflaeche/rahmen/MainFrame.h"
#include "oberflaeche/rahmen/RahmenUmgebung.h"
#include "oberflaeche/steuerelemente/MyFileDialog.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

using M = CProfilVerwaltungModell;

namespace {

// Each arg call replaces the lowest numbered marker still in the text, so the arguments must come
// in marker order: "%1 bis %2" with "0" and "10" becomes "0 bis %2" and then "0 bis 10".
QString Ersetze(QString t, const std::vector<std::string>& argumente)
{
    for (const auto& a : argumente)
        t = t.arg(Qt8(a));
    return t;
}

} // namespace

// ---------------------------------------------------------------------------- document

void CProfilVerwaltungDoc::DateienGeaendert(long nHinweis)
{
    // The frame enters itself here once it is built and takes itself out when it is destroyed;
    // without a frame the hint is dropped.
    if (m_pRahmen)
        m_pRahmen->DateienGeaendert(nHinweis);
}

// ---------------------------------------------------------------------------- sketch

CProfilSkizzeStatic::CProfilSkizzeStatic(CProfilVerwaltungFrame& frame, CProfilSkizzeModell& modell, QWidget* parent)
    : QWidget(parent), m_frame(frame), m_modell(modell)
{
    setObjectName(QString::number(M::IDC_SKIZZE));
    // Without tracking, Qt reports moves only while a button is held, and the cross-hair could not
    // follow the free mouse.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // area; the white-filled picture of full widget size does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CProfilSkizzeStatic::ZeigeProfil(const std::string& strName, const CProfilDaten& profil, int nHinweis)
{
    // The size goes first, because a profile can be shown before the widget has had its first
    // resize event.
    m_modell.SetzeGroesse(width(), height());
    const bool bZoom = nHinweis == M::HINWEIS_VERGROESSERN || nHinweis == M::HINWEIS_VERKLEINERN;
    if (m_modell.ZeigeProfil(strName, profil, nHinweis))
        update();
    // The zoom limit is reported only for the two zoom hints; any other redraw leaves the status
    // text alone.
    if (bZoom && m_modell.ZuTief())
        m_frame.Hauptrahmen().SetzePaneText(0, Qt8(m_frame.Text(IDS_MAX_ZOOM)));
}

QImage CProfilSkizzeStatic::Bild()
{
    // A QImage with a side of 0 is null and cannot be painted on, so each side is at least 1
    // pixel.
    QImage bild(std::max(width(), 1), std::max(height(), 1), QImage::Format_RGB32);
    bild.fill(Qt::white);
    {
        // The block ends this painter before the device context is set up on the same image, as Qt
        // allows only one active painter per image.
        QPainter p(&bild);
        // The bars' right and bottom edges are exclusive, while a QRect built from two points
        // includes both. A bar from left 10 to right 14 fills the pixels 10 to 13, hence the minus
        // 1.
        for (const auto& r : m_modell.Balken())
            p.fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), Qt::black);
    }
    CQtGeraetekontext dc(bild);
    m_modell.Zeichne(dc);
    return bild;
}

void CProfilSkizzeStatic::paintEvent(QPaintEvent*)
{
    // The picture is rendered anew on each paint, so cross-hair and band need no erasing: the next
    // paint simply starts without the old ones.
    QImage bild = Bild();
    QPainter p(this);
    p.drawImage(0, 0, bild);
    // Cross-hair and zoom band over the picture, in pixels.
    p.setPen(QPen(QColor(128, 128, 128), 1));
    if (m_bFadenkreuz) {
        p.drawLine(0, m_ptFadenkreuz.y(), width(), m_ptFadenkreuz.y());
        p.drawLine(m_ptFadenkreuz.x(), 0, m_ptFadenkreuz.x(), height());
    }
    // A press without a drag has equal corners and shows no band. normalized allows dragging up or
    // to the left as well.
    if (m_bZoomRahmen && m_ptZoomAnfang != m_ptZoomEnde)
        p.drawRect(QRect(m_ptZoomAnfang, m_ptZoomEnde).normalized());
}

void CProfilSkizzeStatic::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_modell.SetzeGroesse(width(), height());
}

void CProfilSkizzeStatic::Status()
{
    m_frame.Hauptrahmen().SetzePaneText(1, Qt8(m_modell.StatusText()));
}

void CProfilSkizzeStatic::mouseMoveEvent(QMouseEvent* e)
{
    // Moves with only the right button held change nothing.
    if (e->buttons() == Qt::RightButton)
        return;
    const QPoint p = e->position().toPoint();
    if (m_bZoomRahmen) {
        // The band's corner is held inside the widget even when the mouse is dragged out of it: at
        // a width of 300 an x of 350 becomes 300. The cross-hair stays hidden during the drag.
        m_ptZoomEnde = QPoint(std::clamp(p.x(), 0, width()), std::clamp(p.y(), 0, height()));
    } else {
        m_ptFadenkreuz = p;
        m_bFadenkreuz = true;
    }
    // The model gets the raw mouse position, not the clamped one, and must have it before Status
    // reads its text.
    m_modell.Bewege({p.x(), p.y()});
    Status();
    update();
}

void CProfilSkizzeStatic::leaveEvent(QEvent* e)
{
    QWidget::leaveEvent(e);
    m_bFadenkreuz = false;
    update();
}

void CProfilSkizzeStatic::mousePressEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // A left press starts a band only in the model's zoom mode. Both corners start at the same
    // point, so nothing is drawn until the mouse moves.
    if (e->button() == Qt::LeftButton && m_frame.Modell().ZoomModus()) {
        setCursor(Qt::ArrowCursor);
        m_bFadenkreuz = false;
        m_ptZoomAnfang = m_ptZoomEnde = p;
        m_bZoomRahmen = true;
        update();
    } else if (e->button() == Qt::RightButton) {
        plattform::CPoint treffer;
        // A right press looks for a point to snap to near the mouse; if none is caught, cross-hair
        // and mouse stay where they are.
        if (m_modell.FangePunkt({p.x(), p.y()}, m_frame.Modell().FangModus(), treffer)) {
            const QPoint t(treffer.x, treffer.y);
            // A caught point outside the visible area does not move the cross-hair, so the mouse
            // pointer is not thrown out of the sketch either.
            if (rect().contains(t))
                m_ptFadenkreuz = t;
            m_bFadenkreuz = true;
            // Moving the pointer produces a move event of its own. With only the right button
            // held, mouseMoveEvent ignores it, so the model is not given this position through
            // Bewege.
            QCursor::setPos(mapToGlobal(m_ptFadenkreuz));
            update();
        }
    }
}

void CProfilSkizzeStatic::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // The flag, not the zoom mode, decides here: a band that was started is ended even if the mode
    // has changed since the press.
    if (e->button() == Qt::LeftButton && m_bZoomRahmen) {
        m_bZoomRahmen = false;
        setCursor(Qt::CrossCursor);
        bool bGezoomt = false;
        // A false result alone does not mean the zoom limit. The message appears only if the call
        // also set bGezoomt.
        if (!m_modell.LinkeTasteLos({m_ptZoomAnfang.x(), m_ptZoomAnfang.y()}, {p.x(), p.y()}, &bGezoomt) &&
            bGezoomt)
            m_frame.Hauptrahmen().SetzePaneText(0, Qt8(m_frame.Text(IDS_MAX_ZOOM)));
        update();
    } else if (e->button() == Qt::RightButton) {
        // The coordinate is handed over on release, after the press has had its chance to snap.
        // The model knows the field last entered from the view's eventFilter.
        m_frame.Modell().UebernehmeKoordinate(m_modell.Y(), m_modell.Z());
        Status();
    }
}

// ---------------------------------------------------------------------------- view

CProfilVerwaltungView::CProfilVerwaltungView(CProfilVerwaltungFrame& frame, IRahmenUmgebung& umgebung, QWidget* parent)
    : QScrollArea(parent), m_frame(frame), m_umgebung(umgebung), m_pForm(new QWidget(this))
{
    setObjectName(QStringLiteral("CProfilVerwaltungView"));
    m_pForm->setObjectName(QStringLiteral("1540"));
    // Positions and sizes below are in dialog units and are turned into pixels with the form's
    // font, so the layout grows with it.
    const CDialogEinheiten du(m_pForm->font());
    m_pForm->setFixedSize(du.Groesse(362, 215));
    auto platz = [&](QWidget* w, int x, int y, int cx, int cy) { w->setGeometry(du.Rechteck(x, y, cx, cy)); };
    auto label = [&](const char* t, int x, int y, int cx) {
        auto* l = new QLabel(QString::fromUtf8(t), m_pForm);
        // Labels sit 2 units lower and are 9 high, which centres them roughly on a 12 high field:
        // at y 24 the label spans 26 to 35, the field 24 to 36.
        platz(l, x, y + 2, cx, 9);
        return l;
    };
    auto edit = [&](int nId, int x, int y, int cx) {
        auto* e = new QLineEdit(m_pForm);
        e->setObjectName(QString::number(nId));
        platz(e, x, y, cx, 12);
        e->installEventFilter(this);
        m_edits[nId] = e;
        // Leaving a field commits the whole form, not just this field, except while the view
        // itself is filling the controls.
        connect(e, &QLineEdit::editingFinished, this, [this] {
            if (!m_bZeigt)
                m_frame.Modell().DatenUebernehmen(false);
        });
        return e;
    };
    auto combo = [&](int nId, int x, int y, int cx) {
        auto* c = new QComboBox(m_pForm);
        c->setObjectName(QString::number(nId));
        platz(c, x, y, cx, 12);
        c->installEventFilter(this);
        m_combos[nId] = c;
        return c;
    };
    auto gruppe = [&](const char* t, int x, int y, int cx, int cy) {
        auto* g = new QGroupBox(QString::fromUtf8(t), m_pForm);
        platz(g, x, y, cx, cy);
        // The group box is a sibling of the controls it surrounds, not their parent, so it has to
        // lie beneath them or it could cover them and take their clicks.
        g->lower();
        return g;
    };

    m_pListe = combo(M::IDC_LISTE, 5, 6, 175);
    m_pListe->view()->setMinimumWidth(300);
    label("max. Spannabstand", 5, 24, 80);
    edit(M::IDC_SPANNABSTAND, 90, 24, 50);
    label("Info-text", 5, 42, 40);
    edit(M::IDC_INFO, 50, 42, 130);
    struct SZeile {
        const char* text;
        int nKoll, nHuell;
    };
    gruppe("Kollisionshüllkurve", 5, 64, 85, 70);
    gruppe("Bearbeitungshüllkurve", 100, 64, 85, 70);
    const SZeile zeilen[] = {{"Höhe min.", M::IDC_KOLL_HOEHE_MIN, M::IDC_HUELL_HOEHE_MIN},
                             {"Höhe max.", M::IDC_KOLL_HOEHE_MAX, M::IDC_HUELL_HOEHE_MAX},
                             {"Breite min.", M::IDC_KOLL_BREITE_MIN, M::IDC_HUELL_BREITE_MIN},
                             {"Breite max.", M::IDC_KOLL_BREITE_MAX, M::IDC_HUELL_BREITE_MAX}};
    // Each pass places one row in both envelope boxes, 14 units below the last: i = 2 gives y =
    // 104 and "Breite min." on the left and on the right.
    for (int i = 0; i < 4; ++i) {
        const int y = 76 + 14 * i;
        label(zeilen[i].text, 10, y, 40);
        edit(zeilen[i].nKoll, 52, y, 34);
        label(zeilen[i].text, 105, y, 40);
        edit(zeilen[i].nHuell, 147, y, 34);
    }
    // The probe offsets are never shown.
    for (int nId : {M::IDC_OFFSET_Y, M::IDC_OFFSET_Z})
        edit(nId, 0, 0, 10)->hide();
    // A right click in an envelope field does nothing: it belongs to the sketch's picking.
    for (auto& [nId, e] : m_edits)
        if (M::IstHuellkurvenFeld(nId))
            e->setContextMenuPolicy(Qt::NoContextMenu);
    gruppe("Graphikanpassung", 5, 164, 180, 45);
    label("Profil Null- Y", 10, 176, 45);
    edit(M::IDC_PROFIL_Y, 57, 176, 30);
    label("ProfilNull- Z", 10, 192, 45);
    edit(M::IDC_PROFIL_Z, 57, 192, 30);
    label("Anlage Null- Y", 95, 176, 48);
    edit(M::IDC_ANLAGE_Y, 147, 176, 30);
    label("Anlage Null- Z", 95, 192, 48);
    edit(M::IDC_ANLAGE_Z, 147, 192, 30);

    m_pSkizze = new CProfilSkizzeStatic(frame, frame.SkizzenModell(), m_pForm);
    platz(m_pSkizze, 195, 7, 151, 126);
    label("Bearbeitungsdarstellung", 195, 144, 95);
    auto* d = combo(M::IDC_DARSTELLUNG, 295, 144, 50);
    for (const char* t : M::Darstellungen())
        d->addItem(QString::fromUtf8(t));
    gruppe("Profilanlage", 193, 164, 162, 45);
    label("Bezeichnung", 198, 179, 70);
    combo(M::IDC_ANLAGE, 273, 179, 48);
    auto* e = combo(M::IDC_ANLAGEN_ENDUNG, 324, 179, 28);
    for (const char* t : M::AnlagenEndungen())
        e->addItem(QString::fromUtf8(t));
    label("Farbe", 198, 194, 70);
    auto* f = combo(M::IDC_FARBE, 273, 194, 79);
    for (int n : M::FarbTexte())
        f->addItem(Qt8(umgebung.Text(n)));

    // The signals are connected after the fixed entries were added, so that filling does not reach
    // the model. If the model refuses a selection, the list is rebuilt from it and jumps back to
    // the entry still valid there.
    connect(m_pListe, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_bZeigt && !m_frame.Modell().WaehleEintrag(i))
            ZeigeListe(m_frame.Modell());
    });
    connect(d, &QComboBox::currentIndexChanged, this, [this, d](int) {
        if (!m_bZeigt)
            m_frame.Modell().OnDarstellungGewaehlt(d->currentText().toStdString());
    });
    for (int nId : {M::IDC_ANLAGE, M::IDC_ANLAGEN_ENDUNG, M::IDC_FARBE}) {
        QComboBox* c = m_combos[nId];
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, nId](int) {
            if (!m_bZeigt)
                m_frame.Modell().OnAuswahl(nId, c->currentText().toStdString());
        });
    }
    // Tab order in the form's order.
    QWidget* vorher = nullptr;
    // This order runs down the whole collision column before the envelope column. The order of
    // creation would jump between the two in every row.
    for (int nId : {M::IDC_LISTE, M::IDC_SPANNABSTAND, M::IDC_INFO, M::IDC_KOLL_HOEHE_MIN, M::IDC_KOLL_HOEHE_MAX,
                    M::IDC_KOLL_BREITE_MIN, M::IDC_KOLL_BREITE_MAX, M::IDC_HUELL_HOEHE_MIN, M::IDC_HUELL_HOEHE_MAX,
                    M::IDC_HUELL_BREITE_MIN, M::IDC_HUELL_BREITE_MAX, M::IDC_PROFIL_Y, M::IDC_PROFIL_Z,
                    M::IDC_ANLAGE_Y, M::IDC_ANLAGE_Z, M::IDC_DARSTELLUNG, M::IDC_ANLAGE, M::IDC_ANLAGEN_ENDUNG,
                    M::IDC_FARBE}) {
        QWidget* w = m_pForm->findChild<QWidget*>(QString::number(nId));
        if (vorher)
            QWidget::setTabOrder(vorher, w);
        vorher = w;
    }
    setWidget(m_pForm);
    // The form keeps its fixed size; a smaller window gets scroll bars instead of squeezed
    // controls.
    setWidgetResizable(false);
}

// Edit and Combo work only for numbers registered in the constructor; for any other, at throws
// std::out_of_range.
QLineEdit* CProfilVerwaltungView::Edit(int nId) const { return m_edits.at(nId); }
QComboBox* CProfilVerwaltungView::Combo(int nId) const { return m_combos.at(nId); }

void CProfilVerwaltungView::FuelleAnlagen(const std::vector<std::string>& anlagen)
{
    // The first entry added to an empty combo box becomes the current one and emits the change
    // signal, which the flag keeps from the model.
    m_bZeigt = true;
    QComboBox* c = Combo(M::IDC_ANLAGE);
    c->clear();
    for (const auto& a : anlagen)
        c->addItem(Qt8(a));
    m_bZeigt = false;
}

void CProfilVerwaltungView::ZeigeListe(const CProfilVerwaltungModell& m)
{
    // The flag is a plain bool, not a counter: a filling method called inside another would clear
    // it too early for the outer one.
    m_bZeigt = true;
    m_pListe->clear();
    for (const auto& e : m.Liste())
        m_pListe->addItem(Qt8(e));
    m_pListe->setCurrentIndex(m.Auswahl());
    m_bZeigt = false;
}

void CProfilVerwaltungView::ZeigeFelder(const CProfilVerwaltungModell& m)
{
    m_bZeigt = true;
    const SProfilFelder& f = m.Werte();
    // The table pairs each control number with a pointer to a member of SProfilFelder. HoleFelder
    // walks the same table, so both directions cover the same fields.
    for (const auto& d : M::Felder())
        Edit(d.nId)->setText(Qt8(EntferneEndnullen(FormatiereGenau(f.*d.pWert, 1))));
    Edit(M::IDC_INFO)->setText(Qt8(f.strInfo));
    auto waehle = [this](int nId, const std::string& t, Qt::MatchFlags flags) {
        QComboBox* c = Combo(nId);
        // findText gives -1 for an unknown text, which leaves the box without a selection;
        // HoleFelder then reads an empty text from it.
        c->setCurrentIndex(c->findText(Qt8(t), flags));
    };
    waehle(M::IDC_DARSTELLUNG, f.strDarstellung, Qt::MatchExactly);
    // MatchFixedString ignores upper and lower case, so the colour is found however it is written.
    // The other three boxes need the exact text.
    waehle(M::IDC_FARBE, f.strFarbe, Qt::MatchFixedString);
    waehle(M::IDC_ANLAGE, f.strAnlage, Qt::MatchExactly);
    waehle(M::IDC_ANLAGEN_ENDUNG, f.strAnlagenEndung, Qt::MatchExactly);
    const bool b = m.Editieren();
    // Read-only fields can still take the focus and have their text copied. A combo box has no
    // such state and is disabled instead.
    for (auto& [nId, e] : m_edits)
        e->setReadOnly(!b);
    for (int nId : {M::IDC_DARSTELLUNG, M::IDC_FARBE, M::IDC_ANLAGE, M::IDC_ANLAGEN_ENDUNG})
        Combo(nId)->setEnabled(b);
    m_bZeigt = false;
}

bool CProfilVerwaltungView::HoleFelder(SProfilFelder& f)
{
    // The check stops at the first field refused, with the fields before it already written to f.
    // The caller may therefore use f only when the result is true.
    for (const auto& d : M::Felder()) {
        QLineEdit* e = Edit(d.nId);
        double w = 0.0;
        const CPruefErgebnis r = PruefeTextGenau(e->text().toStdString(), w);
        if (!r.m_bAkzeptiert) {
            QMessageBox::warning(window(), QStringLiteral("Kerv"),
                                 Ersetze(Qt8(m_umgebung.Text(r.m_nMeldung)), r.m_aArgumente));
            FokusAuf(d.nId);
            return false;
        }
        f.*d.pWert = w;
    }
    // The texts are taken over unchecked, and only once every number has passed.
    f.strInfo = Edit(M::IDC_INFO)->text().toStdString();
    f.strDarstellung = Combo(M::IDC_DARSTELLUNG)->currentText().toStdString();
    f.strFarbe = Combo(M::IDC_FARBE)->currentText().toStdString();
    f.strAnlage = Combo(M::IDC_ANLAGE)->currentText().toStdString();
    f.strAnlagenEndung = Combo(M::IDC_ANLAGEN_ENDUNG)->currentText().toStdString();
    return true;
}

void CProfilVerwaltungView::FokusAuf(int nId)
{
    // A number without a control on the form is ignored.
    if (QWidget* w = m_pForm->findChild<QWidget*>(QString::number(nId))) {
        w->setFocus();
        ensureWidgetVisible(w);
    }
}

// Sees the events of the line edits and combo boxes before they do. It tells the model which field
// has the focus, scrolls that field into view, and turns Enter into a step to the next control.
bool CProfilVerwaltungView::eventFilter(QObject* ziel, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (auto* w = qobject_cast<QWidget*>(ziel)) {
            // The object name is the control number, so a control with any other name would report
            // 0 here.
            m_frame.Modell().SetzeFokusFeld(w->objectName().toInt());
            ensureWidgetVisible(w);
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter goes to the next control (its first key-down only) and is consumed.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // Repeats from a held Enter are swallowed too, but without moving on; otherwise the
            // focus would race through the form.
            if (!k->isAutoRepeat()) {
                // The line edit does not see the consumed key and cannot report it as finished, so
                // the commit is made here, before the focus moves.
                if (auto* le = qobject_cast<QLineEdit*>(ziel); le && !m_bZeigt)
                    m_frame.Modell().DatenUebernehmen(false);
                focusNextChild();
            }
            return true;
        }
    } else if (e->type() == QEvent::FocusOut) {
        // A combo box left: the commit, as an edit field's leaving does.
        if (qobject_cast<QComboBox*>(ziel) && ziel != m_pListe && !m_bZeigt)
            m_frame.Modell().DatenUebernehmen(false);
    }
    return QScrollArea::eventFilter(ziel, e);
}

// ---------------------------------------------------------------------------- frame

CProfilVerwaltungFrame::CProfilVerwaltungFrame(CMainFrame& rahmen, CProfilVerwaltungDoc& dokument)
    : CBildschirmFrame(rahmen, dokument), m_dokument(dokument)
{
    setObjectName(QStringLiteral("200"));
    setWindowFlag(Qt::WindowSystemMenuHint, false);
    IRahmenUmgebung& u = dokument.Umgebung();
    const CProgrammKontext* k = u.Programmkontext();
    if (const CProgramm* p = u.Programm())
        m_skizze.SetzeVerzeichnisse(umgebung::DxfSymbolVerzeichnis(p).string(),
                                    umgebung::DxfAnlagenVerzeichnis(p).string());
    // The model receives a function and so can have its surroundings built afresh from the context
    // at each call. It also receives this frame while m_pView is still null, so nothing that
    // reaches the view may run before the next lines.
    m_pModell = std::make_unique<CProfilVerwaltungModell>([k] { return ProfilVerwaltungUmgebung(k); }, *this, u.Fehler());
    m_pView = new CProfilVerwaltungView(*this, u, this);
    setWidget(m_pView);
    m_pFenster = BaueMenueLeiste(*this, M::Menue(), m_apOben);
    BaueTexteNeu();
    // From here on the document can pass hints to the frame, which uses both model and view to
    // answer them.
    m_dokument.SetzeRahmen(this);
    m_pModell->Starte();
    // The equipment names are filled in before the fields are shown, since the field's value can
    // be selected only if its entry already exists in the box.
    m_pView->FuelleAnlagen(m_pModell->Anlagen());
    m_pView->ZeigeFelder(*m_pModell);
}

// The document must not keep a pointer to a destroyed frame; later hints then end in its null
// check.
CProfilVerwaltungFrame::~CProfilVerwaltungFrame() { m_dokument.SetzeRahmen(nullptr); }

void CProfilVerwaltungFrame::DateienGeaendert(long nHinweis)
{
    // Only the rebuilt list makes the model load it anew; any other hint just redraws the sketch
    // with the current profile.
    if (nHinweis == PROFIL_HINWEIS_LISTE_NEU)
        m_pModell->ListeNeu();
    else
        AktualisiereSkizze(M::HINWEIS_ZEIGEN);
}

void CProfilVerwaltungFrame::BaueTexteNeu()
{
    setWindowTitle(Qt8(Text(M::kTitel)));
    // Each menu action carries its text number as a property, so the texts can be set again
    // without rebuilding the menu.
    for (QAction* a : m_apOben)
        a->setText(Qt8(Text(a->property("text_nr").toInt())));
    if (m_pFenster)
        for (QAction* a : m_pFenster->actions())
            a->setText(Qt8(Text(a->property("text_nr").toInt())));
}


void CProfilVerwaltungFrame::OnSetFocus()
{
    auto& r = Hauptrahmen();
    // Toolbar and function keys belong to the main frame and are shared by the screens, so this
    // screen sets up its own whenever it gets the focus.
    r.ToolBar().RichteEin(M::TOOLBAR_RESSOURCE, m_pModell->ToolBar(), CKervToolBarModell::KEINE);
    ZeigeTasten();
    // A focus already inside the form is kept, so the operator returns to the same field;
    // otherwise the list gets it.
    if (!m_pView->isAncestorOf(QApplication::focusWidget()))
        m_pView->FokusAuf(M::IDC_LISTE);
}

void CProfilVerwaltungFrame::ZeigeTasten()
{
    // The base method needs the qualified name, because this class's method without parameters
    // hides it. The keys depend on whether a profile is being edited.
    CBildschirmFrame::ZeigeTasten(M::Tasten(m_pModell->Editieren()));
}

bool CProfilVerwaltungFrame::BehandeltBefehl(unsigned nBefehl) const { return m_pModell->BehandeltBefehl(nBefehl); }

bool CProfilVerwaltungFrame::OnBefehl(unsigned nBefehl)
{
    // Arranging the windows concerns the main frame, so this command never reaches the model.
    if (nBefehl == ID_FENSTER_UEBERLAPPEND) {
        Hauptrahmen().MdiBereich()->cascadeSubWindows();
        return true;
    }
    const bool b = m_pModell->OnBefehl(nBefehl);
    // A command can change the button states, so they are set again, but only while this screen is
    // active; otherwise it would overwrite another screen's toolbar.
    if (b && Hauptrahmen().AktiverBildschirm() == this)
        Hauptrahmen().ToolBar().RichteEin(M::TOOLBAR_RESSOURCE, m_pModell->ToolBar(), CKervToolBarModell::KEINE);
    return b;
}

std::string CProfilVerwaltungFrame::Text(int nr) const { return Hauptrahmen().Umgebung().Text(nr); }

void CProfilVerwaltungFrame::Meldung(const std::string& strText)
{
    Hauptrahmen().Umgebung().Meldungen().Meldung(strText, IMeldungen::ESymbol::Ausrufezeichen);
}

EProfilAntwort CProfilVerwaltungFrame::Frage(const std::string& strText, bool bAbbrechen, bool bNeinVorgabe)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kerv"), Qt8(strText),
                    QMessageBox::Yes | QMessageBox::No | (bAbbrechen ? QMessageBox::Cancel : QMessageBox::NoButton),
                    this);
    box.setDefaultButton(bNeinVorgabe ? QMessageBox::No : QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return EProfilAntwort::Ja;
    case QMessageBox::No: return EProfilAntwort::Nein;
    // Closing the box without a choice counts as cancel where that was offered, else as no, so a
    // caller that did not offer cancel never receives it.
    default: return bAbbrechen ? EProfilAntwort::Abbrechen : EProfilAntwort::Nein;
    }
}

bool CProfilVerwaltungFrame::OkAbbrechen(const std::string& strText)
{
    return QMessageBox::warning(this, QStringLiteral("Kerv"), Qt8(strText), QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

bool CProfilVerwaltungFrame::NameDialog(std::string& strName)
{
    // The library's name dialog "Profil-Name": it stays open on what the number check refuses.
    IRahmenUmgebung& u = Hauptrahmen().Umgebung();
    auto pruefen = [this, &u](CDateiNameAustausch* pDX, const std::string& strText) {
        // The exchange also runs when the dialog fills its controls; the number is checked only on
        // the way back from them.
        if (!pDX->m_bSaveAndValidate)
            return;
        const CPruefErgebnis e = PruefeProfilnummer(strText);
        if (e.m_bAkzeptiert)
            return;
        QMessageBox::warning(window(), QStringLiteral("Kerv"), Ersetze(Qt8(u.Text(e.m_nMeldung)), e.m_aArgumente));
        pDX->Fail();
    };
    CDateiNameDialog dlg(pruefen, DDX_Text, Text(33266), strName, window());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    // The caller's name changes only after OK; on cancel it keeps its old value.
    strName = dlg.m_strName;
    return true;
}

void CProfilVerwaltungFrame::KopierDialog(const std::string& strQuelle, const std::string& strZiel,
                                          const std::string& strFilter,
                                          std::function<int(std::string, std::string)> routine)
{
    // The dialog gets pointers to the three texts. They outlive it, because it is modal and ends
    // within this call.
    CDateienKopierenDialog dlg(&strQuelle, &strZiel, &strFilter, this, 0, std::move(routine));
    dlg.exec();
}

bool CProfilVerwaltungFrame::SpeichernDialog(const std::string& strName, const std::string& strVerzeichnis,
                                             const std::string& strFilter, int nFilterIndex, std::string& strPfad,
                                             std::string& strEndung)
{
    CMyFileDialog dlg(false, Qt8(strFilter), Qt8(strName), QFileDialog::Options(), Qt8(strFilter), nullptr);
    dlg.setDirectory(Qt8(strVerzeichnis));
    dlg.SetzeFilterIndex(nFilterIndex);
    dlg.selectFile(Qt8(strName));
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    strPfad = dlg.selectedFiles().front().toStdString();
    const auto& e = M::PositionsEndungen();
    // The dialog counts filters from 1, the table from 0: filter 1 takes the first ending. An
    // index of 0 or past the table gives an empty ending.
    const int i = dlg.FilterIndex() - 1;
    strEndung = i >= 0 && i < static_cast<int>(e.size()) ? e[static_cast<std::size_t>(i)] : "";
    return true;
}

bool CProfilVerwaltungFrame::HoleFelder(SProfilFelder& f) { return m_pView->HoleFelder(f); }

void CProfilVerwaltungFrame::FeldFehler(int nId, const std::string& strText)
{
    // The message comes first, so that the focus is set after the box has closed and the operator
    // can type straight into the field.
    QMessageBox::warning(window(), QStringLiteral("Kerv"), Qt8(strText));
    m_pView->FokusAuf(nId);
}

void CProfilVerwaltungFrame::ZeigeFelder() { m_pView->ZeigeFelder(*m_pModell); }

void CProfilVerwaltungFrame::ZeigeListe() { m_pView->ZeigeListe(*m_pModell); }

void CProfilVerwaltungFrame::AktualisiereSkizze(int nHinweis)
{
    // The sketch is handed the model's current name and a copy of its profile; the hint decides
    // how the view of it changes.
    m_pView->Skizze().ZeigeProfil(m_pModell->ProfilName(), m_pModell->ProfilKopie(), nHinweis);
}

void CProfilVerwaltungFrame::FokusAufListe() { m_pView->FokusAuf(M::IDC_LISTE); }

std::vector<std::string> CProfilVerwaltungFrame::ProfileImEditor() const
{
    // Windows with other documents are skipped: the cast on the document's address yields null
    // instead of throwing. A profile open in two windows appears twice.
    std::vector<std::string> namen;
    for (auto* w : Hauptrahmen().MdiBereich()->subWindowList())
        if (auto* f = qobject_cast<CBildschirmFrame*>(w))
            if (auto* d = dynamic_cast<CBgDatenDokumentQt*>(&f->Dokument()))
                namen.push_back(d->Daten().bg.m_Kopfdaten.m_strProfiltyp);
    return namen;
}

