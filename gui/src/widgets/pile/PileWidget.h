#pragma once

#include <QAbstractSlider>
#include <QList>
#include <QMargins>
#include <QSet>
#include <QWidget>

class MScrollBar;
class PileWidgetItem;
class QResizeEvent;
class QWheelEvent;

// A virtualised vertical list of items of varying height: only the items in view have a
// widget. Scrolls by pixels with a thin scroll bar, the wheel and kinetic middle-button
// dragging, and keeps the content steady while heights are learnt, items come and go
// and the pile is resized.
class PileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit PileWidget(QWidget *parent = nullptr);
    ~PileWidget() override;

    QWidget *viewport() const { return m_viewport; }
    MScrollBar *verticalScrollBar() const { return m_scrollBar; }
    const QList<PileWidgetItem *> &items() const { return m_items; }
    int itemCount() const { return m_items.size(); }
    PileWidgetItem *itemAt(int index) const { return m_items.at(index); }
    int verticalOffset() const { return m_offset; }
    int maxVerticalOffset() const;
    int itemsTotalHeight() const;

    void insertItem(int index, PileWidgetItem *item);
    void insertItems(int index, const QList<PileWidgetItem *> &items);
    void appendItem(PileWidgetItem *item);
    void appendItems(const QList<PileWidgetItem *> &items);
    void removeItemAt(int index);
    void removeItem(const PileWidgetItem *item);
    void moveItem(int from, int to);
    void clear();

    int itemIndexForOffset(int offset) const;
    int itemIndex(const PileWidgetItem *item) const;

    void setVerticalOffset(int offset);
    void relayoutItems();
    void scrollContentsBy(int dy);
    void triggerScrollBarAction(QAbstractSlider::SliderAction action);
    void setViewportMargins(const QMargins &margins);
    const QMargins &viewportMargins() const { return m_viewportMargins; }

public slots:
    void requestItemsLayout();
    void stopScroller();
    void onVerticalScrollBarValueChanged(int value);

signals:
    void verticalOffsetChanged(int offset);

protected:
    virtual bool viewportEvent(QEvent *event);
    virtual void viewportResizeEvent(QResizeEvent *event);
    virtual void viewportWheelEvent(QWheelEvent *event);
    virtual void viewportLayoutRequestEvent(QEvent *event);
    virtual void viewportPaintEvent(QPaintEvent *event);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int contentWidth() const;
    // Contents margins are costly to read; a layout pass reads them once.
    void cacheViewportMargins();
    int measure(PileWidgetItem *item) const;
    QRect viewportRect(const PileWidgetItem *item, int offset) const;
    void adjustScrollBars();
    void updateViewPortAndScrollBarsGeometry();
    void setVerticalOffsetValue(int value, bool force);
    void adjustItemsAndOffset();
    void onViewportContextRectChanged();
    void layoutForOffset(int offset);
    void scrollItems(int dy);
    void initNewItemsPosition(int index, int count);
    void enter(PileWidgetItem *item);
    void leave(PileWidgetItem *item);
    void settled(PileWidgetItem *item);
    void forget(PileWidgetItem *item);
    // The index range of the items entered into the viewport and not yet left.
    std::pair<int, int> enteredRange() const;

    QWidget *m_viewport;
    QMargins m_viewportMargins;
    MScrollBar *m_scrollBar;
    QList<PileWidgetItem *> m_items;
    int m_offset = 0;
    bool m_clearing = false;
    bool m_layouting = false;
    bool m_itemsChanged = false;
    QMargins m_cachedMargins;
    // Items between enter and leave, and the number of items not laid out since their
    // insertion; outside both, tops and heights are consistent and passes stop early.
    QSet<PileWidgetItem *> m_entered;
    int m_pendingCount = 0;
    int m_cachedContentWidth = 0;
};
