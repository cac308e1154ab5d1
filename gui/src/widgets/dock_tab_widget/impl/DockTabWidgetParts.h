#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

class DockTabWidget;

namespace dock_tab_widget_impl {

// The tab image that follows the mouse during a drag.
class DraggingTabWidget : public QWidget
{
public:
    DraggingTabWidget(int tabIndex, const QPoint &globalPos, const QPixmap &pixmap);

    void onMouseMoved();
    int tabIndex() const { return m_tabIndex; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_tabIndex;
    QPixmap m_pixmap;
    QPoint m_lastCursorPos;
};

// The window of an undocked page; closing it docks the page back.
class DockablePanel : public QWidget
{
    Q_OBJECT

public:
    DockablePanel(QWidget *page, const QString &tabText, DockTabWidget *tabWidget);
    ~DockablePanel() override;

    static bool isDockablePanel(QWidget *widget);
    QWidget *page() const { return m_page; }

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onWidgetDestroyed();

private:
    QWidget *m_page;
    QString m_tabText;
    QPointer<DockTabWidget> m_tabWidget;
};

// The order number that fixes where a page returns when docked back.
class Util
{
public:
    static constexpr const char *orderNumberProperty = "DockTabWidgetOrderNumber";
    static int orderNumber(const QWidget *widget);
    static void setOrderNumber(QWidget *widget, int number);
};

} // namespace dock_tab_widget_impl
