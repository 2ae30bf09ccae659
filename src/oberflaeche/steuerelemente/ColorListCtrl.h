#pragma once
// Report list that paints the rows whose first cell contains a capital "A" (alarms of the
// maintenance list) in a signal colour.

#include <QColor>
#include <QTreeWidget>

class CColorListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CColorListCtrl(QWidget* parent = nullptr);

    bool m_bGeleert = false;
    QColor m_clrMarkiert{255, 10, 10};

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};
