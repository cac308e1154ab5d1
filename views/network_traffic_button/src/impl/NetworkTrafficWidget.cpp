/*
 * Shows the traffic graph from a cached image that is redrawn in two ways. A new sample starts a
 * task on the global thread pool, and its image comes back to the widget's thread through a queued
 * signal; a resize draws at once in the widget's own thread, so the graph fits its new size
 * without waiting. Two flags limit the pool work and are touched only in the widget's thread, so
 * they need no lock. Painting just copies the cached image.
 */
#include "impl/NetworkTrafficWidget.h"

#include "ViewContext.h"
#include "application_config/Profile.h"
#include "dpi/DpiInfo.h"
#include "impl/DrawNetworkTrafficGraphTask.h"
#include "misc/NetworkTrafficStatistician.h"
#include "palette/MPalette.h"
#include "prime/StringUtil.h"
#include "widgets/tool_widget/ToolWidget.h"
#include "widgets/tool_widget/ToolWidgetKey.h"
#include "widgets/tool_widget/ToolWidgetOptions.h"

#include <QPainter>
#include <QThreadPool>

namespace network_traffic_button_impl {

// The key joins this class's name with the profile name, so each profile has its own graph window.
// The factory lambda builds the widget and titles it after the profile.
void NetworkTrafficWidget::popup(ViewContext *viewContext)
{
    static const QString name =
        StringUtil::shortClassNameFromFullMethodName(QStringLiteral("NetworkTrafficWidget::popup"));
    QWidget *host = viewContext->hostForToolWidget();
    ToolWidget::popup(
        [viewContext, host] {
            auto *widget = new NetworkTrafficWidget(viewContext, host);
            widget->setWindowTitle(viewContext->profile()->profileName() + QStringLiteral(" - Network Traffic"));
            return widget;
        },
        host, ToolWidgetKey(name, viewContext->profile()->profileName()), ToolWidgetOptions());
}

NetworkTrafficWidget::NetworkTrafficWidget(ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_viewContext(viewContext)
{
    // Qt no longer clears the background first, so paintEvent has to fill it itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Samples are drawn while the graph is shown; a hidden graph does not keep the
// statistician ticking. Shown again, it starts from the current statistics.
void NetworkTrafficWidget::showEvent(QShowEvent *event)
{
    NetworkTrafficStatistician *statistician = m_viewContext->networkTrafficStatistician();
    // A unique connection fails if it already exists. A second show event without a hide between
    // then neither doubles the drawings nor flushes again.
    const bool isNewListener = bool(connect(statistician, &NetworkTrafficStatistician::networkTrafficStatsChanged,
                                           this, &NetworkTrafficWidget::onNetworkTrafficStatsChanged,
                                           Qt::UniqueConnection));
    if (isNewListener)
        statistician->flush();
    QWidget::showEvent(event);
}

void NetworkTrafficWidget::hideEvent(QHideEvent *event)
{
    disconnect(m_viewContext->networkTrafficStatistician(), &NetworkTrafficStatistician::networkTrafficStatsChanged,
               this, &NetworkTrafficWidget::onNetworkTrafficStatsChanged);
    QWidget::hideEvent(event);
}

QSize NetworkTrafficWidget::sizeHint() const
{
    return DpiInfo(this).dipToLogicalSize(320, 200);
}

QSize NetworkTrafficWidget::graphPixelSize() const
{
    // Fractions are cut off: 101 logical pixels at a ratio of 1.5 give 151.
    const qreal ratio = devicePixelRatioF();
    return QSize(int(width() * ratio), int(height() * ratio));
}

bool NetworkTrafficWidget::isDark() const
{
    return MPalette::instance(this)->isDark();
}

void NetworkTrafficWidget::onNetworkTrafficStatsChanged()
{
    if (graphPixelSize().isEmpty())
        return;
    // The flag merges samples: five that arrive during one drawing lead to one further drawing,
    // made from the statistics current at that time.
    if (m_isDrawingInFlight) {
        m_isSampleWaiting = true;
        return;
    }
    startDrawing();
}

void NetworkTrafficWidget::startDrawing()
{
    auto *task = new DrawNetworkTrafficGraphTask(m_viewContext->networkTrafficStatistician()->networkTrafficStats(),
                                                 graphPixelSize(), isDark());
    // The signal is emitted on the pool thread. Queuing it copies the image into the event and
    // runs the slot in the widget's thread, even after the task is deleted.
    connect(task, &DrawNetworkTrafficGraphTask::done, this, &NetworkTrafficWidget::onDrawNetworkTrafficGraphTaskDone,
            Qt::QueuedConnection);
    m_isDrawingInFlight = true;
    QThreadPool::globalInstance()->start(task, 0);
}

void NetworkTrafficWidget::onDrawNetworkTrafficGraphTaskDone(const QImage &image)
{
    // Cleared before the waiting sample is handled; otherwise that call would only mark the sample
    // as waiting again.
    m_isDrawingInFlight = false;
    m_graphImage = image;
    // Without the ratio the image would be painted at its pixel size, too large on a scaled
    // screen.
    m_graphImage.setDevicePixelRatio(devicePixelRatioF());
    update();
    emit graphImageChanged();
    if (m_isSampleWaiting) {
        m_isSampleWaiting = false;
        onNetworkTrafficStatsChanged();
    }
}

void NetworkTrafficWidget::resizeEvent(QResizeEvent *)
{
    const QSize size = graphPixelSize();
    if (size.isEmpty())
        return;
    // Lives on the stack and never enters the pool, so the in-flight flag stays untouched.
    const DrawNetworkTrafficGraphTask task(m_viewContext->networkTrafficStatistician()->networkTrafficStats(), size,
                                           isDark());
    m_graphImage = task.drawStatsGraphImage();
    m_graphImage.setDevicePixelRatio(devicePixelRatioF());
    update();
    emit graphImageChanged();
}

void NetworkTrafficWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Nothing has been drawn yet, so the plain window colour fills the widget.
    if (m_graphImage.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    painter.drawImage(0, 0, m_graphImage);
}

} // namespace network_traffic_button_impl
