/*
 * Names the view and lets it take the keyboard focus by Tab or click.
 */
#include "oberflaeche/bildschirme/verwaltung/KonfigurationView.h"

CKonfigurationView::CKonfigurationView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CKonfigurationView"));
    setFocusPolicy(Qt::StrongFocus);
}
