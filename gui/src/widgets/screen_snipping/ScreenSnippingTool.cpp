/*
 * Lets the user drag a rectangle across all screens and returns it as one image. The single
 * running tool puts a widget on each screen and filters their events, so that a drag begun on one
 * is seen by the others. Releasing the left button composes the image from the screens' pictures,
 * emits it and then finalizes; a plain click or a closed widget finalizes without an image.
 * Permission has to be granted before start(), which otherwise returns null.
 */
#include "widgets/screen_snipping/ScreenSnippingTool.h"

#include "application_permissions/ApplicationPermissions.h"
#include "widgets/screen_snipping/ScreenSnippingDisabledMessageBox.h"
#include "widgets/screen_snipping/ScreenSnippingWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QScreen>

#include <cmath>

namespace {

// Set by start() and cleared by finalize(), so at most one tool started this way is active.
ScreenSnippingTool *globalInstance = nullptr;

// Rounds each value by itself, halves away from zero: (10, 5, 101x33) at 1.5 becomes (15, 8,
// 152x50).
QRect scaled(const QRect &r, qreal d)
{
    return QRect(static_cast<int>(std::lround(r.x() * d)), static_cast<int>(std::lround(r.y() * d)),
                 static_cast<int>(std::lround(r.width() * d)), static_cast<int>(std::lround(r.height() * d)));
}

} // namespace

bool ScreenSnippingTool::isFeatureAvailable()
{
    // Either variable is enough to rule the feature out: a session type naming Wayland, or a
    // Wayland display being set.
    if (qEnvironmentVariable("XDG_SESSION_TYPE").toLower().contains(QLatin1String("wayland")))
        return false;
    return qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty();
}

ApplicationPermissionStatus ScreenSnippingTool::permissionStatus()
{
    return ApplicationPermissions::permissionStatusOf(ApplicationPermissionTarget::ScreenRecording);
}

void ScreenSnippingTool::requestPermission(QObject *context, std::function<void()> continuation)
{
    requestPermission(context, std::move(continuation), {});
}

void ScreenSnippingTool::requestPermission(QObject *context, std::function<void()> continuation,
                                           std::function<void()> noWindow)
{
    if (permissionStatus() == ApplicationPermissionStatus::Granted) {
        // Called before this function returns when permission is already there, so callers must be
        // ready for it at once.
        continuation();
        return;
    }
    ApplicationPermissions::requestPermissionFor(
        ApplicationPermissionTarget::ScreenRecording, context,
        [continuation, noWindow](ApplicationPermissionStatus status) {
            // After a refusal with an active window the message is shown and the continuation
            // still runs, so it has to check the permission itself. Without a window only noWindow
            // is called, if there is one.
            if (status != ApplicationPermissionStatus::Granted) {
                QWidget *window = QApplication::activeWindow();
                if (!window) {
                    if (noWindow)
                        noWindow();
                    return;
                }
                ScreenSnippingDisabledMessageBox::popup(
                    QStringLiteral("Screen Recording permission is not granted for this application.\n"
                                   "Check your System Preferences --> Security & Privacy section to grant it."),
                    window);
            }
            continuation();
        });
}

ScreenSnippingTool *ScreenSnippingTool::start()
{
    if (!isFeatureAvailable() || permissionStatus() != ApplicationPermissionStatus::Granted)
        return nullptr;
    // A second start joins the running snip and brings its widgets forward; both callers then hold
    // the same tool.
    if (globalInstance) {
        globalInstance->activate();
        return globalInstance;
    }
    globalInstance = new ScreenSnippingTool;
    return globalInstance;
}

ScreenSnippingTool *ScreenSnippingTool::instance()
{
    return globalInstance;
}

ScreenSnippingTool::ScreenSnippingTool()
{
    for (QScreen *screen : QGuiApplication::screens()) {
        auto *widget = new ScreenSnippingWidget(screen);
        // The filter is in place before the widget is shown, so no input reaches it unseen.
        widget->installEventFilter(this);
        widget->show();
        m_widgets.append(widget);
    }
    qRegisterMetaType<Qt::ApplicationState>();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &ScreenSnippingTool::onApplicationStateChanged,
            Qt::QueuedConnection);
}

ScreenSnippingTool::~ScreenSnippingTool()
{
    // Does nothing after a normal end, when the list is already empty. It matters when the tool is
    // destroyed in mid-snip: the widgets are closed and finished is still emitted.
    finalize();
    if (globalInstance == this)
        globalInstance = nullptr;
}

void ScreenSnippingTool::activate()
{
    for (ScreenSnippingWidget *widget : std::as_const(m_widgets)) {
        widget->raise();
        widget->setFocus(Qt::OtherFocusReason);
        widget->showNormal();
        widget->showFullScreen();
    }
}

void ScreenSnippingTool::onApplicationStateChanged(Qt::ApplicationState state)
{
    // Returning to the application brings the snipping widgets back in front of its other windows.
    if (state == Qt::ApplicationActive)
        activate();
}

void ScreenSnippingTool::finalize()
{
    // The list doubles as the running flag, so finished is emitted no more than once.
    if (m_widgets.isEmpty())
        return;
    // The member is emptied before the loop, so a nested call stops at the check above. The filter
    // comes off before close(), which would otherwise send a Close event back into eventFilter.
    const QList<ScreenSnippingWidget *> widgets = m_widgets;
    m_widgets.clear();
    for (ScreenSnippingWidget *widget : widgets) {
        widget->removeEventFilter(this);
        widget->disconnect();
        widget->close();
    }
    // Deferred because finalize() is usually reached from eventFilter, which is still running on
    // this object.
    deleteLater();
    // Cleared before the signal, so that a slot on finished can start a new tool.
    globalInstance = nullptr;
    emit finished();
}

QImage ScreenSnippingTool::composeSelection(const QRect &selection, const QList<ScreenPicture> &screens)
{
    // One image pixel per logical unit, so denser screens are scaled down. Parts of the selection
    // that no screen covers stay black.
    QImage image(selection.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ScreenPicture &screen : screens) {
        const QRect part = selection.intersected(screen.geometry);
        if (part.isEmpty())
            continue;
        // Take a selection of (1900, 100, 200x50) and a screen at (1920, 0) with ratio 2. Its part
        // is (1920, 100, 180x50), read from (0, 200, 360x100) in the picture and drawn at (20, 0).
        const qreal d = screen.picture.devicePixelRatio();
        const QRect source = scaled(part.translated(-screen.geometry.topLeft()), d);
        painter.drawPixmap(QRectF(QPointF(part.topLeft() - selection.topLeft()), QSizeF(part.size())),
                           screen.picture, QRectF(source));
    }
    return image;
}

bool ScreenSnippingTool::eventFilter(QObject *watched, QEvent *event)
{
    auto *source = qobject_cast<ScreenSnippingWidget *>(watched);
    // Widgets already dropped by finalize() no longer take part.
    if (!source || !m_widgets.contains(source))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Handed to event() directly, so no filter sees the events twice.
        static_cast<QObject *>(source)->event(event);
        // During a drag the events go to the widget that was pressed. The global position is
        // mapped into each of the others, so all of them can follow the same drag.
        const QPointF global = mouse->globalPosition();
        for (ScreenSnippingWidget *other : std::as_const(m_widgets)) {
            if (other == source)
                continue;
            QMouseEvent copy(mouse->type(), QPointF(other->mapFromGlobal(global.toPoint())), global, mouse->button(),
                             mouse->buttons(), mouse->modifiers(), QPointingDevice::primaryPointingDevice());
            static_cast<QObject *>(other)->event(&copy);
        }
        // The source has already handled the event above; passing it on would deliver it twice.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Other buttons neither finish nor cancel the snip.
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The start point is local to the source widget, while the release may lie on another
        // screen, so both corners are compared in global coordinates.
        const QPoint p1 = source->mapToGlobal(source->startPoint());
        const QPoint p2 = mouse->globalPosition().toPoint();
        const QRect selection = ScreenSnippingWidget::rectFromCorners(p1, p2);
        // A click without movement cancels: finished is emitted but no image.
        if (p1 == p2 || selection.isEmpty()) {
            finalize();
            return true;
        }
        QList<ScreenPicture> screens;
        for (ScreenSnippingWidget *widget : std::as_const(m_widgets))
            screens.append({widget->screenGeometry(), widget->picture()});
        const QImage image = composeSelection(selection, screens);
        // Emitted before finalize(), whose finished signal makes listeners clean up; they need the
        // image first.
        emit screenRectGrabbed(image);
        finalize();
        return true;
    }
    case QEvent::Close:
        // Closing one widget ends the snip on all screens; the event still goes on to the widget
        // itself.
        finalize();
        return false;
    default:
        return false;
    }
}
