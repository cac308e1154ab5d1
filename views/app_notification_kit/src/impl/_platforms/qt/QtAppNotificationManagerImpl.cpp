/*
 * Places popups in the corners of the primary screen, closes the gaps between them and fades them
 * out. A widget passes from QtAppNotificationManager through its impl to the stack of one corner,
 * where a handler owns it from then on. Display timers and fadeNotification() only mark a popup as
 * fading; the stack's tick lowers the opacity, drops handlers whose popup is gone, moves the
 * others and hides those over an open menu. A popup may also be destroyed from elsewhere, so
 * handlers hold it through a QPointer.
 */
#include "impl/_platforms/qt/QtAppNotificationManagerImpl.h"

#include "impl/_platforms/qt/QtAppNotificationWidget.h"
#include "time_util/GreenTimer.h"
#include "widgets/popup_box/PopupBox.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace app_notification_kit_impl {

void logQtNotificationWarning(const QString &text)
{
    qWarning().noquote() << "[app_notification_kit]" << text;
}

// ---- QtAppNotificationHandler ------------------------------------------------------

QtAppNotificationHandler::QtAppNotificationHandler(QWidget *widget, qint64 durationMillis)
    : m_widget(widget)
    , m_durationMillis(durationMillis)
{
    // Without a timer the popup stays until something calls fadeNotification() or deletes it.
    if (durationMillis > 0) {
        m_displayTimer = new GreenTimer(this);
        m_displayTimer->setSingleShot(true);
        connect(m_displayTimer, &GreenTimer::timeout, this, [this] { m_isFading = true; });
        m_displayTimer->start(durationMillis);
    }
}

QtAppNotificationHandler::~QtAppNotificationHandler()
{
    // The QPointer is null if the popup was destroyed elsewhere or has faded out, and deleting
    // null does nothing.
    delete m_widget.data();
}

QRect QtAppNotificationHandler::frameGeometry() const
{
    return m_widget ? m_widget->frameGeometry() : QRect();
}

void QtAppNotificationHandler::service()
{
    if (!m_widget || !m_isFading)
        return;
    // From 1.0 in steps of 0.06, the 16th tick leaves about 0.04 and the 17th goes below 0, so a
    // fade takes 17 ticks of 20 ms, about 340 ms.
    m_opacity -= OpacityStep;
    if (m_opacity > 0) {
        m_widget->setWindowOpacity(m_opacity);
        return;
    }
    m_opacity = 0;
    m_widget->setWindowOpacity(0);
    m_widget->deleteLater();
    // Cleared at once, although the widget lives until the event loop deletes it: the next tick
    // then drops this handler, and the destructor does not delete the widget a second time.
    m_widget = nullptr;
}

void QtAppNotificationHandler::setHiddenForMenu(bool hidden)
{
    // The stack calls this on every tick, mostly with no change. Without this return, the display
    // timer would be restarted every 20 ms and never run out.
    if (hidden == m_isHiddenForMenu || !m_widget)
        return;
    m_isHiddenForMenu = hidden;
    m_widget->setVisible(!hidden);
    if (!m_displayTimer || m_isFading)
        return;
    if (hidden)
        m_displayTimer->stop();
    else
        m_displayTimer->start(m_durationMillis);
}

void QtAppNotificationHandler::fadeIfMyNotificationWidget(QWidget *widget)
{
    // The null check keeps a null argument from matching a handler whose popup is already gone.
    if (widget && widget == m_widget)
        m_isFading = true;
}

void QtAppNotificationHandler::translateGeometry(int dx, int dy)
{
    if (m_widget)
        m_widget->move(m_widget->pos() + QPoint(dx, dy));
}

// ---- QtAppNotificationStack --------------------------------------------------------

QtAppNotificationStack::QtAppNotificationStack(Qt::Corner corner)
    : m_corner(corner)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(ServiceIntervalMillis);
    connect(m_timer, &QTimer::timeout, this, &QtAppNotificationStack::service);
}

QtAppNotificationStack::~QtAppNotificationStack()
{
    m_timer->stop();
    qDeleteAll(m_handlers);
}

bool QtAppNotificationStack::isLeftAlignment() const
{
    return m_corner == Qt::TopLeftCorner || m_corner == Qt::BottomLeftCorner;
}

bool QtAppNotificationStack::isTopAlignment() const
{
    return m_corner == Qt::TopLeftCorner || m_corner == Qt::TopRightCorner;
}

bool QtAppNotificationStack::isServiceTimerActive() const
{
    return m_timer->isActive();
}

QRect QtAppNotificationStack::availableGeometry() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, an area of 800 by 600 less the margins is assumed: x from 10 to 789, y
    // from 10 to 589.
    if (!screen)
        return QRect(QPoint(ScreenMargin, ScreenMargin), QPoint(789, 589));
    return screen->availableGeometry().adjusted(ScreenMargin, ScreenMargin, -ScreenMargin, -ScreenMargin);
}

QRect QtAppNotificationStack::availableGeometryForNextFrame() const
{
    QRect area = availableGeometry();
    // The last popup that is still there; one gone meanwhile leaves at the next tick.
    for (auto it = m_handlers.crbegin(); it != m_handlers.crend(); ++it) {
        const QRect frame = (*it)->frameGeometry();
        if (frame.isNull())
            continue;
        // For example, a top popup covering y 10 to 89 puts the next one at 89 + 7 = 96.
        if (isTopAlignment())
            area.setTop(frame.bottom() + Spacing);
        else
            area.setBottom(frame.top() - Spacing);
        break;
    }
    return area;
}

void QtAppNotificationStack::push(QWidget *widget, qint64 durationMillis)
{
    auto *handler = new QtAppNotificationHandler(widget, durationMillis);
    // The frame's size is read after show(), so the popup is shown fully transparent, moved into
    // place and only then made visible; otherwise it would flash at its first position.
    widget->setWindowOpacity(0);
    widget->show();
    const QRect frame = widget->frameGeometry();
    // Must be computed before the new handler is appended, or the popup would be placed beyond
    // itself.
    const QRect area = availableGeometryForNextFrame();
    // right() is the last pixel inside a QRect, so the difference is the width less 1: a frame 300
    // wide in an area ending at 1909 starts at 1610 and ends at 1909.
    const int x = isLeftAlignment() ? area.left() : area.right() - (frame.right() - frame.left());
    const int y = isTopAlignment() ? area.top() : area.bottom() - (frame.bottom() - frame.top());
    widget->move(x, y);
    m_handlers.append(handler);
    widget->setWindowOpacity(1);
    // Hides a popup that lands on an open menu now rather than at the next tick.
    keepClearOfOpenMenus();
    if (!m_timer->isActive())
        m_timer->start();
}

void QtAppNotificationStack::keepClearOfOpenMenus()
{
    const QList<QRect> menus = PopupBox::openBoxScreenRects();
    for (QtAppNotificationHandler *handler : std::as_const(m_handlers)) {
        // A hidden widget keeps its geometry, so the test still holds for popups hidden earlier
        // and shows when they can return.
        const QRect frame = handler->frameGeometry();
        handler->setHiddenForMenu(std::any_of(menus.cbegin(), menus.cend(),
                                              [&](const QRect &menu) { return menu.intersects(frame); }));
    }
}

void QtAppNotificationStack::fadeNotificationIfAny(QWidget *widget)
{
    for (QtAppNotificationHandler *handler : std::as_const(m_handlers))
        handler->fadeIfMyNotificationWidget(widget);
}

void QtAppNotificationStack::deleteAllNotifications()
{
    // The list is emptied first, so code that runs while the popups are destroyed finds no
    // half-deleted handlers. The timer stops itself at its next tick.
    const QList<QtAppNotificationHandler *> handlers = std::exchange(m_handlers, {});
    qDeleteAll(handlers);
}

void QtAppNotificationStack::service()
{
    if (m_handlers.isEmpty()) {
        m_timer->stop();
        return;
    }
    // The index advances only past a handler that stays, since removeAt() moves the next one into
    // its place. A popup that finishes fading in this pass keeps its handler until the next tick.
    for (int i = 0; i < m_handlers.size();) {
        QtAppNotificationHandler *handler = m_handlers.at(i);
        if (handler->isNotificationWidgetDestroyed()) {
            m_handlers.removeAt(i);
            delete handler;
            continue;
        }
        handler->service();
        ++i;
    }

    // Close the gaps towards the corner, at most a few pixels per tick.
    const QRect area = availableGeometry();
    const bool isTop = isTopAlignment();
    // Goes from the corner outwards, so each popup follows the position its neighbour has just
    // been moved to.
    for (int j = 0; j < m_handlers.size(); ++j) {
        const QRect frame = m_handlers.at(j)->frameGeometry();
        if (frame.isNull())
            continue;
        int gap = 0;
        if (isTop) {
            const int target = j == 0 ? area.top() : m_handlers.at(j - 1)->frameGeometry().bottom() + Spacing;
            gap = frame.top() - target;
        } else {
            const int target = j == 0 ? area.bottom() : m_handlers.at(j - 1)->frameGeometry().top() - Spacing;
            gap = target - frame.bottom();
        }
        // Popups move only towards the corner, never away from it. A gap of 86 closes in eight
        // steps of 10 and one of 6, which is nine ticks or 180 ms.
        if (gap > 0) {
            const int step = qMin(gap, MaxSlidePerTick);
            m_handlers.at(j)->translateGeometry(0, isTop ? -step : step);
        }
    }
    keepClearOfOpenMenus();
}

// ---- QtAppNotificationManagerImpl ---------------------------------------------------

QtAppNotificationManagerImpl::QtAppNotificationManagerImpl() = default;

QtAppNotificationStack &QtAppNotificationManagerImpl::stack(int corner)
{
    switch (corner) {
    case Qt::TopLeftCorner:
        return m_topLeft;
    case Qt::TopRightCorner:
        return m_topRight;
    case Qt::BottomLeftCorner:
        return m_bottomLeft;
    default:
        return m_bottomRight;
    }
}

bool QtAppNotificationManagerImpl::isCornerDefined(int corner)
{
    // Relies on the Qt::Corner values being consecutive, 0 to 3: -1 or 4 is undefined.
    return corner >= Qt::TopLeftCorner && corner <= Qt::BottomRightCorner;
}

int QtAppNotificationManagerImpl::notificationWidgetCount() const
{
    return m_topLeft.notificationWidgetCount() + m_topRight.notificationWidgetCount()
        + m_bottomLeft.notificationWidgetCount() + m_bottomRight.notificationWidgetCount();
}

bool QtAppNotificationManagerImpl::isOverfull() const
{
    // Counts all corners together. With 7 popups another is still taken; with 8 the next is
    // refused.
    return notificationWidgetCount() > MaxNotificationWidgets;
}

void QtAppNotificationManagerImpl::putNotification(QWidget *widget, qint64 durationMillis, int corner)
{
    // The widget belongs to the manager even when refused, so it has to be deleted here.
    if (isOverfull()) {
        widget->deleteLater();
        return;
    }
    // Must be set before push() shows the widget, or the popup could take the focus from the
    // window in use.
    widget->setAttribute(Qt::WA_ShowWithoutActivating);
    if (!isCornerDefined(corner))
        corner = defaultCorner();
    stack(corner).push(widget, durationMillis);
}

void QtAppNotificationManagerImpl::fadeNotification(QWidget *widget)
{
    for (QtAppNotificationStack *s : {&m_topLeft, &m_topRight, &m_bottomLeft, &m_bottomRight})
        s->fadeNotificationIfAny(widget);
}

void QtAppNotificationManagerImpl::deleteAllNotifications()
{
    for (QtAppNotificationStack *s : {&m_topLeft, &m_topRight, &m_bottomLeft, &m_bottomRight})
        s->deleteAllNotifications();
}

Qt::Corner QtAppNotificationManagerImpl::defaultCorner()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return Qt::BottomRightCorner;
    return defaultCorner(screen->availableGeometry(), screen->geometry());
}

Qt::Corner QtAppNotificationManagerImpl::defaultCorner(const QRect &availableGeometry, const QRect &screenGeometry)
{
    // The top is tested first and wins if both edges are taken. On a screen starting at 0,0, an
    // available area from y 27 gives top right and one from x 60 bottom left; a panel at the
    // bottom or right changes neither value and gives bottom right.
    if (availableGeometry.top() > screenGeometry.top())
        return Qt::TopRightCorner;
    if (availableGeometry.left() > screenGeometry.left())
        return Qt::BottomLeftCorner;
    return Qt::BottomRightCorner;
}

// ---- QtAppNotificationManager -------------------------------------------------------

QtAppNotificationManager::QtAppNotificationManager()
    : m_impl(std::make_unique<QtAppNotificationManagerImpl>())
{
    // Two stages: the popups go at aboutToQuit, the stacks when the application object is
    // destroyed. If the manager is made without an application object, neither is set up.
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QObject::connect(
            app, &QCoreApplication::aboutToQuit, app, [] { QtAppNotificationManager::global().deleteAllNotifications(); },
            Qt::DirectConnection);
        qAddPostRoutine(&QtAppNotificationManager::onApplicationGone);
    }
}

QtAppNotificationManager &QtAppNotificationManager::global()
{
    static QtAppNotificationManager instance;
    return instance;
}

void QtAppNotificationManager::onApplicationGone()
{
    QtAppNotificationManager &manager = global();
    // The static manager outlives the application object, so its timers and widgets are released
    // here and not in its destructor at process exit.
    manager.m_impl.reset();
    QtAppNotificationWidget::deleteGlobalParentWidget();
}

bool QtAppNotificationManager::isOverfull() const
{
    // Without an impl it reports itself overfull, so a caller that asks first does not make a
    // widget at all.
    return !m_impl || m_impl->isOverfull();
}

void QtAppNotificationManager::putNotification(QWidget *widget, qint64 durationMillis, int corner)
{
    if (m_impl)
        m_impl->putNotification(widget, durationMillis, corner);
    else
        delete widget;
}

void QtAppNotificationManager::fadeNotification(QWidget *widget)
{
    if (m_impl)
        m_impl->fadeNotification(widget);
}

void QtAppNotificationManager::deleteAllNotifications()
{
    if (m_impl)
        m_impl->deleteAllNotifications();
}

} // namespace app_notification_kit_impl
