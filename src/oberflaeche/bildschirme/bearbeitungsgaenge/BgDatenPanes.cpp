/*
 * Builds the form panes of the pass editor (macro element, value table, head data, profile) and
 * moves values between their Qt fields and one model per pane. Values reach the fields from the
 * model and return through Lese or a setter, then DatenUebernehmen, where the model may refuse
 * them. A common scroll-area base watches the fields and turns focus changes into Betreten and
 * Verlassen, where panes commit, reset a refused text or switch the mode. Three panes raise
 * m_bZeigt during a refill, so that signals and focus events caused by the code itself are not
 * taken for input.
 */
#include "oberflaeche/bildschirme/bearbeitungsgaenge/BgDatenPanes.h"

#include "oberflaeche/gemeinsam/FeldFormular.h"
#include "oberflaeche/grafik/QtGeraetekontext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Both Qt conversions work in UTF-8, so umlauts in model strings survive the way to the field and
// back.
QString Q8(const std::string& s) { return QString::fromStdString(s); }
std::string S8(const QString& s) { return s.toStdString(); }

QString Id(int n) { return QString::number(n); }

// Names a widget with its control id in decimal and hands it back, so that creation, naming and
// layout fit in one expression. The profile pane later finds the field of a refused value by this
// name, so the ids have to stay unique within a form.
template <class W>
W* Mit(W* w, int nId)
{
    w->setObjectName(Id(nId));
    return w;
}

// Refills a box from the model's list and selects s. If s is not in the list, findText gives -1
// and the box shows no choice instead of silently falling on the first entry.
void Auswahl(QComboBox* c, const std::vector<std::string>& a, const std::string& s)
{
    // clear, addItem and setCurrentIndex would each report a changed index to listeners; the
    // blocker keeps the refill silent until the function ends.
    const QSignalBlocker b(c);
    c->clear();
    for (const auto& x : a)
        c->addItem(Q8(x));
    c->setCurrentIndex(c->findText(Q8(s)));
}

} // namespace

// ---------------------------------------------------------------------------- form pane

CBgFormScheibe::CBgFormScheibe(const SBgScheibenRahmen& r, QWidget* parent)
    : QScrollArea(parent), m_r(r), m_pForm(new QWidget(this))
{
    // Lets the form grow with the pane; scroll bars appear once the pane is smaller than the
    // form's minimum size.
    setWidgetResizable(true);
    setWidget(m_pForm);
    // The fields take the focus, never the scrolling frame around them.
    setFocusPolicy(Qt::NoFocus);
}

// Routes the events of w through eventFilter. A field that is not registered here triggers neither
// Betreten nor Verlassen, and Return keeps its ordinary effect in it.
void CBgFormScheibe::Beobachte(QWidget* w)
{
    w->installEventFilter(this);
    m_aBeobachtet.push_back(w);
}

// Ends the watching, after which no focus change reaches Betreten or Verlassen any more. The list
// holds plain pointers, so this has to run while the fields still exist.
void CBgFormScheibe::Abmelden()
{
    for (QWidget* w : m_aBeobachtet)
        w->removeEventFilter(this);
    m_aBeobachtet.clear();
}

// Sends the focus back to a field whose value was refused and selects its text for overtyping. The
// zero timer waits until the focus change in progress is over, which would otherwise take the
// focus away again. With w as context the call is dropped if w is destroyed first.
void CBgFormScheibe::Zurueck(QWidget* w)
{
    QTimer::singleShot(0, w, [w] {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
    });
}

// Sees each event of a watched field before the field does. Apart from the Return key it lets
// everything through, so the fields keep their normal behaviour.
bool CBgFormScheibe::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    if (w == nullptr)
        return false;
    switch (e->type()) {
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        // Return moves on like Tab (first press only); a dropped-down list keeps its own.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            // A held key moves one field on, not through the whole form; its repeats are still
            // swallowed below.
            if (!k->isAutoRepeat())
                focusNextChild();
            // The key ends here, so neither the field nor a surrounding window acts on it as well.
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        // The vertical margin of half the pane height scrolls the field towards the middle, so
        // that its neighbours are visible too, not just its own edge.
        ensureWidgetVisible(w, 10, height() / 2);
        if (auto* l = qobject_cast<QLineEdit*>(w))
            QTimer::singleShot(0, l, [l] { l->selectAll(); });
        // The field has not yet handled this event itself, nor a mouse press that caused it. That
        // is why the selection above is posted: a click would set the cursor and clear a selection
        // made right here.
        Betreten(w);
        break;
    }
    case QEvent::FocusOut:
        // Opening a combo box list or a context menu also takes the focus, but the user has not
        // left the field. Without this test the value would be checked and committed while the
        // list is still open.
        if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
            Verlassen(w);
        break;
    default: break;
    }
    return false;
}

// ---------------------------------------------------------------------------- macro element

CBgMakroElementScheibe::CBgMakroElementScheibe(std::unique_ptr<CBgMakroElementModell> m, const SBgScheibenRahmen& r, QWidget* parent)
    : CBgFormScheibe(r, parent), m_p(std::move(m)), m_m(*m_p)
{
    setObjectName(QStringLiteral("CBgMakroElementView"));
    auto* g = new QGridLayout(Form());
    g->addWidget(new QLabel(QStringLiteral("Makro"), Form()), 0, 0);
    g->addWidget(m_pMakro = Mit(new QLabel(Form()), CBgMakroElementModell::IDC_MAKRO), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Info"), Form()), 1, 0);
    g->addWidget(m_pInfo = Mit(new QLabel(Form()), CBgMakroElementModell::IDC_INFO), 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tabelle"), Form()), 2, 0);
    g->addWidget(m_pTabelle = Mit(new QComboBox(Form()), CBgMakroElementModell::IDC_TABELLE), 2, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Seite"), Form()), 3, 0);
    g->addWidget(m_pSeite = Mit(new QComboBox(Form()), CBgMakroElementModell::IDC_SEITE), 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Bezug"), Form()), 4, 0);
    g->addWidget(m_pBezug = Mit(new QComboBox(Form()), CBgMakroElementModell::IDC_BEZUG), 4, 1, 1, 3);
    auto* null = new QGroupBox(QStringLiteral("Nullpunkt"), Form());
    auto* ng = new QGridLayout(null);
    const int nullIds[3] = {CBgMakroElementModell::IDC_NULL_X, CBgMakroElementModell::IDC_NULL_Y,
                            CBgMakroElementModell::IDC_NULL_Z};
    const char* achsen[3] = {"X-Relativ", "Y-Relativ", "Z-Relativ"};
    for (int i = 0; i < 3; ++i) {
        ng->addWidget(new QLabel(QString::fromLatin1(achsen[i]), null), i, 0);
        ng->addWidget(m_pNull[i] = Mit(new QLabel(null), nullIds[i]), i, 1);
        ng->addWidget(new QLabel(QStringLiteral("mm"), null), i, 2);
    }
    g->addWidget(null, 5, 0, 1, 4);
    g->addWidget(Mit(new QLabel(QStringLiteral("Parameter"), Form()), CBgMakroElementModell::IDC_PARAMETER), 6, 0, 1, 4);
    // Rows are created once for the largest possible number of parameters; Aktualisiere then shows
    // as many as the macro has. Grid rows 0 to 6 are taken, so parameter i sits in row 7 + i, for
    // example i = 2 in row 9, and the base list follows after the last possible one.
    for (std::size_t i = 0; i < CBgMakroElementModell::MAX_ZEILEN; ++i) {
        const auto ids = CBgMakroElementModell::ZeilenIds(i);
        SZeile z{Mit(new QLabel(Form()), ids.nNummer), Mit(new QLineEdit(Form()), ids.nWert),
                 Mit(new QLabel(Form()), ids.nEinheit), Mit(new QLabel(Form()), ids.nName)};
        const int row = 7 + static_cast<int>(i);
        g->addWidget(z.nummer, row, 0);
        g->addWidget(z.wert, row, 1);
        g->addWidget(z.einheit, row, 2);
        g->addWidget(z.name, row, 3);
        // Of the four widgets in a row only the value can be edited, so it alone is watched.
        Beobachte(z.wert);
        m_aZeilen.push_back(z);
    }
    m_pBasis = Mit(new QTreeWidget(Form()), CBgMakroElementModell::IDC_BASISLISTE);
    m_pBasis->setRootIsDecorated(false);
    m_pBasis->setAllColumnsShowFocus(true);
    m_pBasis->setMinimumHeight(120);
    m_pBasis->setHeaderLabels({QString(), r.text(32982), r.text(32983), r.text(32984)});
    g->addWidget(m_pBasis, 7 + static_cast<int>(CBgMakroElementModell::MAX_ZEILEN), 0, 1, 4);
    g->setColumnStretch(3, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_pTabelle), static_cast<QWidget*>(m_pSeite),
                       static_cast<QWidget*>(m_pBezug), static_cast<QWidget*>(m_pBasis)})
        Beobachte(w);
    // Reports the base element chosen by the user. The item is null when the list is emptied, and
    // m_bZeigt filters out the selection that Aktualisiere makes itself. Outside the mode
    // Basiselement a change of row has no effect.
    connect(m_pBasis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it) {
        if (!m_bZeigt && it && m_r.modus() == EBgModus::Basiselement)
            m_r.basisGewaehlt(it->data(0, Qt::UserRole).toInt());
    });
    Aktualisiere();
}

// Fills the model anew and then every widget from it. m_bZeigt has to cover the whole run: hiding
// a value field that has the focus makes it lose the focus, and Verlassen would otherwise commit a
// half-filled form.
void CBgMakroElementScheibe::Aktualisiere()
{
    m_bZeigt = true;
    m_m.Fuelle();
    m_pMakro->setText(Q8(m_m.strMakro));
    m_pInfo->setText(Q8(m_m.strInfo));
    m_pNull[0]->setText(Q8(m_m.strNullX));
    m_pNull[1]->setText(Q8(m_m.strNullY));
    m_pNull[2]->setText(Q8(m_m.strNullZ));
    // Input being switched on is not enough: without a macro call there is nothing the fields
    // could change, so they stay locked.
    const bool e = m_m.Eingabe() && m_m.HatAufruf();
    Auswahl(m_pTabelle, m_m.aTabellen, m_m.strTabelle);
    {
        const QSignalBlocker b(m_pSeite);
        m_pSeite->clear();
        for (int s : m_m.aSeiten) {
            const int t = CBgMakroElementModell::SeitenText(s);
            // The side number travels as item data because the shown text may be empty. Lese gets
            // it back from there, not from the text or the position.
            m_pSeite->addItem(t ? m_r.text(t) : QString(), s);
        }
        m_pSeite->setCurrentIndex(m_pSeite->findData(m_m.nSeite));
    }
    Auswahl(m_pBezug, m_m.aBezuege, m_m.strBezug);
    for (QComboBox* c : {m_pTabelle, m_pSeite, m_pBezug})
        c->setEnabled(e);
    for (std::size_t i = 0; i < m_aZeilen.size(); ++i) {
        const SZeile& z = m_aZeilen[i];
        // Widgets beyond the model's rows are hidden, not deleted, and keep their old text until a
        // macro with more parameters shows them again.
        const bool bDa = i < m_m.aZeilen.size();
        for (QWidget* w : {static_cast<QWidget*>(z.nummer), static_cast<QWidget*>(z.wert),
                           static_cast<QWidget*>(z.einheit), static_cast<QWidget*>(z.name)})
            w->setVisible(bDa);
        if (!bDa)
            continue;
        z.nummer->setText(Q8(m_m.aZeilen[i].strNummer));
        z.name->setText(Q8(m_m.aZeilen[i].strName));
        z.einheit->setText(Q8(m_m.aZeilen[i].strEinheit));
        z.wert->setText(Q8(m_m.aZeilen[i].strWert));
        z.wert->setReadOnly(!e);
    }
    m_pBasis->clear();
    for (const auto& b : m_m.aBasis) {
        auto* it = new QTreeWidgetItem(m_pBasis, {Q8(b.strNummer), Q8(b.strElement), Q8(b.strBeschreibung),
                                                  b.nSeitenText ? m_r.text(b.nSeitenText) : QString()});
        // The model's own index is kept in the item, since basisGewaehlt expects that and not the
        // row in the list.
        it->setData(0, Qt::UserRole, b.nIndex);
        if (b.nBild == 1)
            it->setForeground(0, QColor(200, 0, 0));
    }
    // After each refill the first element is selected, whatever was selected before. This happens
    // under m_bZeigt, so the frame is not told of it.
    if (m_pBasis->topLevelItemCount() > 0)
        m_pBasis->setCurrentItem(m_pBasis->topLevelItem(0));
    m_pBasis->setVisible(m_m.HatAufruf());
    m_bZeigt = false;
}

// Switches the input and refills, because the locks depend on it. In the mode Tabelle the first
// value then gets the focus, unless a field of this pane already has it. The test uses isHidden
// since isVisible would also be false while the pane itself is not yet shown.
void CBgMakroElementScheibe::SetzeEingabe(bool b)
{
    m_m.SetzeEingabe(b);
    Aktualisiere();
    // Opened for editing: the first value takes the focus.
    if (b && m_r.modus() == EBgModus::Tabelle && !m_aZeilen.empty() && !m_aZeilen[0].wert->isHidden() &&
        !isAncestorOf(QApplication::focusWidget()))
        QTimer::singleShot(0, m_aZeilen[0].wert, [w = m_aZeilen[0].wert] {
            w->setFocus();
            w->selectAll();
        });
}

// Copies the fields into the model without checking them. The loop stops at the shorter of the two
// row lists, so model rows without a field keep their value.
void CBgMakroElementScheibe::Lese()
{
    for (std::size_t i = 0; i < m_m.aZeilen.size() && i < m_aZeilen.size(); ++i)
        m_m.aZeilen[i].strWert = S8(m_aZeilen[i].wert->text());
    m_m.strTabelle = S8(m_pTabelle->currentText());
    // No selected side is stored as 0; the item data is not asked in that case.
    m_m.nSeite = m_pSeite->currentIndex() >= 0 ? m_pSeite->currentData().toInt() : 0;
    m_m.strBezug = S8(m_pBezug->currentText());
}

// Commits the pane. Without input the fields are not read and the model decides on what it already
// holds. The result tells the caller whether the pane may be left.
bool CBgMakroElementScheibe::Uebernehmen()
{
    if (!m_m.Eingabe())
        return m_m.DatenUebernehmen(true);
    Lese();
    const bool b = m_m.DatenUebernehmen(true);
    // A negative row means that the refusal belongs to no parameter; then the focus stays where it
    // is. Otherwise the row number is also the index of the value field, as both lists run in the
    // same order.
    if (!b && m_m.FehlerZeile() >= 0)
        Zurueck(m_aZeilen[static_cast<std::size_t>(m_m.FehlerZeile())].wert);
    return b;
}

// Leaving any field commits the whole pane, not just that field. The base list is left out because
// it holds a selection and no value.
void CBgMakroElementScheibe::Verlassen(QWidget* w)
{
    if (m_bZeigt || !m_m.Eingabe() || w == m_pBasis)
        return;
    Uebernehmen();
}

// Ties the mode to the focus: entering the base list asks for Basiselement, entering any other
// watched field asks for Tabelle.
void CBgMakroElementScheibe::Betreten(QWidget* w)
{
    if (!m_m.Eingabe())
        return;
    const EBgModus ziel = w == m_pBasis ? EBgModus::Basiselement : EBgModus::Tabelle;
    // The switch is posted because it can exchange panes, which must not happen in the middle of a
    // focus event. The mode is compared again when the timer fires, as it may have changed by
    // then, and the focus is set only if the frame agreed to the switch.
    if (m_r.modus() != ziel)
        QTimer::singleShot(0, this, [this, ziel, w] {
            if (m_r.modus() != ziel && m_r.setzeModus(ziel) && w->isVisible())
                w->setFocus();
        });
}

// ---------------------------------------------------------------------------- value table

CBgMakroTabelleScheibe::CBgMakroTabelleScheibe(std::unique_ptr<CBgMakroTabelleModell> m, const SBgScheibenRahmen& r, QWidget* parent)
    : CBgFormScheibe(r, parent), m_p(std::move(m)), m_m(*m_p)
{
    setObjectName(QStringLiteral("CBgMakroTabelleView"));
    auto* g = new QGridLayout(Form());
    g->addWidget(new QLabel(QStringLiteral("Tabelle"), Form()), 0, 0);
    g->addWidget(m_pName = Mit(new QLabel(QStringLiteral("T123456.12"), Form()), CBgMakroTabelleModell::IDC_NAME), 0, 1);
    auto* edit = Mit(new QPushButton(QStringLiteral("e&dit"), Form()), CBgMakroTabelleModell::IDC_EDIT);
    auto* neu = Mit(new QPushButton(QStringLiteral("&neu"), Form()), CBgMakroTabelleModell::IDC_NEU);
    auto* sichern = Mit(new QPushButton(QStringLiteral("s&ichern"), Form()), CBgMakroTabelleModell::IDC_SICHERN);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {edit, neu, sichern}) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    g->addLayout(knoepfe, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Info 1"), Form()), 1, 0);
    g->addWidget(m_pInfo1 = Mit(new QLineEdit(Form()), CBgMakroTabelleModell::IDC_INFO1), 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Info 2"), Form()), 2, 0);
    g->addWidget(m_pInfo2 = Mit(new QLineEdit(Form()), CBgMakroTabelleModell::IDC_INFO2), 2, 1, 1, 2);
    m_pListe = Mit(new QTableWidget(0, 3, Form()), CBgMakroTabelleModell::IDC_LISTE);
    m_pListe->setHorizontalHeaderLabels({QString(), r.text(IDS_SPALTE_WERT),
                                         r.text(IDS_SPALTE_BEZEICHNUNG)});
    m_pListe->verticalHeader()->hide();
    m_pListe->setShowGrid(true);
    m_pListe->horizontalHeader()->setStretchLastSection(true);
    m_pListe->setTabKeyNavigation(true);
    g->addWidget(m_pListe, 3, 0, 1, 3);
    g->setRowStretch(3, 1);
    g->setColumnStretch(1, 1);
    // The list itself is not watched: Return and focus changes stay with the table and its cell
    // editors, and its values arrive through itemChanged instead.
    Beobachte(m_pInfo1);
    Beobachte(m_pInfo2);
    connect(edit, &QPushButton::clicked, this, [this] {
        m_m.Editieren();
        Zeige();
    });
    connect(neu, &QPushButton::clicked, this, [this] { Neu(); });
    connect(sichern, &QPushButton::clicked, this, [this] { Uebernehmen(); });
    // Passes an edited cell to the model at once. Zeige also raises this signal for the items it
    // sets, hence the test of m_bZeigt.
    connect(m_pListe, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        if (m_bZeigt)
            return;
        const auto r = static_cast<std::size_t>(it->row());
        if (m_m.SetzeZelle(r, it->column(), S8(it->text())))
            return;
        // Refused: the cell shows what it held and stays in edit.
        const auto& z = m_m.Zeilen();
        // Putting the old text back raises itemChanged again; the flag keeps the handler from
        // running into itself.
        m_bZeigt = true;
        if (r < z.size())
            it->setText(Q8(it->column() == 1 ? z[r].strWert : z[r].strText));
        m_bZeigt = false;
        // The editor of the cell is still closing while this signal runs, so reopening it has to
        // wait for the event loop.
        QTimer::singleShot(0, m_pListe, [this, it] {
            m_pListe->setCurrentItem(it);
            m_pListe->editItem(it);
        });
    });
    Aktualisiere();
}

// Has the model read the table before showing it. After an edit the other methods call Zeige
// alone, which takes the model as it stands.
void CBgMakroTabelleScheibe::Aktualisiere()
{
    m_m.LeseTabelle();
    Zeige();
}

// Shows the model's state and sets the locks for the edit mode. The items are created anew each
// time; the table owns them and deletes the ones they replace.
void CBgMakroTabelleScheibe::Zeige()
{
    m_bZeigt = true;
    const bool e = m_m.EditModus();
    m_pName->setText(Q8(m_m.Name()));
    m_pInfo1->setText(Q8(m_m.Info(1)));
    m_pInfo2->setText(Q8(m_m.Info(2)));
    m_pInfo1->setReadOnly(!e);
    m_pInfo2->setReadOnly(!e);
    const auto& z = m_m.Zeilen();
    m_pListe->setRowCount(static_cast<int>(z.size()));
    for (int i = 0; i < static_cast<int>(z.size()); ++i) {
        const auto& r = z[static_cast<std::size_t>(i)];
        auto* k = new QTableWidgetItem(QStringLiteral("N%1").arg(r.n));
        // The number column stays locked even in edit mode; a row with n = 5 shows N5 there.
        k->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        k->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* w = new QTableWidgetItem(Q8(r.strWert));
        w->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* t = new QTableWidgetItem(Q8(r.strText));
        for (auto* it : {w, t})
            it->setFlags(e ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                           : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_pListe->setItem(i, 0, k);
        m_pListe->setItem(i, 1, w);
        m_pListe->setItem(i, 2, t);
    }
    QPalette p = m_pListe->palette();
    // A locked list gets the button colour as background. Both colours come from the pane's
    // palette, because the list's own base colour may already have been replaced by an earlier
    // call.
    p.setColor(QPalette::Base, e ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    m_pListe->setPalette(p);
    m_pListe->setEditTriggers(e ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                      QAbstractItemView::EditKeyPressed
                                : QAbstractItemView::NoEditTriggers);
    m_bZeigt = false;
}

bool CBgMakroTabelleScheibe::Uebernehmen()
{
    // An info line the file cannot hold stays as it was and the commit is refused.
    const bool bInfo1 = m_m.SetzeInfo(1, S8(m_pInfo1->text()));
    // Both lines are tried before the results are combined. If Info 1 is refused and Info 2
    // accepted, the model still takes Info 2, DatenUebernehmen is not called, and Zeige puts the
    // former Info 1 back into its field.
    const bool bInfo2 = m_m.SetzeInfo(2, S8(m_pInfo2->text()));
    const bool b = bInfo1 && bInfo2 && m_m.DatenUebernehmen(true);
    Zeige();
    return b;
}

// Takes an info line over as soon as it is left, or restores the model's text if it is refused.
// DatenUebernehmen is not called here; that is left to Uebernehmen.
void CBgMakroTabelleScheibe::Verlassen(QWidget* w)
{
    if (m_bZeigt || !m_m.EditModus())
        return;
    if (w == m_pInfo1 && !m_m.SetzeInfo(1, S8(m_pInfo1->text())))
        m_pInfo1->setText(Q8(m_m.Info(1)));
    else if (w == m_pInfo2 && !m_m.SetzeInfo(2, S8(m_pInfo2->text())))
        m_pInfo2->setText(Q8(m_m.Info(2)));
}

// Asks for the two-character index of a new table and has the model create it. Without a macro
// call there is no prefix to build the name on, so nothing opens.
void CBgMakroTabelleScheibe::Neu()
{
    if (m_m.Aufruf() == nullptr)
        return;
    QDialog d(window());
    d.setObjectName(Id(CBgMakroTabelleModell::IDD_TABELLENINDEX));
    d.setWindowTitle(QStringLiteral("Tabelle"));
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Tabelle"), &d));
    l->addWidget(Mit(new QLabel(Q8(m_m.Praefix()), &d), CBgMakroTabelleModell::IDC_PRAEFIX));
    auto* index = Mit(new QLineEdit(&d), CBgMakroTabelleModell::IDC_INDEX);
    index->setMaxLength(2);
    l->addWidget(index);
    auto* knoepfe = new QDialogButtonBox(&d);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("1"));
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("2"));
    auto* v = new QVBoxLayout(&d);
    v->addLayout(l);
    v->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // A refused index or an existing file keeps the dialog open.
    connect(knoepfe, &QDialogButtonBox::accepted, &d, [this, &d, index] {
        // The model does the check and the creation in one call, so the dialog closes only once
        // the table exists or the user cancels.
        if (m_m.Neu(S8(index->text())))
            d.accept();
        else
            index->setFocus();
    });
    // Blocks until the dialog is closed. What follows also runs after a cancel, so a table that
    // was already being edited gets the focus in its list again.
    d.exec();
    Zeige();
    // The new table is edited in its list, from the first value on.
    if (m_m.EditModus() && m_pListe->rowCount() > 0)
        QTimer::singleShot(0, m_pListe, [l = m_pListe] {
            l->setFocus();
            // Column 0 holds the locked numbers, so the first value is in column 1.
            l->setCurrentCell(0, 1);
        });
}

// ---------------------------------------------------------------------------- head data

CBgKopfdatenScheibe::CBgKopfdatenScheibe(std::unique_ptr<CBgKopfdatenModell> m, const SBgScheibenRahmen& r, QWidget* parent)
    : CBgFormScheibe(r, parent), m_p(std::move(m)), m_m(*m_p)
{
    using K = CBgKopfdatenModell;
    setObjectName(QStringLiteral("CBgKopfdatenView"));
    auto* g = new QGridLayout(Form());
    // Both helpers that add labelled fields and the one for check boxes advance this counter, so
    // the order of the calls below is the order on the form.
    int row = 0;
    auto edit = [&](int nId, const char* label) {
        auto* e = Mit(new QLineEdit(Form()), nId);
        g->addWidget(new QLabel(QString::fromUtf8(label), Form()), row, 0);
        g->addWidget(e, row++, 1);
        // Zeige, Lese and Fokus find a field through this pair of id and widget. A new field also
        // needs its line in the tables of Zeige and Lese, otherwise it stays empty or its input is
        // lost.
        m_aEdits.emplace_back(nId, e);
        return e;
    };
    edit(K::IDC_NAME, "BG-Name")->setReadOnly(true);
    edit(K::IDC_LAENGE, "Profillänge");
    edit(K::IDC_AUFTRAG, "Auftragsnummer");
    edit(K::IDC_POSITION, "Positionsnummer");
    edit(K::IDC_LAGE, "Lage im Element");
    edit(K::IDC_SOLL, "Soll-Anzahl");
    edit(K::IDC_IST, "Ist-Anzahl");
    edit(K::IDC_AUFSPANNLAGE, "Aufspannlage")->setReadOnly(true);
    auto liste = [&](int nId, const char* label) {
        auto* c = Mit(new QComboBox(Form()), nId);
        for (const char* a : K::Ansichten())
            c->addItem(QString::fromLatin1(a));
        g->addWidget(new QLabel(QString::fromLatin1(label), Form()), row, 0);
        g->addWidget(c, row++, 1);
        Beobachte(c);
        return c;
    };
    m_pDraufsicht = liste(K::IDC_DRAUFSICHT, "Draufsicht");
    m_pAnsicht = liste(K::IDC_ANSICHT, "Ansicht");
    edit(K::IDC_INFO, "Info-Daten");
    auto box = [&](int nId, const char* label) {
        auto* c = Mit(new QCheckBox(QString::fromLatin1(label), Form()), nId);
        g->addWidget(c, row++, 0, 1, 2);
        // clicked comes only from the user, not from setChecked, so Zeige can set the boxes
        // without starting a commit. The boxes are not watched for focus, which makes this the
        // place where their change reaches the model.
        connect(c, &QCheckBox::clicked, this, [this] {
            Lese();
            m_m.DatenUebernehmen(false);
        });
        return c;
    };
    m_pVorgaben = box(K::IDC_VORGABEN, "Spannvorgaben");
    m_pFest = box(K::IDC_FESTANSCHLAG, "Festanschlag");
    m_pNull = box(K::IDC_NULLPUNKT, "einseit. Nullpunkt");
    m_pLeer = box(K::IDC_LEERBEREICH, "spannen im Leerb.");
    // The box is never shown or enabled here, but Zeige and Lese still carry its value, so the
    // setting passes through the form unchanged. The same holds for the visible but locked box
    // below.
    m_pNull->hide();
    m_pNull->setEnabled(false);
    m_pLeer->setEnabled(false);
    g->setRowStretch(row, 1);
    for (auto& [n, e] : m_aEdits)
        Beobachte(e);
    m_m.ErsteAnzeige();
    Zeige();
}

// Shows the model's fields by matching ids. It needs no m_bZeigt: the watched lists are disabled
// only when input is off, and Verlassen then returns at once if that costs one of them the focus.
void CBgKopfdatenScheibe::Zeige()
{
    using K = CBgKopfdatenModell;
    const K::SFelder& f = m_m.Felder();
    const std::pair<int, const std::string*> texte[] = {
        {K::IDC_NAME, &f.strName},   {K::IDC_LAENGE, &f.strLaenge}, {K::IDC_AUFTRAG, &f.strAuftrag},
        {K::IDC_POSITION, &f.strPosition}, {K::IDC_LAGE, &f.strLage}, {K::IDC_SOLL, &f.strSoll},
        {K::IDC_IST, &f.strIst},     {K::IDC_AUFSPANNLAGE, &f.strAufspannlage}, {K::IDC_INFO, &f.strInfo}};
    for (auto& [n, e] : m_aEdits)
        for (const auto& [id, t] : texte)
            if (id == n) {
                e->setText(Q8(*t));
                // Name and Aufspannlage stay locked even with input on, which matches Lese, where
                // they are not read back.
                e->setReadOnly(n == K::IDC_NAME || n == K::IDC_AUFSPANNLAGE || !m_m.Eingabe());
            }
    // A text that is not among the views leaves the box without a choice, and the next Lese then
    // stores an empty text.
    m_pAnsicht->setCurrentIndex(m_pAnsicht->findText(Q8(f.strAnsicht)));
    m_pDraufsicht->setCurrentIndex(m_pDraufsicht->findText(Q8(f.strDraufsicht)));
    m_pAnsicht->setEnabled(m_m.Eingabe());
    m_pDraufsicht->setEnabled(m_m.Eingabe());
    m_pVorgaben->setChecked(f.bVorgaben);
    m_pFest->setChecked(f.bFestanschlag);
    m_pNull->setChecked(f.bNullpunkt);
    m_pLeer->setChecked(f.bLeerbereich);
    m_pVorgaben->setEnabled(m_m.VorgabenFreigegeben());
    m_pFest->setEnabled(m_m.Eingabe());
}

// Copies the fields into the model without checking them; the check is left to DatenUebernehmen,
// which has to follow.
void CBgKopfdatenScheibe::Lese()
{
    using K = CBgKopfdatenModell;
    K::SFelder& f = m_m.Felder();
    for (auto& [n, e] : m_aEdits) {
        const std::string t = S8(e->text());
        switch (n) {
        case K::IDC_LAENGE: f.strLaenge = t; break;
        case K::IDC_AUFTRAG: f.strAuftrag = t; break;
        case K::IDC_POSITION: f.strPosition = t; break;
        case K::IDC_LAGE: f.strLage = t; break;
        case K::IDC_SOLL: f.strSoll = t; break;
        case K::IDC_IST: f.strIst = t; break;
        case K::IDC_INFO: f.strInfo = t; break;
        default: break;
        }
    }
    f.strAnsicht = S8(m_pAnsicht->currentText());
    f.strDraufsicht = S8(m_pDraufsicht->currentText());
    f.bVorgaben = m_pVorgaben->isChecked();
    f.bFestanschlag = m_pFest->isChecked();
    f.bNullpunkt = m_pNull->isChecked();
    f.bLeerbereich = m_pLeer->isChecked();
}

// Returns to the line with this id. An id that belongs to no edit line, such as that of a list or
// check box, has no effect.
void CBgKopfdatenScheibe::Fokus(int nId)
{
    for (auto& [n, e] : m_aEdits)
        if (n == nId)
            Zurueck(e);
}

void CBgKopfdatenScheibe::SetzeEingabe(bool b)
{
    m_m.SetzeEingabe(b);
    Zeige();
    if (b)
        Fokus(CBgKopfdatenModell::IDC_LAENGE);
}

void CBgKopfdatenScheibe::Aktualisiere()
{
    m_m.Fuelle();
    Zeige();
}

// Reads the fields only while input is on. After a refusal the fields are not refilled, so the
// typed text stays for correction, and FehlerFeld names the line to return to, with 0 for none.
bool CBgKopfdatenScheibe::Uebernehmen()
{
    if (m_m.Eingabe())
        Lese();
    const bool b = m_m.DatenUebernehmen(true);
    if (!b && m_m.FehlerFeld() != 0)
        Fokus(m_m.FehlerFeld());
    return b;
}

// Checks all head data whenever a watched field is left. The focus may therefore go to another
// line than the one just left, if the model names that one.
void CBgKopfdatenScheibe::Verlassen(QWidget*)
{
    if (!m_m.Eingabe())
        return;
    Lese();
    if (!m_m.DatenUebernehmen(false) && m_m.FehlerFeld() != 0)
        Fokus(m_m.FehlerFeld());
}

// ---------------------------------------------------------------------------- profile

CBgProfilScheibe::CBgProfilScheibe(std::unique_ptr<CBgProfilListeModell> m, CBgDatenDokument& dok, const SBgScheibenRahmen& r,
                                   QWidget* parent)
    : CBgFormScheibe(r, parent), m_p(std::move(m)), m_m(*m_p), m_dok(dok), m_skizze(130, 160, QImage::Format_RGB32)
{
    using P = CBgProfilListeModell;
    setObjectName(QStringLiteral("CBgProfilListeView"));
    auto* g = new QGridLayout(Form());
    m_pProfil = Mit(new QComboBox(Form()), P::IDC_PROFIL);
    // The box takes typed text for searching; NoInsert keeps that text from being added as an
    // entry, which would put the box out of step with the model's list.
    m_pProfil->setEditable(true);
    m_pProfil->setInsertPolicy(QComboBox::NoInsert);
    m_pProfil->view()->setMinimumWidth(300);
    g->addWidget(m_pProfil, 0, 0, 1, 3);
    auto* editieren = Mit(new QPushButton(QStringLiteral("e&ditieren"), Form()), P::IDC_EDITIEREN);
    auto* sichern = Mit(new QPushButton(QStringLiteral("s&ichern"), Form()), P::IDC_SICHERN);
    editieren->setAutoDefault(false);
    sichern->setAutoDefault(false);
    g->addWidget(editieren, 1, 0);
    g->addWidget(sichern, 1, 1);
    m_pBild = Mit(new QLabel(Form()), P::IDC_SKIZZE);
    m_pBild->setFixedSize(130, 160);
    g->addWidget(m_pBild, 2, 0, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("max. Spannabstand"), Form()), 2, 2);
    g->addWidget(m_pSpann = Mit(new QLineEdit(Form()), P::IDC_SPANNABSTAND), 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Info-text"), Form()), 4, 2);
    g->addWidget(m_pInfo = Mit(new QLineEdit(Form()), P::IDC_INFO), 5, 2);
    const char* gruppen[2] = {"Kollisionshüllkurve", "Bearbeitungshüllkurve"};
    const char* werte[4] = {"Höhe min.", "Höhe max.", "Breite min.", "Breite max."};
    // Four values per envelope in two rows of two. For k = 1 and i = 2 the index is 4 * 1 + 2 = 6,
    // and the field sits in row 1 of the second group, label in column 0 and input in column 1.
    // m_aHuelle keeps this order, on which Zeige and Lese rely.
    for (int k = 0; k < 2; ++k) {
        auto* box = new QGroupBox(QString::fromUtf8(gruppen[k]), Form());
        auto* bg = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            auto* e = Mit(new QLineEdit(box), P::IDC_HUELLE[static_cast<std::size_t>(4 * k + i)]);
            bg->addWidget(new QLabel(QString::fromUtf8(werte[i]), box), i / 2, (i % 2) * 2);
            bg->addWidget(e, i / 2, (i % 2) * 2 + 1);
            m_aHuelle.push_back(e);
        }
        g->addWidget(box, 6 + k, 0, 1, 3);
    }
    m_pNieder = Mit(new QCheckBox(QStringLiteral("vert. Niederhalter unten"), Form()), P::IDC_NIEDERHALTER);
    // The hidden box still takes part in Zeige and Lese, so the stored setting is kept.
    m_pNieder->hide();
    g->addWidget(m_pNieder, 8, 0, 1, 3);
    g->setRowStretch(9, 1);
    for (QWidget* w : {static_cast<QWidget*>(m_pSpann), static_cast<QWidget*>(m_pInfo),
                       static_cast<QWidget*>(m_pProfil)})
        Beobachte(w);
    for (QLineEdit* e : m_aHuelle)
        Beobachte(e);
    connect(m_pProfil, &QComboBox::activated, this, [this](int i) {
        if (m_bZeigt || i < 0)
            return;
        // The typed text picks the entry that begins with it.
        const int n = CBgProfilListeModell::SucheProfilEintrag(m_m.Eintraege(), 0, S8(m_pProfil->currentText()));
        // If the search finds nothing, the activated row counts. Either number indexes the model's
        // list directly, which works because Zeige fills the box in the same order.
        const int w = n >= 0 ? n : i;
        m_m.WaehleEintrag(m_m.Eintraege()[static_cast<std::size_t>(w)]);
        Zeige();
    });
    connect(editieren, &QPushButton::clicked, this, [this] {
        m_m.Editieren();
        Zeige();
    });
    connect(sichern, &QPushButton::clicked, this, [this] {
        // The typed values have to be in the model before Sichern, and before Zeige, which
        // overwrites the fields with the model's texts.
        Lese();
        m_m.Sichern();
        Zeige();
    });
    m_m.ErsteAnzeige();
    Zeige();
}

// Rebuilds the profile box, the fields and the sketch from the model. m_bZeigt is needed because
// hiding the box while it has the focus ends in Verlassen, which would otherwise choose a profile.
void CBgProfilScheibe::Zeige()
{
    m_bZeigt = true;
    {
        const QSignalBlocker b(m_pProfil);
        m_pProfil->clear();
        for (const auto& e : m_m.Eintraege())
            m_pProfil->addItem(Q8(e));
        m_pProfil->setCurrentIndex(m_m.GewaehlterEintrag());
    }
    m_pProfil->setVisible(m_m.Eingabe());
    m_pProfil->setEnabled(m_m.Eingabe());
    const auto& f = m_m.Felder();
    m_pSpann->setText(Q8(f.strSpannabstand));
    m_pInfo->setText(Q8(f.strInfo));
    for (std::size_t i = 0; i < m_aHuelle.size(); ++i)
        m_aHuelle[i]->setText(Q8(f.aHuelle[i]));
    m_pNieder->setChecked(f.bNiederhalter);
    SetzeNurLesen();
    Zeichne();
    m_bZeigt = false;
}

// Unlike the head data, the profile needs two conditions: input switched on for the pane and the
// profile's own edit mode. With input alone a profile can be chosen but not changed.
void CBgProfilScheibe::SetzeNurLesen()
{
    const bool e = m_m.EditModus() && m_m.Eingabe();
    m_pSpann->setReadOnly(!e);
    m_pInfo->setReadOnly(!e);
    for (QLineEdit* l : m_aHuelle)
        l->setReadOnly(!e);
    m_pNieder->setEnabled(e);
}

// Draws the sketch from the document's pass, not from the form, so text typed but not yet taken
// over does not show. The inner block ends the device context before the image is copied to the
// label.
void CBgProfilScheibe::Zeichne()
{
    {
        CQtGeraetekontext dc(m_skizze);
        CBgProfilListeModell::ZeichneSkizze(dc, m_dok.bg);
    }
    m_pBild->setPixmap(QPixmap::fromImage(m_skizze));
}

void CBgProfilScheibe::Lese()
{
    auto& f = m_m.Felder();
    f.strSpannabstand = S8(m_pSpann->text());
    f.strInfo = S8(m_pInfo->text());
    for (std::size_t i = 0; i < m_aHuelle.size(); ++i)
        f.aHuelle[i] = S8(m_aHuelle[i]->text());
    f.bNiederhalter = m_pNieder->isChecked();
}

// Goes through ErsteAnzeige as the constructor does, whereas Aktualisiere uses Fuelle.
void CBgProfilScheibe::SetzeEingabe(bool b)
{
    m_m.SetzeEingabe(b);
    m_m.ErsteAnzeige();
    Zeige();
}

void CBgProfilScheibe::Aktualisiere()
{
    m_m.Fuelle();
    Zeige();
}

// Commits the profile. The fields are read only when they can be edited; otherwise the model
// decides on what it holds.
bool CBgProfilScheibe::Uebernehmen()
{
    if (m_m.Eingabe() && m_m.EditModus())
        Lese();
    const bool b = m_m.DatenUebernehmen(true);
    // The field is found by its object name, the decimal id given by Mit, and only among edit
    // lines. Zurueck is posted, so its selection is made after Zeige has set the texts again and
    // is not lost to it.
    if (!b && m_m.FehlerFeld() != 0)
        if (auto* w = Form()->findChild<QLineEdit*>(Id(m_m.FehlerFeld())))
            Zurueck(w);
    Zeige();
    return b;
}

// Leaving the profile box chooses a profile, and leaving another field commits the values, but
// only in edit mode.
void CBgProfilScheibe::Verlassen(QWidget* w)
{
    if (m_bZeigt || !m_m.Eingabe())
        return;
    if (w == m_pProfil) {
        // The row has to lie within the model's list, and the first MAX_NAME characters of the
        // entry have to differ from the current name. Passing through the box without a new choice
        // therefore does not load the same profile again.
        const int i = m_pProfil->currentIndex();
        if (i >= 0 && static_cast<std::size_t>(i) < m_m.Eintraege().size() &&
            m_m.Eintraege()[static_cast<std::size_t>(i)].substr(0, CBgProfilListeModell::MAX_NAME) != m_m.Name()) {
            m_m.WaehleEintrag(m_m.Eintraege()[static_cast<std::size_t>(i)]);
            Zeige();
        }
        return;
    }
    if (!m_m.EditModus())
        return;
    Lese();
    if (!m_m.DatenUebernehmen(false) && m_m.FehlerFeld() != 0)
        if (auto* f = Form()->findChild<QLineEdit*>(Id(m_m.FehlerFeld())))
            Zurueck(f);
}

void CBgProfilScheibe::Betreten(QWidget* w)
{
    // The list drops down when the box gets the focus and has a choice.
    if (w == m_pProfil && m_pProfil->count() >= 2 && !m_bZeigt)
        QTimer::singleShot(0, m_pProfil, [c = m_pProfil] {
            // The focus may have moved on before the timer fires; the list must not open over a
            // field the user is already in.
            if (c->hasFocus())
                c->showPopup();
        });
}
