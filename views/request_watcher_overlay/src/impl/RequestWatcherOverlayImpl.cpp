/*
 * Covers a window while one request is under way and removes the cover when it ends. The
 * constructor first deals with requests that were never sent; for the others it prepares a hidden
 * view and starts two timers, one to show the overlay and one to switch to the timeout view. A
 * response with the remembered request id, or the stop button, ends the wait. Each of these ways
 * out goes through deleteLater, and the destructor then returns the keyboard focus.
 */
#include "impl/RequestWatcherOverlayImpl.h"

#include "Network.h"
#include "RequestWatcher.h"
#include "ViewContext.h"
#include "core/Request.h"
#include "core/Response.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/RequestIsNotSupportedByServerDialog.h"
#include "impl/ResponseErrorDialog.h"
#include "time_util/GreenTimer.h"
#include "typography/FontUtil.h"
#include "widgets/animated_indicators/ProgressSpinner.h"
#include "widgets/button/MButton.h"
#include "widgets/label/MLabel.h"
#include "widgets/window/WidgetUtil.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace request_watcher_overlay_impl {

void RequestWatcherOverlayImpl::start(ViewContext *viewContext, RequestWatcher *requestWatcher)
{
    QWidget *window = nullptr;
    if (QObject *requester = requestWatcher->context())
        window = WidgetUtil::findWindow(requester);
    if (!window)
        window = QApplication::activeWindow();
    if (!window) {
        qCritical() << "Cannot find window";
        return;
    }
    // The pointer is not kept: the window owns the overlay as its parent, and the overlay deletes
    // itself when done.
    new RequestWatcherOverlayImpl(viewContext, requestWatcher, window);
}

// Copies the request id and the error flag, so the watcher is not needed after construction. The
// context is kept as a pointer and is used again when the answer arrives. The focus widget is
// noted before the stop button can take the focus.
RequestWatcherOverlayImpl::RequestWatcherOverlayImpl(ViewContext *viewContext, RequestWatcher *requestWatcher,
                                                     QWidget *window)
    : RequestWatcherOverlay(window)
    , m_viewContext(viewContext)
    , m_requestId(requestWatcher->request().requestId())
    , m_isShowResponseErrorToUser(requestWatcher->isShowResponseErrorToUser())
    , m_timeoutTimer(new GreenTimer(this))
    , m_focusWidget(window->focusWidget())
    , m_backgroundColor(0, 0, 0, 128)
{
    // An explicit hide keeps Qt from showing the overlay along with its window before the delay is
    // over.
    hide();
    const RequestSendStatus status = requestWatcher->requestSendStatus();
    // Both cancelled cases return before a filter, connection or timer exists, so nothing can call
    // back while the deletion is pending.
    if (status == RequestSendStatus::CancelledDueToDuplication) {
        deleteLater();
        return;
    }
    if (status == RequestSendStatus::CancelledDueToUnsupportedByServer) {
        RequestIsNotSupportedByServerDialog::popup(requestWatcher->request().type(), m_viewContext);
        deleteLater();
        return;
    }

    // Qt does not resize a child with its parent unless a layout does, so the overlay watches the
    // window's resize events.
    window->installEventFilter(this);
    coverWindow();
    connect(m_viewContext->network(), &Network::networkMessage, this, &RequestWatcherOverlayImpl::onNetworkMessage);
    buildInProgressView();

    // The timer repeats, so the timeout view is rebuilt at each interval until an answer stops it
    // or the overlay goes.
    m_timeoutTimer->setSingleShot(false);
    m_timeoutTimer->setInterval(TimeoutViewIntervalMs);
    connect(m_timeoutTimer, &GreenTimer::timeout, this, &RequestWatcherOverlayImpl::buildTimeoutView);
    m_timeoutTimer->start();

    // A request answered before this delay never shows a cover: the timer is a child of the
    // overlay and dies with it. Raising comes with showing because siblings may have been added
    // meanwhile.
    auto *showTimer = new GreenTimer(this);
    showTimer->setSingleShot(true);
    showTimer->setInterval(ShowDelayMs);
    connect(showTimer, &GreenTimer::timeout, this, [this, showTimer] {
        raise();
        show();
        showTimer->deleteLater();
    });
    showTimer->start();
}

// Runs for each ending, also when the overlay was never shown. The check covers a window that had
// no focus widget.
RequestWatcherOverlayImpl::~RequestWatcherOverlayImpl()
{
    if (m_focusWidget)
        m_focusWidget->setFocus(Qt::OtherFocusReason);
}

void RequestWatcherOverlayImpl::onNetworkMessage(const client_server_protocol::NetworkMessage &networkMessage)
{
    if (!networkMessage.isResponse())
        return;
    // The cast is valid because isResponse() was checked first. The signal also brings answers to
    // other requests, which the id filters out.
    const auto &response = static_cast<const client_server_protocol::Response &>(networkMessage);
    if (response.requestId() != m_requestId)
        return;
    parentWidget()->setEnabled(true);
    // Deletion waits for the event loop, so the timer must not rebuild the view in between.
    m_timeoutTimer->stop();
    if (response.error().hasError() && m_isShowResponseErrorToUser)
        ResponseErrorDialog::popup(response, m_viewContext);
    // Only the first answer counts.
    disconnect(m_viewContext->network(), &Network::networkMessage, this, &RequestWatcherOverlayImpl::onNetworkMessage);
    deleteLater();
}

void RequestWatcherOverlayImpl::clearView()
{
    // Direct children suffice, since each takes its own children along; a recursive list would
    // hold pointers already deleted. The timers are children too but not widgets, so they survive.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // A widget accepts no second layout while it has one, so the old layout must go before the
    // next view is built. On the first call this is null, and deleting null does nothing.
    delete layout();
}

void RequestWatcherOverlayImpl::buildInProgressView()
{
    clearView();
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto *spinner = new ProgressSpinner(this);
    spinner->setFixedSize(dpi.dipToLogical(QSize(64, 64)));
    layout->addWidget(spinner);
}

// Replaces the in-progress view, with a smaller spinner to go with the text and the button.
void RequestWatcherOverlayImpl::buildTimeoutView()
{
    clearView();
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    layout->setSpacing(dpi.dipToLogicalX(16));

    auto *spinner = new ProgressSpinner(this);
    spinner->setFixedSize(dpi.dipToLogical(QSize(48, 48)));
    layout->addWidget(spinner, 0, Qt::AlignHCenter);

    auto *label = new MLabel(this);
    label->setText(Msg::no_response_from_server());
    FontUtil::stepFontSize(3, label);
    layout->addWidget(label, 0, Qt::AlignHCenter);

    auto *stopButton = new MButton(Msg::stop_waiting(), this);
    layout->addWidget(stopButton, 0, Qt::AlignHCenter);
    // Removes the overlay and does not cancel the request. An answer that arrives later then opens
    // no error dialog from here.
    connect(stopButton, &MButton::clicked, this, &QObject::deleteLater);
    stopButton->setFocusLater();
}

void RequestWatcherOverlayImpl::coverWindow()
{
    // Child geometry is relative to the parent, so the cover starts at 0,0 and not at the window's
    // screen position.
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
}

bool RequestWatcherOverlayImpl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        coverWindow();
    // The resize is observed, not consumed, so the window still handles it.
    return RequestWatcherOverlay::eventFilter(watched, event);
}

void RequestWatcherOverlayImpl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Alpha 128 of 255 darkens the window by about half and leaves it visible beneath; the child
    // widgets paint on top.
    painter.fillRect(rect(), m_backgroundColor);
}

void RequestWatcherOverlayImpl::showEvent(QShowEvent *event)
{
    RequestWatcherOverlay::showEvent(event);
    parentWidget()->setEnabled(true);
}

} // namespace request_watcher_overlay_impl
