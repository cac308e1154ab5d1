#pragma once

#include <QList>
#include <QMargins>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class QListWidget;
class QWindow;

// Static helpers on windows and widgets: showing and hiding, fitting and centring on
// screens, frame-aware geometry, focus traversal, rendering and child look-up.
class WidgetUtil
{
public:
    WidgetUtil() = delete;

    static bool isForegroundWindow(QWidget *widget);
    static void flashWindow(QWidget *widget);
    static void setWindowFrameDarkMode(QWindow *window, bool dark);
    static bool removeWindowTabFromTaskBar(quint64 windowId);
    static QRect adjustedGeometry(const QRect &rect, const QSize &minimumSize, const QRect &bounds);
    static void translateGeometry(QWidget *widget, int dx, int dy);
    static QMargins frameMargins(QWidget *widget);
    static void setFrameGeometry(QWidget *widget, const QRect &frameRect);
    static void alignToCenter(QWidget *widget, const QRect &area);
    static void alignToCenter(QWidget *widget);
    static void alignToCenter(QWidget *widget, const QWidget *other);
    static Qt::WindowFlags defaultDialogWindowFlags();
    static void setFontForAllItems(QListWidget *list, const QFont &font);
    static void showRaiseActivate(QWidget *widget);
    static void toggleShowHide(QWidget *widget);
    static QPixmap render(QWidget *widget);
    static QWidget *nextFocusWidget(QWidget *container, QWidget *from, bool forward, bool wrap);
    static QWidget *findWindow(QObject *object);
    static QSize fitToContentSizeHint(const QListWidget *list);
    static void fitToDesktop(QWidget *window);
    static void purgeModalWidgetStack(QWidget *widget);
    static QRect adjustedWindowGeometryToDesktopGeometry(int screenIndex, const QRect &geometry);

    // The first descendant of the given type, searched recursively, or null.
    template<typename T>
    static T findChildWidget(const QWidget *parent)
    {
        return parent ? parent->findChild<T>() : nullptr;
    }

    // Every descendant of the given type, searched recursively.
    template<typename T>
    static QList<T> findChildrenWidgets(const QWidget *parent)
    {
        return parent ? parent->findChildren<T>() : QList<T>();
    }
};
