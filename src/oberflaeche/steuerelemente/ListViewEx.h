#pragma once
// Report list whose selection bar covers the whole row, across all columns and up to the right
// edge of the window; cell texts that do not fit end in "...". The list screens derive from it.

#include <QColor>
#include <QFontMetrics>
#include <QList>
#include <QPixmap>
#include <QTreeView>

class QStandardItemModel;

class CListViewEx : public QTreeView {
    Q_OBJECT
public:
    // Per-row item data on column 0, as the list screens fill it.
    enum Rolle {
        RolleBild = Qt::UserRole + 100,     // int: index into the small image list
        RolleStatusBild,                    // int: 1-based index into the state images, 0 none
        RolleAusgeschnitten,                // bool: drawn half-blended (cut)
        RolleDropHervorgehoben,             // bool: drawn selected even without the focus
    };

    explicit CListViewEx(QWidget* parent = nullptr);

    // Window-creation preparation: report view with full-row drawing; derived views call it
    // from their constructors.
    void PreCreateWindow();
    // The list screens' common start: PreCreateWindow, the rows from `pDaten` (read only, chosen
    // whole), the column titles and how many rows may be chosen.
    void RichteListeEin(QStandardItemModel* pDaten, const QStringList& kopf,
                        QAbstractItemView::SelectionMode modus);
    bool GetFullRowSel() const { return m_bFullRowSel; }

    // The text as drawn into a column of the given width: cut with "..." when it does not fit
    // together with nOffset.
    static QString MakeShortString(const QFontMetrics& fm, const QString& text, int nSpaltenBreite,
                                   int nOffset);

    // The list-control settings whose colours the drawing uses.
    void SetTextBkColor(const QColor& farbe);
    void SetBkColor(const QColor& farbe);
    void SetTextColor(const QColor& farbe);
    void SetImageList(const QList<QPixmap>& bilder) { m_aBilder = bilder; viewport()->update(); }
    void SetStateImageList(const QList<QPixmap>& bilder)
    {
        m_aStatusBilder = bilder;
        viewport()->update();
    }
    // Selected rows keep their look while the view has no focus (the list style "show
    // selection always").
    void SetShowSelAlways(bool bImmer) { m_bShowSelAlways = bImmer; viewport()->update(); }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void RepaintSelectedItems();

    bool m_bFullRowSel = false;
    bool m_bClientWidthSel = true;
    int m_cxClient = 0;
    QColor m_clrTextBk;
    QColor m_clrBkgnd;
    QColor m_clrText;
    bool m_bShowSelAlways = false;
    QList<QPixmap> m_aBilder;
    QList<QPixmap> m_aStatusBilder;
};
