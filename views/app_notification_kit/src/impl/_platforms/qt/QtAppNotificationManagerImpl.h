#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>

class GreenTimer;
class QTimer;

namespace app_notification_kit_impl {

// Writes "[app_notification_kit] " and the text as a warning.
void logQtNotificationWarning(const QString &text);

// The display time and the fading of one popup. The display time runs on the green
// timers' clock.
class QtAppNotificationHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr double OpacityStep = 0.06;

    // A duration of 0 or less: no time limit.
    QtAppNotificationHandler(QWidget *widget, qint64 durationMillis);
    // Deletes the popup when it still exists.
    ~QtAppNotificationHandler() override;

    // The popup's frame, or a null rectangle once it is gone.
    QRect frameGeometry() const;
    // One tick: lowers the opacity of a fading popup, and deletes it at 0.
    void service();
    void fadeIfMyNotificationWidget(QWidget *widget);
    bool isNotificationWidgetDestroyed() const { return m_widget.isNull(); }
    void translateGeometry(int dx, int dy);

    // Hides the popup while it would cover an open menu; shown again, it gets its whole
    // display time anew.
    void setHiddenForMenu(bool hidden);
    bool isHiddenForMenu() const { return m_isHiddenForMenu; }

    bool isFading() const { return m_isFading; }
    qint64 durationMillis() const { return m_durationMillis; }
    QWidget *widget() const { return m_widget.data(); }

private:
    bool m_isFading = false;
    bool m_isHiddenForMenu = false;
    QPointer<QWidget> m_widget;
    GreenTimer *m_displayTimer = nullptr;
    qint64 m_durationMillis;
    double m_opacity = 1.0;
};

// The popups of one screen corner, from the corner outwards, 7 px apart; the service
// timer runs while the stack holds popups.
class QtAppNotificationStack : public QObject
{
    Q_OBJECT

public:
    static constexpr int ServiceIntervalMillis = 20;
    static constexpr int Spacing = 7;
    static constexpr int ScreenMargin = 10;
    static constexpr int MaxSlidePerTick = 10;

    explicit QtAppNotificationStack(Qt::Corner corner);
    ~QtAppNotificationStack() override;

    void push(QWidget *widget, qint64 durationMillis);
    void fadeNotificationIfAny(QWidget *widget);
    void deleteAllNotifications();
    int notificationWidgetCount() const { return int(m_handlers.size()); }
    // The primary screen's available area less the margin.
    QRect availableGeometry() const;
    bool isLeftAlignment() const;
    bool isTopAlignment() const;
    // The available area beyond the last popup.
    QRect availableGeometryForNextFrame() const;

    Qt::Corner corner() const { return m_corner; }
    const QList<QtAppNotificationHandler *> &handlers() const { return m_handlers; }
    bool isServiceTimerActive() const;

public slots:
    void service();

private:
    // Hides the popups over an open menu of the program and shows them again once the
    // menu is gone: a stay-on-top popup must not hide the choices the user is making.
    void keepClearOfOpenMenus();

    Qt::Corner m_corner;
    QTimer *m_timer;
    QList<QtAppNotificationHandler *> m_handlers;
};

// The four stacks, one per corner.
class QtAppNotificationManagerImpl
{
public:
    // More popups than this on screen make the manager overfull.
    static constexpr int MaxNotificationWidgets = 7;

    QtAppNotificationManagerImpl();

    bool isOverfull() const;
    // Takes the widget; an undefined corner means the default one.
    void putNotification(QWidget *widget, qint64 durationMillis, int corner);
    void fadeNotification(QWidget *widget);
    void deleteAllNotifications();
    static bool isCornerDefined(int corner);
    int notificationWidgetCount() const;
    // Away from a panel at the top (top right) or at the left (bottom left) of the
    // primary screen, else bottom right.
    static Qt::Corner defaultCorner();
    static Qt::Corner defaultCorner(const QRect &availableGeometry, const QRect &screenGeometry);

    QtAppNotificationStack &stack(int corner);

private:
    QtAppNotificationStack m_topLeft{Qt::TopLeftCorner};
    QtAppNotificationStack m_topRight{Qt::TopRightCorner};
    QtAppNotificationStack m_bottomLeft{Qt::BottomLeftCorner};
    QtAppNotificationStack m_bottomRight{Qt::BottomRightCorner};
};

// The process-wide owner of the popups, made with the first popup. All popups go when
// the application is about to quit; the stacks go with the application object, so that
// no widget or timer outlives it (the manager is then empty and shows nothing).
class QtAppNotificationManager
{
public:
    static QtAppNotificationManager &global();

    bool isOverfull() const;
    // Takes the widget.
    void putNotification(QWidget *widget, qint64 durationMillis, int corner);
    void fadeNotification(QWidget *widget);
    void deleteAllNotifications();

    // Null once the application object is gone.
    QtAppNotificationManagerImpl *impl() const { return m_impl.get(); }

private:
    QtAppNotificationManager();
    static void onApplicationGone();

    std::unique_ptr<QtAppNotificationManagerImpl> m_impl;
};

} // namespace app_notification_kit_impl
