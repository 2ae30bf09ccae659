/*
 * Recolours the edit part on show and whenever the enabled state changes, after the base class has
 * handled the event.
 */
#include "oberflaeche/steuerelemente/MyComboBox.h"

#include <QEvent>
#include <QLineEdit>

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent) {}

void CMyComboBox::OnCtlColor()
{
    QLineEdit* edit = lineEdit();
    // A combo box that isn't editable has no line edit.
    if (!edit)
        return;
    QPalette p = edit->palette();
    const QColor grund = isEnabled() ? QColor(Qt::white) : palette().color(QPalette::Button);
    // All groups get the colour, so window activation doesn't alter it.
    for (auto gruppe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(gruppe, QPalette::Base, grund);
    edit->setPalette(p);
}

void CMyComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        OnCtlColor();
}

void CMyComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    OnCtlColor();
}
