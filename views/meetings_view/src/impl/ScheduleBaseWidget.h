#pragma once

#include <QRect>
#include <QSize>
#include <QWidget>

namespace meetings_view_impl {

// The layout mechanism of the schedule instead of Qt layouts: cached size hints, children
// placed by doLayout() when the geometry is assigned, and layout requests gathered into
// one posted event at the top of the chain of schedule widgets.
class ScheduleBaseWidget : public QWidget
{
public:
    explicit ScheduleBaseWidget(QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool isLayoutDirty() const { return m_isLayoutDirty; }
    QRect layoutGeo() const { return m_layoutGeo; }
    // Assigns the geometry and lays the children out when the size changed or the widget
    // is dirty; a move alone needs no layout.
    void setLayoutGeo(const QRect &rect);
    void setLayoutGeo(int x, int y, int w, int h) { setLayoutGeo(QRect(x, y, w, h)); }

    // This widget alone.
    void setLayoutDirty();
    // This widget and its schedule parents; one layout request at the top.
    void invalidateLayout();
    // Every schedule widget under the top, then one layout request.
    void fullRelayout();
    ScheduleBaseWidget *top();

protected:
    virtual QSize calculateSizeHint() const;
    virtual QSize calculateMinSizeHint() const;
    virtual void doLayout();
    // For the top of a chain that sizes itself in doLayout(): the new size is the laid-out
    // one, so that its resize event does not lay the children out again.
    void resizeByLayout(const QSize &size);

    bool event(QEvent *event) override;

private:
    void postLayoutRequest();

    QRect m_layoutGeo;
    mutable QSize m_sizeHint{0, 0};
    mutable QSize m_minimumSizeHint{0, 0};
    bool m_isLayoutDirty = true;
    bool m_isLayoutRequestPosted = false;
};

} // namespace meetings_view_impl
