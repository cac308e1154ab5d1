/*
 * Declares a tab bar that reports tabs dragged off it and tabs newly inserted, while the base
 * class still handles the ordinary mouse events.
 */
#pragma once

#include <QPointer>
#include <QTabBar>

namespace dock_tab_widget_impl {
class DraggingTabWidget;
}

// A tab bar whose tabs can be dragged off to become windows.
class DockTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit DockTabBar(QWidget *parent = nullptr);

    dock_tab_widget_impl::DraggingTabWidget *draggingTabWidget() const;

signals:
    // moveToPos is in global coordinates; the bar itself passes false for showFullScreen.
    void tabUndockRequested(int tabIndex, const QPoint &moveToPos, bool showFullScreen);
    void newTabInserted(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void tabInserted(int index) override;

private:
    // Becomes null by itself if the drag picture is destroyed elsewhere.
    QPointer<dock_tab_widget_impl::DraggingTabWidget> m_dragging;
};
