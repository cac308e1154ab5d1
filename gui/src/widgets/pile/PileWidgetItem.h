#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class PileWidget;

// One entry of a PileWidget: its place in the pile and a cached height. Subclasses create
// their widget in onViewportEnter (as a child of the pile's viewport); the base destroys
// it when the item leaves the viewport.
class PileWidgetItem
{
public:
    explicit PileWidgetItem(PileWidget *pile);
    virtual ~PileWidgetItem();
    PileWidgetItem(const PileWidgetItem &) = delete;
    PileWidgetItem &operator=(const PileWidgetItem &) = delete;

    virtual int heightForWidth(int width) const;
    virtual void onViewportEnter();
    virtual void onViewportLeave();
    virtual void setWidgetGeometryInViewport(const QRect &rect);

    QWidget *widget() const { return m_widget; }
    QRect widgetGeometryInViewport() const;
    PileWidget *pileWidget() const { return m_pile; }
    QRect itemGeometry() const;
    bool isInViewport() const;
    int itemIndex() const;
    int top() const { return m_top; }
    int height() const { return m_height; }
    int lastMeasuredHeight() const { return m_lastMeasuredHeight; }

protected:
    void setWidget(QWidget *widget) { m_widget = widget; }

private:
    friend class PileWidget;

    PileWidget *m_pile;
    int m_top = 0;
    int m_height = 0;
    mutable int m_lastMeasuredHeight = 128;
    bool m_pending = false;
    QRect m_widgetGeometry;
    QPointer<QWidget> m_widget;
};
