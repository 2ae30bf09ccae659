/*
 * Builds the dialog once in the constructor and fills in the text whenever it is shown. A change
 * to m_strText therefore takes effect at the next show, not while the dialog is open. The OK
 * button ends the dialog through accept.
 */
#include "oberflaeche/steuerelemente/Meldung.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

CMeldung::CMeldung(QWidget* parent, const QString& strText) : QDialog(parent), m_strText(strText)
{
    setObjectName(QStringLiteral("187"));
    setWindowTitle(QStringLiteral("Meldung"));
    // Blue behind the dialog and its text, white letters; the button keeps its own look.
    QPalette blau = palette();
    // setColor without a group covers active, inactive and disabled, so the colours hold when the
    // window loses focus.
    for (auto rolle : {QPalette::Window, QPalette::Base})
        blau.setColor(rolle, QColor(0, 0, 255));
    for (auto rolle : {QPalette::WindowText, QPalette::Text})
        blau.setColor(rolle, Qt::white);
    setPalette(blau);
    setAutoFillBackground(true);

    m_pText = new QTextEdit(this);
    m_pText->setObjectName(QStringLiteral("1167"));
    m_pText->setReadOnly(true);
    m_pText->setPalette(blau);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    ok->setPalette(QPalette());
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pText);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void CMeldung::showEvent(QShowEvent* event)
{
    // Data exchange of the load direction.
    m_pText->setPlainText(m_strText);
    QTextCursor alles(m_pText->document());
    // Each line of the plain text is its own block, so the whole document is selected to centre
    // them all, after the text is in place.
    alles.select(QTextCursor::Document);
    QTextBlockFormat mitte;
    mitte.setAlignment(Qt::AlignHCenter);
    alles.mergeBlockFormat(mitte);
    QDialog::showEvent(event);
}
