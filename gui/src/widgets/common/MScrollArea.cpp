/*
 * Wraps a content widget in a scroll area whose geometry answers come from that content, so a
 * surrounding layout treats the area like the content itself. The constructor installs the bars
 * first and hands the content over last through setWidget, which also ties the window titles
 * together. Overshoot settings take a separate path, through the QScroller of the viewport.
 */
#include "widgets/common/MScrollArea.h"

#include "widgets/common/MScrollBar.h"

#include <QEvent>
#include <QScroller>

namespace {

// Both values hold the enum type, which QScrollerProperties expects for an overshoot metric.
const QVariant enabledOvershootPolicy = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn);
const QVariant disabledOvershootPolicy = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);

} // namespace

MScrollArea::MScrollArea(QWidget *parent)
    : MScrollArea(new QWidget(), parent)
{
}

MScrollArea::MScrollArea(QWidget *content, QWidget *parent)
    : QScrollArea(parent)
{
    setFrameStyle(0);
    setVerticalScrollBar(new MScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new MScrollBar(Qt::Horizontal, this));
    setWidgetResizable(true);
    tuneForMobile(this);
    setWidget(content);
}

void MScrollArea::setWidget(QWidget *content)
{
    // The old content is let go before the base call, which deletes it unless the same widget is
    // set again.
    if (QWidget *current = widget()) {
        disconnect(current, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        setWindowTitle(QString());
    }
    QScrollArea::setWidget(content);
    if (content) {
        connect(content, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
        setWindowTitle(content->windowTitle());
    }
}

QSize MScrollArea::sizeHint() const
{
    if (const QWidget *content = widget())
        return content->sizeHint();
    return QScrollArea::sizeHint();
}

QSize MScrollArea::minimumSizeHint() const
{
    if (const QWidget *content = widget())
        return content->minimumSizeHint();
    return QSize(-1, -1);
}

bool MScrollArea::hasHeightForWidth() const
{
    if (const QWidget *content = widget())
        return content->hasHeightForWidth();
    return QWidget::hasHeightForWidth();
}

int MScrollArea::heightForWidth(int width) const
{
    if (const QWidget *content = widget())
        return content->heightForWidth(width);
    return QWidget::heightForWidth(width);
}

bool MScrollArea::viewportEvent(QEvent *event)
{
    // A LayoutRequest reaches the viewport when the content's size hints may have changed; without
    // updateGeometry the outer layout would keep the old ones.
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QAbstractScrollArea::viewportEvent(event);
}

void MScrollArea::setOvershootPolicy(bool vertical, bool horizontal)
{
    setScrollMetric(this, QScrollerProperties::VerticalOvershootPolicy,
                    vertical ? enabledOvershootPolicy : disabledOvershootPolicy);
    setScrollMetric(this, QScrollerProperties::HorizontalOvershootPolicy,
                    horizontal ? enabledOvershootPolicy : disabledOvershootPolicy);
}

void MScrollArea::setScrollMetric(QScrollArea *area, QScrollerProperties::ScrollMetric metric, const QVariant &value)
{
    // The scroller is created on first use. Its properties come as a copy, so they have to be set
    // back to take effect.
    QScroller *scroller = QScroller::scroller(area->viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(metric, value);
    scroller->setScrollerProperties(properties);
}

void MScrollArea::tuneForMobile(QScrollArea *)
{
}
