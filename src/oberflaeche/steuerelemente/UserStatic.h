#pragma once
// Static text with no colours of its own: the parent's colours apply.

#include <QLabel>

class CUserStatic : public QLabel {
public:
    explicit CUserStatic(QWidget* parent = nullptr) : QLabel(parent)
    {
        setAutoFillBackground(false);
    }
};
