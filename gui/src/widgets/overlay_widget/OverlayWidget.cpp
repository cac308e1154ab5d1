/*
 * Covers a host widget with a dimmed layer and shows another widget on top of it. An event filter
 * on the host keeps the overlay at the host's size and passes on focus that the host receives,
 * while pointer and key events stop at the overlay. The hosted widget is placed again after
 * resizes, layout requests and setting changes. Lifetimes are tied both ways: destroying the
 * hosted widget schedules the overlay's deletion, and deleting the overlay deletes the hosted
 * widget. A click on the dimmed area or Escape can also close it, depending on two flags.
 */
#include "widgets/overlay_widget/OverlayWidget.h"
#include "widgets/overlay_widget/OverlayWidgetCloseButton.h"

#include "dpi/DpiInfo.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/window/WidgetUtil.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>

namespace {

constexpr int HostedWidgetMarginInDip = 20;
constexpr int GeometryTimerIntervalMs = 10;

bool isSwallowedPointerEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return true;
    default:
        return false;
    }
}

QWidget *findToolWidget(QWidget *root)
{
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // Matched by class name, so this code needs no declaration of the type; the first match in
        // the whole subtree wins.
        if (child->inherits("ToolWidget"))
            return child;
    }
    return nullptr;
}

} // namespace

OverlayWidget::OverlayWidget(QWidget *host)
    : QWidget(host)
{
    setObjectName(QStringLiteral("OverlayWidget"));
    m_hostedWidgetMargin = DpiInfo(this).dipToLogicalX(HostedWidgetMarginInDip);
    m_geometryTimer = new QTimer(this);
    m_geometryTimer->setSingleShot(true);
    m_geometryTimer->setInterval(GeometryTimerIntervalMs);
    connect(m_geometryTimer, &QTimer::timeout, this, &OverlayWidget::updateHostedWidgetGeometry);
    if (host)
        host->installEventFilter(this);
    auto *watcher = new MouseClickWatcher(this);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &OverlayWidget::onClicked);
    adjustGeometry();
    show();
}

OverlayWidget::~OverlayWidget()
{
    if (QWidget *host = parentWidget())
        host->removeEventFilter(this);
    // Deletes the hosted widget while this object is still whole, with its destroyed signal
    // disconnected first.
    setHostedWidget(nullptr, QPoint());
}

void OverlayWidget::setHostedWidget(QWidget *widget, const QPoint &pos)
{
    if (m_hostedWidget) {
        // Without this, replacing the hosted widget would also schedule the overlay for deletion.
        disconnect(m_hostedWidget, &QObject::destroyed, this, &QObject::deleteLater);
        delete m_hostedWidget.data();
    }
    m_hostedWidget = widget;
    m_hostedPos = pos;
    if (!widget)
        return;
    widget->setParent(this);
    // Closing the hosted widget destroys it, and the connection below then removes the overlay
    // too.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    setFocusProxy(widget);
    connect(widget, &QObject::destroyed, this, &QObject::deleteLater);
    updateHostedWidgetGeometry();
    widget->show();
}

void OverlayWidget::setMaximizePolicy(MaximizePolicy policy)
{
    if (policy == m_maximizePolicy)
        return;
    m_maximizePolicy = policy;
    updateHostedWidgetGeometry();
}

void OverlayWidget::setHostedWidgetMargin(int margin)
{
    m_hostedWidgetMargin = margin;
    updateHostedWidgetGeometry();
}


void OverlayWidget::setCloseButtonVisible(bool visible)
{
    if (auto *button = findChild<OverlayWidgetCloseButton *>(QString(), Qt::FindDirectChildrenOnly))
        button->setVisible(visible);
}

OverlayWidget *OverlayWidget::showNeatly(QWidget *widget, QWidget *host)
{
    auto *overlay = new OverlayWidget(host);
    overlay->setHostedWidget(widget, QPoint());
    // Created after the hosted widget because Qt stacks later children above earlier ones.
    new OverlayWidgetCloseButton(overlay);
    return overlay;
}

void OverlayWidget::updateHostedWidgetCurrentlyMaximized()
{
    const int twoMargins = 2 * m_hostedWidgetMargin;
    switch (m_maximizePolicy) {
    case NeverMaximize:
        m_currentlyMaximized = false;
        break;
    case MaximizeIfSizeHintTooWide:
        // With a margin of 20, a hint of 400 needs 440: an overlay 439 wide maximizes the widget,
        // one 440 wide does not.
        m_currentlyMaximized = m_hostedWidget && m_hostedWidget->sizeHint().width() + twoMargins > width();
        break;
    case MaximizeIfMinimumSizeHintTooWide:
        m_currentlyMaximized = m_hostedWidget && m_hostedWidget->minimumSizeHint().width() + twoMargins > width();
        break;
    case AlwaysMaximize:
        m_currentlyMaximized = true;
        break;
    }
}

QRect OverlayWidget::hostedWidgetGeometry()
{
    if (!m_hostedWidget)
        return {};
    updateHostedWidgetCurrentlyMaximized();
    if (m_currentlyMaximized)
        return clampToSafeArea(rect());
    const int m = m_hostedWidgetMargin;
    const int W = width();
    const int H = height();
    const QSize hint = m_hostedWidget->sizeHint();
    // An overlay 300 wide with a margin of 20 leaves at most 260, even if the hint is 400. The
    // height is then asked for at this reduced width, so wrapped text gets the room it needs.
    const int w = std::min(std::max(W - 2 * m, 0), hint.width());
    const int h0 = m_hostedWidget->hasHeightForWidth() ? m_hostedWidget->heightForWidth(w) : hint.height();
    const int h = std::min(std::max(H - 2 * m, 0), h0);
    int x = 0;
    int y = 0;
    // A position of (0, 0) means centred, not the top left corner.
    if (m_hostedPos.isNull()) {
        x = (W - w) / 2;
        y = (H - h) / 2;
    } else {
        x = std::max(m_hostedPos.x(), m);
        y = std::max(m_hostedPos.y(), m);
        // Shifts the widget back inside the margin: with W = 300, m = 20 and w = 100, a requested
        // x of 250 would end at 350, past 280, so x becomes 180.
        if (x + w > W - m)
            x = W - m - w;
        if (y + h > H - m)
            y = H - m - h;
    }
    return clampToSafeArea(QRect(x, y, w, h));
}

void OverlayWidget::updateHostedWidgetGeometry()
{
    if (m_hostedWidget)
        m_hostedWidget->setGeometry(hostedWidgetGeometry());
}

void OverlayWidget::adjustGeometry()
{
    QWidget *host = parentWidget();
    if (!host) {
        qCritical() << "parentWidget == nullptr";
        return;
    }
    setGeometry(0, 0, host->width(), host->height());
}

void OverlayWidget::onClicked(const MouseClickWatcherEvent &event)
{
    if (!m_closeOnClickOnDimmedArea)
        return;
    const QPoint pos = event.mouseLocalPosition;
    // A release outside the overlay or on the hosted widget does not close it. Deletion is
    // deferred because this runs inside a signal from the overlay's own click watcher.
    if (rect().contains(pos) && (!m_hostedWidget || !m_hostedWidget->geometry().contains(pos)))
        deleteLater();
}

bool OverlayWidget::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        // A field the hosted widget focused before the overlay showed keeps the focus.
        QWidget *focus = window()->focusWidget();
        if (m_hostedWidget && focus && m_hostedWidget->isAncestorOf(focus))
            return true;
        if (m_hostedWidget)
            m_hostedWidget->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (isSwallowedPointerEvent(event->type())) {
        // Also stops events that the hosted widget ignored, which would otherwise travel on to the
        // host.
        event->accept();
        return true;
    }
    // Arrives when the hosted widget's size hint changes; no layout manages that widget, so it is
    // placed by hand.
    if (event->type() == QEvent::LayoutRequest) {
        updateHostedWidgetGeometry();
        return true;
    }
    return QWidget::event(event);
}

bool OverlayWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            adjustGeometry();
        } else if (event->type() == QEvent::FocusIn) {
            // With nothing hosted the overlay itself keeps the focus off the host.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (m_hostedWidget)
                m_hostedWidget->setFocus(reason);
            else
                setFocus(reason);
            // Consumes the event, so the host does not react to a focus it has just handed on.
            // Resizes, by contrast, still reach the host.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void OverlayWidget::keyPressEvent(QKeyEvent *event)
{
    // Every key that gets this far is accepted, which keeps it from the host beneath.
    event->accept();
    if (m_closeOnKeyInput && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back))
        deleteLater();
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void OverlayWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateHostedWidgetGeometry();
    // Places the widget once more shortly after the resize. The timer is single-shot and restarts
    // each time, so a burst of resizes ends in one extra pass.
    if (m_geometryTimer)
        m_geometryTimer->start();
}

bool OverlayWidget::focusNextPrevChild(bool next)
{
    // Picks where the search for the next focus widget starts: a ToolWidget inside the hosted
    // widget if there is one, else the hosted widget, else the overlay. A scroll area is replaced
    // by its content.
    QWidget *start = m_hostedWidget ? m_hostedWidget.data() : this;
    if (m_hostedWidget) {
        if (QWidget *tool = findToolWidget(m_hostedWidget))
            start = tool;
    }
    if (auto *area = qobject_cast<QScrollArea *>(start); area && area->widget())
        start = area->widget();
    if (QWidget *target = WidgetUtil::nextFocusWidget(start, nullptr, next, true))
        target->setFocus(Qt::TabFocusReason);
    // Reports the Tab key as handled even when no target was found, so focus does not move on into
    // the host.
    return true;
}
