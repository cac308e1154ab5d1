/*
 * Runs the frame window that marks what is shared. The checked states of its actions are its
 * sharing, sound and maximized states: setters check an action, and the toggled signal runs the
 * handler that does the work. For a region, move and resize events turn the frame's geometry into
 * the capture target; for a screen or a window the frame hides and a floating tool bar stands in
 * for it. Remote control grants live in the needs object, and a new one first passes an
 * asynchronous access check.
 */
#include "impl/ScreenSharingControlImpl.h"

#include "impl/DpiChangeNotifier.h"
#include "impl/DummyScreenSharingControlNeeds.h"
#include "impl/Msg.h"
#include "impl/RemoteInputHandlerNeedsImpl.h"
#include "impl/ScreenCaptureFrameActions.h"
#include "impl/StartupWidget.h"
#include "impl/ToolBar.h"

#include "ScreenSharingControlNeeds.h"

#include "application_permissions/ApplicationPermissions.h"
#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "screen_remote_control/RemoteInputHandler.h"
#include "widgets/mmenu/MConfirmationBox.h"
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QBackingStore>
#include <QDebug>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace screen_sharing_gui_impl {

namespace {

constexpr int MinimumWidthInDip = 360;
constexpr int MinimumHeightInDip = 240;
// The floating bar's distance from the screen's edges, in pixels.
constexpr int FloatingToolBarMargin = 10;

} // namespace

ScreenSharingControlImpl::ScreenSharingControlImpl(ScreenSharingControlNeeds *needs, QWidget *parent)
    : ScreenSharingControl(nullptr)
    , m_captureTarget(QRect())
{
    // The parent isn't handed to the base class, so this stays an independent window; watching the
    // parent's destruction ties the two lifetimes together instead.
    if (parent) {
        m_parentWidget = parent;
        connect(parent, &QObject::destroyed, this, &ScreenSharingControlImpl::onParentDestroyed);
    }
    // Without needs from the caller, a dummy owned by this window takes their place. Later code
    // still tests m_needs, which can become null while the window lives.
    m_needs = needs ? needs : new DummyScreenSharingControlNeeds(this);

    setWindowFlags(Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    // Asking for the id creates the native window now, after the flags and the translucency are
    // set, so that it is made with them.
    winId();
    // onMouseMove() needs moves with no button held, to show the resize cursors.
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(false);

    auto *palette = new MPalette(this);
    palette->setDarkColors(QColor(128, 128, 128));
    palette->setInstanceOn(this);

    // floatingToolBarPlace() reads this property too and doesn't make way for windows that carry
    // it.
    setProperty("excludedFromCapturableWindowsList", true);

    connect(m_needs, &ScreenSharingControlNeeds::screenViewerWithRemoteControlUserIdsChanged, this,
            &ScreenSharingControlImpl::onViewerWithRemoteControlUserIdsChanged);

    // While the actions are being built m_actions is still null, and state getters such as
    // isScreenSharingEnabled() then answer false.
    m_actions = new ScreenCaptureFrameActions(this);
    m_actions->m_enableSoundSharingAction->setVisible(false);
    connect(m_actions->m_enableScreenSharingAction, &QAction::toggled, this,
            &ScreenSharingControlImpl::onScreenSharingActivatedChanged);
    connect(m_actions->m_maximizeRestoreAction, &QAction::toggled, this,
            &ScreenSharingControlImpl::onMaximizedChanged);

    m_toolBar = new ToolBar(this, false, this);
    m_startupWidget = new StartupWidget(this);

    m_remoteInputHandler = RemoteInputHandler::createImpl(new RemoteInputHandlerNeedsImpl(this), this);
    connect(m_remoteInputHandler, &RemoteInputHandler::remoteControlAccessDenied, this,
            &ScreenSharingControlImpl::showRemoteControlAccessDeniedMessage);

    const DpiInfo dpiInfo(this);
    auto *layout = new QVBoxLayout(this);
    // Keeps the layout from imposing its own size limits; the minimum set below decides.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(7));
    layout->setSpacing(0);
    layout->addWidget(m_toolBar, 0, Qt::AlignTop);
    layout->addWidget(m_startupWidget, 1, Qt::AlignCenter);

    const QSize minimum = minimumFrameSize();
    setMinimumSize(minimum);
    adjustSize();
    resize(size().expandedTo(minimum));
    if (QScreen *primary = QGuiApplication::primaryScreen())
        WidgetUtil::alignToCenter(this, primary->availableGeometry());

    // Queued, so the sizes are recomputed from the event loop and not in the middle of the change.
    connect(DpiChangeNotifier::instance(this), &DpiChangeNotifier::changed, this,
            &ScreenSharingControlImpl::onDpiChanged, Qt::QueuedConnection);

    // Visibility is settled before the first show(), which comes last, when bars, layout and
    // connections are in place.
    m_actions->adjustActionsVisibility();
    show();
}

ScreenSharingControlImpl::~ScreenSharingControlImpl()
{
    // Disconnected first, because withdrawing the grants below can make the needs object report
    // changes, and these must not reach a window that is being torn down.
    if (m_needs)
        disconnect(m_needs, nullptr, this, nullptr);
    disableRemoteControlForAllViewers();
    delete m_remoteInputHandler;
    m_remoteInputHandler = nullptr;
    // The floating bar has no parent widget, so nothing else would delete it here.
    delete m_floatingToolBar;
    m_floatingToolBar = nullptr;
    // Widgets that paint in the frame colour and the actions go while this class is
    // still whole.
    delete m_toolBar;
    m_toolBar = nullptr;
    delete m_startupWidget;
    m_startupWidget = nullptr;
    delete m_actions;
    m_actions = nullptr;
}

QSize ScreenSharingControlImpl::minimumFrameSize() const
{
    const DpiInfo dpiInfo(this);
    return QSize(dpiInfo.dipToLogicalX(MinimumWidthInDip), dpiInfo.dipToLogicalY(MinimumHeightInDip));
}

QRect ScreenSharingControlImpl::availableGeometry() const
{
    // Falls back from the window's own screen to the primary one and then to the window itself, in
    // which case clamping to the result leaves the frame where it is.
    if (QScreen *s = screen())
        return s->availableGeometry();
    if (QScreen *primary = QGuiApplication::primaryScreen())
        return primary->availableGeometry();
    return geometry();
}

bool ScreenSharingControlImpl::isScreenCaptureFrameMaximized() const
{
    // The action's check mark is the only record of this state. The null test covers construction
    // and destruction, when the tool bars may still ask.
    return m_actions && m_actions->m_maximizeRestoreAction->isChecked();
}

ScreenCaptureTarget ScreenSharingControlImpl::captureTarget() const
{
    return m_captureTarget;
}

ScreenSharingPictureQuality ScreenSharingControlImpl::screenSharingPictureQuality() const
{
    return m_screenSharingPictureQuality;
}

bool ScreenSharingControlImpl::isScreenSharingEnabled() const
{
    return m_actions && m_actions->m_enableScreenSharingAction->isChecked();
}

bool ScreenSharingControlImpl::isSoundSharingEnabled() const
{
    return m_actions && m_actions->m_enableSoundSharingAction->isChecked();
}

bool ScreenSharingControlImpl::isInDraggingOrResizingState() const
{
    return m_isResizing || m_isDragging;
}

void ScreenSharingControlImpl::remoteViewerInputEvent(const RemoteViewerInputEvent &event)
{
    // Viewer input that arrives after sharing has stopped is dropped.
    if (isScreenSharingEnabled() && m_remoteInputHandler)
        m_remoteInputHandler->remoteViewerInputEvent(event);
}

void ScreenSharingControlImpl::setScreenSharingEnabled(bool enabled)
{
    // toggled is emitted only on a real change, so repeating the current value doesn't run
    // onScreenSharingActivatedChanged() again.
    m_actions->m_enableScreenSharingAction->setChecked(enabled);
}

void ScreenSharingControlImpl::setScreenCaptureFrameMaximized(bool maximized)
{
    // For a screen or window target the frame doesn't define what is shared, so the call is
    // ignored.
    if (m_captureTarget.type() == ScreenCaptureTarget::DesktopSubRect)
        m_actions->m_maximizeRestoreAction->setChecked(maximized);
}

void ScreenSharingControlImpl::setDragAndResizeModeOnly(bool enabled)
{
    if (enabled == m_isDragAndResizeModeOnly)
        return;
    // The new mode is stored first, because the startup widget, the actions, the mask and the
    // painting below all read it.
    m_isDragAndResizeModeOnly = enabled;
    updateStartupWidgetVisibility();
    m_actions->adjustActionsVisibility();
    updateMask();
    update();
}

void ScreenSharingControlImpl::setScreenCaptureFrameTitle(const QString &title)
{
    m_screenCaptureFrameTitle = title.trimmed();
    refreshTitles();
    emit screenCaptureFrameTitleChanged(m_screenCaptureFrameTitle);
}

void ScreenSharingControlImpl::setScreenSharingPictureQuality(ScreenSharingPictureQuality quality)
{
    if (quality == m_screenSharingPictureQuality)
        return;
    m_screenSharingPictureQuality = quality;
    emit screenSharingPictureQualityChanged(quality);
}

void ScreenSharingControlImpl::setSoundSharingEnabled(bool enabled)
{
    m_actions->m_enableSoundSharingAction->setChecked(enabled);
}

QMargins ScreenSharingControlImpl::screenCaptureFramePaddings() const
{
    const DpiInfo dpiInfo(this);
    // These margins separate the frame's geometry from the captured rectangle. At scale 1 with a
    // tool bar 30 high they are 8, 37, 8 and 8, so a 400 x 300 frame at (0, 0) captures 384 x 255
    // at (8, 37). Code that converts either way must use the same tool bar height.
    return QMargins(dpiInfo.dipToLogicalX(8), dpiInfo.dipToLogicalY(7) + (m_toolBar ? m_toolBar->height() : 0),
                    dpiInfo.dipToLogicalX(8), dpiInfo.dipToLogicalY(8));
}

QColor ScreenSharingControlImpl::frameColor() const
{
    // Tested before sharing, since a grant also turns sharing on and the plain sharing colour
    // would otherwise hide it.
    if (isRemoteControlEnabled())
        return QColor(240, 0, 240);
    if (isScreenSharingEnabled())
        return QColor(240, 0, 0);
    return QColor(32, 144, 192);
}

QRect ScreenSharingControlImpl::geometryBoundedByScreen(const QRect &r) const
{
    const QRect a = availableGeometry();
    // The size is cut first, then the position is moved. In an area of 1920 x 1040 at (0, 0), a
    // 300 x 200 rectangle at (1800, -20) goes to left 1919 - 300 + 1 = 1620 and top 0. The + 1 is
    // there because QRect::right() is the last pixel inside.
    const int w = qMin(r.width(), a.width());
    const int h = qMin(r.height(), a.height());
    const int left = qMax(a.left(), qMin(r.left(), a.right() - w + 1));
    const int top = qMax(a.top(), qMin(r.top(), a.bottom() - h + 1));
    return QRect(left, top, w, h);
}

QRect ScreenSharingControlImpl::floatingToolBarPlace(const QRect &wanted) const
{
    // Collects the application's own visible windows that the bar should not cover. The frame, the
    // present bar, marked windows and short-lived kinds such as popups and tool tips don't count.
    QList<QRect> ownWindows;
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (!window->isVisible() || window == this || window == m_floatingToolBar
            || window->property("excludedFromCapturableWindowsList").toBool()
            || (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
            // Notification popups make way by themselves.
            || window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus))
            continue;
        ownWindows.append(window->frameGeometry());
    }
    const auto isFree = [&](const QRect &place) {
        return std::none_of(ownWindows.cbegin(), ownWindows.cend(),
                            [&](const QRect &window) { return window.intersects(place); });
    };
    // A free place is kept exactly as asked; the fixed spots are tried only after a collision.
    if (isFree(wanted))
        return wanted;
    const QRect a = availableGeometry().marginsRemoved(QMargins(FloatingToolBarMargin, FloatingToolBarMargin,
                                                                FloatingToolBarMargin, FloatingToolBarMargin));
    // The bar is also cut to the reduced area, so the spots below can't start outside it. With an
    // area of 1900 x 1020 at (10, 10) and a bar of 400 x 40, left is 10, centre 760, right 1510,
    // top 10 and bottom 990.
    const QSize size = wanted.size().boundedTo(a.size());
    const int left = a.left();
    const int centre = a.left() + (a.width() - size.width()) / 2;
    const int right = a.right() - size.width() + 1;
    const int top = a.top();
    const int bottom = a.bottom() - size.height() + 1;
    const QPoint spots[] = {{centre, top}, {right, top}, {left, top}, {centre, bottom}, {right, bottom}, {left, bottom}};
    for (const QPoint &spot : spots) {
        const QRect place(spot, size);
        if (isFree(place))
            return place;
    }
    // With every spot taken, the bar overlaps a window at the top centre rather than leaving the
    // screen.
    return QRect(spots[0], size);
}

QRect ScreenSharingControlImpl::keptOnSomeScreen(const QRect &rect) const
{
    // A frame that would open outside every screen could never be reached again.
    for (const QScreen *s : QGuiApplication::screens()) {
        // A partial overlap is enough, and the rectangle then stays as it was asked for, even if
        // it sticks out.
        if (s->availableGeometry().intersects(rect))
            return rect;
    }
    return geometryBoundedByScreen(rect);
}

quint8 ScreenSharingControlImpl::detectSector(int x, int y) const
{
    const DpiInfo dpiInfo(this);
    const int border = dpiInfo.dipToLogicalX(7);
    const int corner = dpiInfo.dipToLogicalX(20);
    const int w = width();
    const int h = height();
    // Negative positions count as outside.
    if (unsigned(x) >= unsigned(w) || unsigned(y) >= unsigned(h))
        return NoSector;
    // Only the outer band resizes; whatever lies further in belongs to dragging or to child
    // widgets.
    if (x >= border && x < w - border && y >= border && y < h - border)
        return NoSector;
    quint8 sector = NoSector;
    if (x < corner) {
        sector = Left;
    } else if (x >= w - corner) {
        sector = Right;
    } else {
        const int mx = w / 2 - corner / 2;
        if (x < mx || x >= mx + corner)
            return NoSector;
    }
    if (y < corner) {
        sector |= Top;
    } else if (y >= h - corner) {
        sector |= Bottom;
    } else {
        const int my = h / 2 - corner / 2;
        if (y < my || y >= my + corner)
            return NoSector;
    }
    return sector;
}

// Painting

void ScreenSharingControlImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode overwrites the pixels together with their alpha. With normal blending a
    // transparent fill would change nothing and old contents would stay.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const DpiInfo dpiInfo(this);
    const double w = width();
    const double h = height();
    const QColor color = frameColor();
    QPen framePen(color, dpiInfo.dipToLogicalX(1.0), Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);

    if (isScreenCaptureFrameMaximized()) {
        painter.fillRect(rect(), Qt::transparent);
        // A stroke is centred on its path, so moving the path in by half the pen width keeps the
        // whole line inside the window.
        const double pw = framePen.widthF();
        painter.setPen(framePen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(pw / 2, pw / 2, w - pw, h - pw));
        return;
    }

    const double b = dpiInfo.dipToLogicalX(7.5);
    const QRectF inner(b, b, w - 2 * b, h - 2 * b);
    painter.setPen(Qt::NoPen);
    // Alpha 1 of 255 can't be seen but isn't zero. Where the system tests mouse hits by alpha, a
    // fully transparent band would let the clicks meant for dragging and resizing fall through.
    const QColor band(0, 0, 0, 1);
    painter.fillRect(QRectF(0, 0, w, b), band);
    painter.fillRect(QRectF(0, 0, b, h), band);
    painter.fillRect(QRectF(b + inner.width(), 0, w - b - inner.width(), h), band);
    painter.fillRect(QRectF(0, b + inner.height(), w, h - b - inner.height()), band);
    // The grey veil marks the idle frame. In the other states the middle is clear, and
    // updateMask() cuts it out of the window as well.
    if (!m_isDragAndResizeModeOnly && !isScreenSharingEnabled())
        painter.fillRect(inner, QColor(128, 128, 128, 32));
    else
        painter.fillRect(inner, Qt::transparent);
    paintResizeSquares(&painter, color);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(framePen);
    painter.drawRect(inner);
}

void ScreenSharingControlImpl::paintResizeSquares(QPainter *painter, const QColor &color) const
{
    const DpiInfo dpiInfo(this);
    const double l = dpiInfo.dipToLogicalX(16);
    const double t = dpiInfo.dipToLogicalX(4);
    const double m = dpiInfo.dipToLogicalX(2);
    const double w = width();
    const double h = height();
    // An L shape with its outer corner at the top left. At scale 1 the points are (2, 2), (17, 2),
    // (17, 5), (5, 5), (5, 17) and (2, 17).
    const QPolygonF corner({QPointF(m, m), QPointF(l + m - 1, m), QPointF(l + m - 1, t + m - 1),
                            QPointF(t + m - 1, t + m - 1), QPointF(t + m - 1, l + m - 1), QPointF(m, l + m - 1)});
    const QRectF bar(-l / 2, m, l, t - 1);

    // Saved and restored because paintEvent() draws the dashed rectangle with this painter
    // afterwards and needs the unrotated coordinates.
    painter->save();
    // The outline is one device pixel wide at any pixel ratio.
    painter->setPen(QPen(Qt::black, 1.0 / devicePixelRatioF(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(color);
    QTransform transform;
    painter->setTransform(transform);
    // Clockwise from the top-left corner: each side draws its corner and its centre bar.
    const double sides[4] = {w, h, w, h};
    for (int side = 0; side < 4; ++side) {
        if (side > 0) {
            // Moves the origin along the side just drawn to the next corner and turns the axes, so
            // the same two shapes fit each side. For a 400 x 300 frame the first step goes to
            // (399, 0), after which local x runs down the right side, and the next step is 299
            // long.
            transform.translate(sides[side - 1] - 1, 0);
            transform.rotate(90);
            painter->setTransform(transform);
        }
        painter->drawPolygon(corner);
        painter->drawRect(bar.translated(sides[side] / 2, 0));
    }
    painter->restore();
}

void ScreenSharingControlImpl::updateMask()
{
    const QRect whole = rect();
    // An idle frame keeps its whole surface, since the startup widget sits in the middle.
    // Otherwise a hole is cut, and clicks there reach the windows underneath.
    if (!m_isDragAndResizeModeOnly && !isScreenCaptureFrameMaximized() && !isScreenSharingEnabled()) {
        setMask(QRegion(whole));
        return;
    }
    QRect inside;
    if (isScreenCaptureFrameMaximized()) {
        const int inset = DpiInfo(this).dipToLogicalX(1);
        inside = whole.adjusted(inset, inset, -inset, -inset);
    } else {
        // The hole is exactly the captured rectangle; the tool bar lies in the top padding and
        // stays usable.
        inside = whole.marginsRemoved(screenCaptureFramePaddings());
    }
    setMask(QRegion(whole).subtracted(QRegion(inside)));
}

// Geometry

void ScreenSharingControlImpl::updateCaptureRectFromFrameGeometry()
{
    // A shared screen or window isn't described by this frame, so its target must not be
    // overwritten when the frame moves.
    if (m_captureTarget.type() != ScreenCaptureTarget::DesktopSubRect)
        return;
    // A maximized frame has no tool bar or band around the region, so its geometry is the captured
    // rectangle itself.
    const QRect captureRect = isScreenCaptureFrameMaximized() ? geometry()
                                                              : geometry().marginsRemoved(screenCaptureFramePaddings());
    m_captureTarget = ScreenCaptureTarget(captureRect);
    emit controlCaptureRectChanged(captureRect);
}

void ScreenSharingControlImpl::refreshTitles()
{
    if (m_toolBar)
        m_toolBar->refreshTitleText();
    if (m_floatingToolBar)
        m_floatingToolBar->refreshTitleText();
}

void ScreenSharingControlImpl::updateStartupWidgetVisibility()
{
    // The same condition under which updateMask() keeps the middle; the two must change together,
    // or the widget would be shown with its surface cut away.
    m_startupWidget->setVisible(!m_isDragAndResizeModeOnly && !isScreenCaptureFrameMaximized()
                                && !isScreenSharingEnabled());
}

void ScreenSharingControlImpl::emitDraggingOrResizingState()
{
    emit draggingOrResizingStateChanged(isInDraggingOrResizingState());
}

void ScreenSharingControlImpl::moveEvent(QMoveEvent *event)
{
    ScreenSharingControl::moveEvent(event);
    updateCaptureRectFromFrameGeometry();
}

void ScreenSharingControlImpl::resizeEvent(QResizeEvent *event)
{
    ScreenSharingControl::resizeEvent(event);
    // The mask is made from the window's size and would keep the old outline without this.
    updateMask();
    updateCaptureRectFromFrameGeometry();
    refreshTitles();
}

void ScreenSharingControlImpl::showEvent(QShowEvent *event)
{
    ScreenSharingControl::showEvent(event);
    // The floating bar is a window of its own and has to follow the frame by hand. For a screen or
    // window target the bar is used while the frame is hidden, so here and in hideEvent() only a
    // region counts.
    if (m_captureTarget.type() == ScreenCaptureTarget::DesktopSubRect && isScreenCaptureFrameMaximized()
        && m_floatingToolBar)
        m_floatingToolBar->show();
}

void ScreenSharingControlImpl::hideEvent(QHideEvent *event)
{
    ScreenSharingControl::hideEvent(event);
    if (m_captureTarget.type() == ScreenCaptureTarget::DesktopSubRect && isScreenCaptureFrameMaximized()
        && m_floatingToolBar)
        m_floatingToolBar->hide();
}

// Mouse

void ScreenSharingControlImpl::mousePressEvent(QMouseEvent *event)
{
    if (isScreenCaptureFrameMaximized() || isInDraggingOrResizingState() || event->button() != Qt::LeftButton)
        return;
    // Global positions are kept because the window moves under the mouse, which would distort
    // differences between local ones.
    m_lastGlobalMousePos = event->globalPosition().toPoint();
    const QPoint pos = event->position().toPoint();
    m_resizeSector = detectSector(pos.x(), pos.y());
    // A press on a handle resizes; a press elsewhere on the frame drags it.
    if (m_resizeSector != NoSector) {
        m_isResizing = true;
    } else {
        m_isDragging = true;
        setCursor(Qt::SizeAllCursor);
    }
    emitDraggingOrResizingState();
}

void ScreenSharingControlImpl::mouseMoveEvent(QMouseEvent *event)
{
    if (isScreenCaptureFrameMaximized())
        return;
    const QPoint globalPos = event->globalPosition().toPoint();
    if (m_isDragging)
        onDrag(globalPos);
    else if (m_isResizing)
        onResize(globalPos);
    else
        onMouseMove(event->position().toPoint());
    // Updated after the handlers, which take their step as the difference from the previous
    // position.
    m_lastGlobalMousePos = globalPos;
}

void ScreenSharingControlImpl::mouseReleaseEvent(QMouseEvent *event)
{
    if (isScreenCaptureFrameMaximized() || event->button() != Qt::LeftButton)
        return;
    if (m_isResizing) {
        // Cleared before the signal, which reports the state computed from these flags.
        m_isResizing = false;
        emitDraggingOrResizingState();
        updateCaptureRectFromFrameGeometry();
    } else if (m_isDragging) {
        m_isDragging = false;
        // Puts back the cursor that fits the place of release, in place of the drag cursor set on
        // the press.
        onMouseMove(event->position().toPoint());
        emitDraggingOrResizingState();
        updateCaptureRectFromFrameGeometry();
    }
}

void ScreenSharingControlImpl::onMouseMove(const QPoint &pos)
{
    m_resizeSector = detectSector(pos.x(), pos.y());
    switch (m_resizeSector) {
    case Left:
    case Right:
        setCursor(Qt::SizeHorCursor);
        return;
    case Top:
    case Bottom:
        setCursor(Qt::SizeVerCursor);
        return;
    case Right | Top:
    case Left | Bottom:
        setCursor(Qt::SizeBDiagCursor);
        return;
    case Left | Top:
    case Right | Bottom:
        setCursor(Qt::SizeFDiagCursor);
        return;
    default:
        break;
    }
    // Past the handles, the captured area gets the normal arrow, while the tool bar and the rest
    // of the band show that the frame can be moved.
    const int e = DpiInfo(this).dipToLogicalX(8);
    const int toolBarBottom = m_toolBar->geometry().bottom();
    const bool interior = pos.y() > toolBarBottom && e <= pos.x() && pos.x() < width() - e && pos.y() < height() - e;
    setCursor(interior ? Qt::ArrowCursor : Qt::SizeAllCursor);
}

void ScreenSharingControlImpl::onDrag(const QPoint &globalPos)
{
    QPoint topLeft = pos() + (globalPos - m_lastGlobalMousePos);
    const QRect a = availableGeometry();
    // For a frame 400 wide on an area ending at 1919, left stops at 1919 - 399 = 1520. qMax() is
    // applied last, so a frame larger than the area keeps its top left corner in view. move() then
    // updates the capture target through moveEvent().
    topLeft.setX(qMax(a.left(), qMin(topLeft.x(), a.right() - (width() - 1))));
    topLeft.setY(qMax(a.top(), qMin(topLeft.y(), a.bottom() - (height() - 1))));
    move(topLeft);
}

void ScreenSharingControlImpl::onResize(const QPoint &globalPos)
{
    const QPoint d = globalPos - m_lastGlobalMousePos;
    const int corner = DpiInfo(this).dipToLogicalX(20);
    const QSize minimum = minimumFrameSize();
    const QRect g = geometry();
    const QRect a = availableGeometry();
    int x1 = g.x();
    int y1 = g.y();
    int w = g.width();
    int h = g.height();
    const int x2 = g.right();
    const int y2 = g.bottom();

    // The left edge follows only while the last mouse position was near or beyond it. Once the
    // minimum size has stopped the edge and the mouse has gone on inwards, the edge waits for the
    // mouse to come back. With x1 = 100, w = 400 and a move from 102 to 162, w would be 340, so x1
    // becomes 499 - 360 + 1 = 140 for a minimum of 360.
    if ((m_resizeSector & Left) && x1 + corner >= m_lastGlobalMousePos.x()) {
        w -= d.x();
        if (w < minimum.width())
            x1 = x2 - minimum.width() + 1;
        else
            x1 += d.x();
        // Takes the part beyond the screen off the width too, so the right edge stays put: x = 5
        // and w = 400 moved by -15 give x1 = -10 and w = 415, corrected to 0 and 405.
        if (x1 < a.left()) {
            w -= a.left() - x1;
            x1 = a.left();
        }
    } else if ((m_resizeSector & Right) && x2 - corner <= m_lastGlobalMousePos.x()) {
        w = qMin(w + d.x(), a.right() - x1 + 1);
    }
    if ((m_resizeSector & Top) && y1 + corner >= m_lastGlobalMousePos.y()) {
        h -= d.y();
        if (h < minimum.height())
            y1 = y2 - minimum.height() + 1;
        else
            y1 += d.y();
        if (y1 < a.top()) {
            h -= a.top() - y1;
            y1 = a.top();
        }
    } else if ((m_resizeSector & Bottom) && y2 - corner <= m_lastGlobalMousePos.y()) {
        h = qMin(h + d.y(), a.bottom() - y1 + 1);
    }
    // The minimum is applied here for the right and bottom edges; the left and top branches have
    // already placed x1 and y1 to match it.
    setGeometry(x1, y1, qMax(w, minimum.width()), qMax(h, minimum.height()));
}

// Maximize and restore

void ScreenSharingControlImpl::onMaximizedChanged(bool maximized)
{
    if (maximized)
        maximizeScreenCaptureFrame();
    else
        restoreScreenCaptureFrame();
}

void ScreenSharingControlImpl::clearBackingStore()
{
    QBackingStore *store = backingStore();
    // There must be an exposed native window with a backing store, since this paints and flushes
    // outside a paint event.
    if (!store || !isVisible() || !windowHandle() || !windowHandle()->isExposed())
        return;
    const QRegion region(rect());
    // Wipes the old frame picture and shows the result at once, before the geometry jumps. The
    // painter lives in the inner block so that it has ended when endPaint() is called.
    store->beginPaint(region);
    if (QPaintDevice *device = store->paintDevice()) {
        QPainter painter(device);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    store->endPaint();
    store->flush(region);
}

void ScreenSharingControlImpl::maximizeScreenCaptureFrame()
{
    // A drag begun by the first press of a double click on the tool bar ends here; the
    // release that follows finds the frame maximized.
    m_isDragging = false;
    m_isResizing = true;
    // Must be taken before the geometry changes. The inner rectangle is stored, not the frame, so
    // restoring can add the paddings valid at that time.
    m_restoreCaptureRect = geometry().marginsRemoved(screenCaptureFramePaddings());
    emitDraggingOrResizingState();
    clearBackingStore();
    m_startupWidget->hide();
    m_toolBar->hide();
    const QRect a = availableGeometry();
    setGeometry(a);
    update();

    // The action is already checked here, so the events from setGeometry() count the frame as
    // maximized and capture its whole geometry.
    dropFloatingToolBar();
    m_floatingToolBar = createFloatingToolBar();
    const QSize hint = m_floatingToolBar->sizeHint();
    const QSize maximum = m_floatingToolBar->maximumSize();
    const int w = qMin(hint.width(), maximum.width());
    const int h = qMin(hint.height(), maximum.height());
    // Top right, inside the margin: on an area ending at 1919 a bar 400 wide starts at 1919 - 10 -
    // 400 + 1 = 1510 and ends at 1909.
    m_floatingToolBar->setGeometry(a.right() - FloatingToolBarMargin - w + 1, a.top() + FloatingToolBarMargin, w, h);
    m_floatingToolBar->show();

    emit screenCaptureFrameMaximizedChanged(isScreenCaptureFrameMaximized());
    // The resizing state spans the whole change. The capture rectangle is sent again after it
    // ends, so a listener that waits for the end still gets the final one.
    m_isResizing = false;
    emitDraggingOrResizingState();
    updateMask();
    updateCaptureRectFromFrameGeometry();
}

void ScreenSharingControlImpl::restoreScreenCaptureFrame()
{
    m_isResizing = true;
    emitDraggingOrResizingState();
    m_toolBar->show();
    // The screens may have changed since the frame was maximized, so the old place is checked
    // against those present now.
    const QRect frame = keptOnSomeScreen(m_restoreCaptureRect.marginsAdded(screenCaptureFramePaddings()));
    dropFloatingToolBar();
    // Taken from the corrected frame, not from m_restoreCaptureRect, which may now lie elsewhere.
    m_captureTarget = ScreenCaptureTarget(frame.marginsRemoved(screenCaptureFramePaddings()));
    setGeometry(frame);
    updateStartupWidgetVisibility();
    emit screenCaptureFrameMaximizedChanged(isScreenCaptureFrameMaximized());
    m_isResizing = false;
    emitDraggingOrResizingState();
    updateMask();
    updateCaptureRectFromFrameGeometry();
}

ToolBar *ScreenSharingControlImpl::createFloatingToolBar()
{
    // No parent: the bar has to stay visible while the frame is hidden. It is released by
    // dropFloatingToolBar() or by the destructor.
    auto *toolBar = new ToolBar(this, true, nullptr);
    toolBar->refreshTitleText();
    return toolBar;
}

void ScreenSharingControlImpl::dropFloatingToolBar()
{
    if (!m_floatingToolBar)
        return;
    m_floatingToolBar->hide();
    // Deferred, because the call may come from a click on this very bar, whose code is then still
    // running. The pointer is cleared at once, so a new bar can follow directly.
    m_floatingToolBar->deleteLater();
    m_floatingToolBar = nullptr;
}

void ScreenSharingControlImpl::onDpiChanged()
{
    const DpiInfo dpiInfo(this);
    setMinimumSize(minimumFrameSize());
    if (layout())
        layout()->setContentsMargins(dpiInfo.dipToLogicalMargins(7));
    updateMask();
    update();
}

void ScreenSharingControlImpl::onParentDestroyed()
{
    // Deferred, so that this window isn't destroyed inside the parent's own destruction.
    deleteLater();
}

// Sharing states

void ScreenSharingControlImpl::startCapturingTarget(const ScreenCaptureTarget &target)
{
    if (isScreenSharingEnabled()) {
        qCritical() << "Cant start window capture - screen sharing is active";
        return;
    }
    if (!target.isValid()) {
        qCritical() << "Cant start capture - capture target is invalid:" << target;
        return;
    }
    // When the frame is already maximized over this very region, target and geometry stay as they
    // are.
    if (!(isScreenCaptureFrameMaximized() && target == m_captureTarget)) {
        m_captureTarget = target;
        if (target.type() == ScreenCaptureTarget::DesktopSubRect) {
            // The target names the inner rectangle, so the paddings are added to get the frame:
            // 384 x 255 at (8, 37) gives back 400 x 300 at (0, 0) with the margins 8, 37, 8 and 8.
            // A maximized frame has none to add.
            const QRect wanted = keptOnSomeScreen(isScreenCaptureFrameMaximized()
                                                      ? target.desktopSubRect()
                                                      : target.desktopSubRect().marginsAdded(screenCaptureFramePaddings()));
            if (geometry() != wanted) {
                setGeometry(wanted);
                // Qt holds back the move and resize events of a hidden window, so mask and target
                // are brought up to date here. If the frame had to be moved onto a screen, the
                // target follows it.
                updateMask();
                updateCaptureRectFromFrameGeometry();
            }
        }
    }
    // Last, because the handler of the check mark reads m_captureTarget.
    setScreenSharingEnabled(true);
}

void ScreenSharingControlImpl::onScreenSharingActivatedChanged(bool enabled)
{
    if (enabled && !m_captureTarget.isValid()) {
        qCritical() << "Capture target is invalid:" << m_captureTarget;
        // Unchecked from the event loop, since this runs inside the action's own toggled signal.
        // The second call then takes the normal path for switching off.
        QTimer::singleShot(0, this, [this] { m_actions->m_enableScreenSharingAction->setChecked(false); });
        return;
    }
    // Remote control and sound don't outlive sharing, so both end before listeners hear that it
    // stopped.
    if (!enabled) {
        disableRemoteControlForAllViewers();
        m_actions->m_enableSoundSharingAction->setChecked(false);
    }
    switch (m_captureTarget.type()) {
    case ScreenCaptureTarget::DesktopSubRect:
        updateStartupWidgetVisibility();
        updateMask();
        update();
        break;
    case ScreenCaptureTarget::Screen:
    case ScreenCaptureTarget::Window:
        if (enabled) {
            // Read before hiding, so the floating bar appears where the frame's own bar was.
            const QPoint toolBarPos = pos() + m_toolBar->pos();
            hide();
            dropFloatingToolBar();
            m_floatingToolBar = createFloatingToolBar();
            m_floatingToolBar->move(toolBarPos);
            m_floatingToolBar->adjustSize();
            // First brought onto the screen, then moved away from the application's own windows if
            // it would cover one.
            m_floatingToolBar->setGeometry(floatingToolBarPlace(geometryBoundedByScreen(m_floatingToolBar->geometry())));
            m_floatingToolBar->show();
        } else {
            dropFloatingToolBar();
            // The target goes back to a region before the update below, since
            // updateCaptureRectFromFrameGeometry() leaves other types alone. The frame's present
            // place then becomes the target again.
            m_captureTarget = ScreenCaptureTarget(QRect());
            show();
            updateCaptureRectFromFrameGeometry();
            m_toolBar->refreshTitleText();
        }
        break;
    case ScreenCaptureTarget::Null:
        break;
    }
    // After the switch, because stopping may have changed the target type on which the visibility
    // depends.
    m_actions->adjustActionsVisibility();
    emit screenSharingEnabledChanged(enabled);
}

// Remote control

bool ScreenSharingControlImpl::isRemoteControlEnabled() const
{
    return m_needs && !m_needs->screenViewerWithRemoteControlUserIds().isEmpty();
}

void ScreenSharingControlImpl::onViewerWithRemoteControlUserIdsChanged()
{
    update();
    // While all grants are being withdrawn, each removal can lead here with others still left.
    // With viewers 1 and 2, removing 1 leaves 2 in control, and without the flag sharing would be
    // switched on again while it is being stopped.
    if (m_isWithdrawingAll || !isRemoteControlEnabled())
        return;
    if (m_remoteInputHandler)
        m_remoteInputHandler->resetState();
    setScreenSharingEnabled(true);
}

void ScreenSharingControlImpl::setRemoteControlEnabledForViewer(qint64 userId, bool enabled)
{
    // Remote control needs a region or a whole screen; a single window is refused for granting and
    // withdrawing alike.
    if (!m_captureTarget.isValid() || m_captureTarget.type() == ScreenCaptureTarget::Window) {
        qCritical() << "Capture target is invalid for remote control:" << m_captureTarget;
        return;
    }
    if (enabled) {
        // A grant waits for the access check. One check runs at a time, and a request made
        // meanwhile replaces the waiting viewer: asked for 7 and then 9, the result is applied to
        // 9.
        m_pendingRemoteControlViewerId = userId;
        m_isRemoteControlCheckPending = true;
        if (!m_remoteControlAccessChecker) {
            m_remoteControlAccessChecker = RemoteControlAccessChecker::createAndStartCheck(this);
            connect(m_remoteControlAccessChecker, &RemoteControlAccessChecker::checkResultReady, this,
                    &ScreenSharingControlImpl::onRemoteControlAccessCheckResultReady);
        }
        return;
    }
    // Withdrawing from the waiting viewer also cancels the grant, so a later positive result
    // doesn't bring it back.
    if (m_isRemoteControlCheckPending && m_pendingRemoteControlViewerId == userId)
        m_isRemoteControlCheckPending = false;
    if (m_needs)
        m_needs->setRemoteControlEnabledForScreenViewerUser(userId, false);
}

void ScreenSharingControlImpl::onRemoteControlAccessCheckResultReady(RemoteControlAccessChecker::CheckResult result)
{
    if (m_remoteControlAccessChecker) {
        disconnect(m_remoteControlAccessChecker, nullptr, this, nullptr);
        // Forgotten before the result is used, so the next grant starts a check of its own.
        m_remoteControlAccessChecker = nullptr;
    }
    const bool pending = m_isRemoteControlCheckPending;
    m_isRemoteControlCheckPending = false;
    // The request was withdrawn or sharing stopped in the meantime, so the result is dropped
    // without a message.
    if (!pending)
        return;
    if (!m_needs)
        return;
    if (result == RemoteControlAccessChecker::RemoteControlEnabled) {
        m_needs->setRemoteControlEnabledForScreenViewerUser(m_pendingRemoteControlViewerId, true);
        return;
    }
    // The grants haven't changed, but a viewer's box may already be ticked by the click. The
    // signal makes the boxes read the grants again and lose that tick.
    emit m_needs.data()->screenViewerWithRemoteControlUserIdsChanged();
    showRemoteControlAccessDeniedMessage();
}

void ScreenSharingControlImpl::disableRemoteControlForAllViewers()
{
    m_isRemoteControlCheckPending = false;
    if (!m_needs)
        return;
    // A copy, because each withdrawal below can change the set it came from.
    const FlatSet<qint64> userIds = m_needs->screenViewerWithRemoteControlUserIds();
    // The former value is restored at the end, so a nested call doesn't clear the flag while the
    // outer one is still withdrawing.
    const bool wasWithdrawingAll = m_isWithdrawingAll;
    m_isWithdrawingAll = true;
    for (qint64 userId : userIds) {
        // Tested on each round, since the call below runs foreign code during which the needs
        // object may go away.
        if (!m_needs)
            break;
        m_needs->setRemoteControlEnabledForScreenViewerUser(userId, false);
    }
    m_isWithdrawingAll = wasWithdrawingAll;
}

void ScreenSharingControlImpl::showRemoteControlAccessDeniedMessage()
{
    // The frame may be hidden while a floating bar is in use, so the box is attached to the bar
    // when there is one.
    QWidget *host = m_floatingToolBar ? static_cast<QWidget *>(m_floatingToolBar) : this;
    auto *box = new MConfirmationBox(Msg::remote_control_access_denied(), Msg::add_ombrix_app_in_accessibility(), host);
    connect(box, &MConfirmationBox::confirmed, this,
            [] { ApplicationPermissions::openSystemSettingsFor(ApplicationPermissionTarget::RemoteControl); });
    box->popupIn(host);
}

} // namespace screen_sharing_gui_impl
