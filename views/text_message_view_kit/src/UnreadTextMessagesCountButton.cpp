/*
 * Shows an indicator's image as a clickable badge. The indicator owns the count and delivers a
 * finished image through changed(); onIndicatorChanged() then adjusts visibility and size and
 * repaints. The click watcher supplies the hover and press states that paintEvent() reads, and its
 * click signal leads to onClicked(). A null image means there is nothing to act on, so painting,
 * clicking and the confirmation box all stop at it. Images are measured in device pixels and the
 * widget in logical ones, which is why sizes are divided by the device pixel ratio.
 */
#include "UnreadTextMessagesCountButton.h"

#include "UnreadTextMessagesCountIndicator.h"
#include "ViewContext.h"
#include "color/HslFilter.h"
#include "impl/MarkTextMessagesAsReadConfirmationBox.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QContextMenuEvent>
#include <QPainter>

#include <cmath>

namespace text_message_view_kit {

namespace {

int roundedDivision(int value, double divisor)
{
    return int(std::lround(value / divisor));
}

} // namespace

UnreadTextMessagesCountButton::UnreadTextMessagesCountButton(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_roomId(roomId)
    , m_viewContext(viewContext)
{
    m_indicator = new UnreadTextMessagesCountIndicator(m_roomId, m_viewContext->model(), this);
    m_clickWatcher = new MouseClickWatcher(this);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    m_clickWatcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            &UnreadTextMessagesCountButton::onClicked);
    // The watcher only reports the state; the repaint makes it visible.
    connect(m_clickWatcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, [this] { update(); });
    connect(m_clickWatcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, [this] { update(); });
    connect(m_indicator, &UnreadTextMessagesCountIndicator::changed, this,
            &UnreadTextMessagesCountButton::onIndicatorChanged);
    // A count of 0 was decided before the connection: the badge takes it at once.
    if (m_indicator->count() == 0)
        onIndicatorChanged();
    else
        setFixedSize(sizeHint());
}

UnreadTextMessagesCountButton::UnreadTextMessagesCountButton(ViewContext *viewContext, QWidget *parent)
    : UnreadTextMessagesCountButton(-1, viewContext, parent)
{
}

// While the first drawing is still pending there is no image, so a square of the indicator's
// height stands in: 32 device pixels at a ratio of 2 give 16 by 16.
QSize UnreadTextMessagesCountButton::sizeHint() const
{
    const double ratio = devicePixelRatioF();
    const QImage &image = m_indicator->image();
    if (image.isNull()) {
        const int side = roundedDivision(m_indicator->imageHeight(), ratio);
        return QSize(side, side);
    }
    return QSize(roundedDivision(image.width(), ratio), roundedDivision(image.height(), ratio));
}

QSize UnreadTextMessagesCountButton::minimumSizeHint() const
{
    return sizeHint();
}

void UnreadTextMessagesCountButton::onIndicatorChanged()
{
    const QImage &image = m_indicator->image();
    // Without a parent the badge may be hidden but not shown, since showing it would open a window
    // of its own.
    if (m_autoHideOnZeroCount && (parentWidget() || image.isNull()))
        setVisible(!image.isNull());
    const double ratio = devicePixelRatioF();
    // Unlike sizeHint(), a null image gives 0 by 0 here, so a badge that stays visible takes no
    // room either.
    setFixedSize(image.isNull() ? QSize(0, 0)
                                : QSize(roundedDivision(image.width(), ratio), roundedDivision(image.height(), ratio)));
    update();
}

void UnreadTextMessagesCountButton::setIndicatorHeight(int height)
{
    // The indicator works in device pixels: 16 logical at a ratio of 1.5 become 24. With a count
    // above 0, the widget's size follows only when the new drawing arrives.
    m_indicator->setImageHeight(int(std::lround(height * devicePixelRatioF())));
}

void UnreadTextMessagesCountButton::setAutoHideOnZeroCount(bool autoHide)
{
    if (autoHide == m_autoHideOnZeroCount)
        return;
    m_autoHideOnZeroCount = autoHide;
    // Turning hiding on has to catch up with the current image, as no signal may follow soon.
    if (m_autoHideOnZeroCount)
        onIndicatorChanged();
}

void UnreadTextMessagesCountButton::paintEvent(QPaintEvent *)
{
    if (m_indicator->image().isNull())
        return;
    // A copy, so the highlight and the pixel ratio set below leave the indicator's image as it is.
    QImage image = m_indicator->image();
    const HslFilter lighter(0, 0, 15, QColor());
    if (m_clickWatcher->isMouseOverTarget())
        image = lighter.apply(image);
    // Applied on top of the hover step: a press with the mouse over the badge lightens the image
    // twice.
    if (m_clickWatcher->isLeftMouseButtonPressed())
        image = lighter.apply(image);
    const double ratio = devicePixelRatioF();
    // Set after filtering, so that drawImage() paints the device pixels at their logical size.
    image.setDevicePixelRatio(ratio);
    const int x = (width() - roundedDivision(image.width(), ratio)) / 2;
    const int y = (height() - roundedDivision(image.height(), ratio)) / 2;
    QPainter painter(this);
    painter.drawImage(QPoint(x, y), image);
}

void UnreadTextMessagesCountButton::onClicked()
{
    if (m_indicator->image().isNull())
        return;
    if (m_roomId == -1)
        m_viewContext->showFirstUnreadTextMessages();
    else
        m_viewContext->showFirstUnreadTextMessagesInRoom(m_roomId);
}

void UnreadTextMessagesCountButton::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepted even when no box opens, so the event does not go on to the parent widget.
    event->accept();
    popupMarkTextMessagesAsReadConfirmationBox();
}

void UnreadTextMessagesCountButton::popupMarkTextMessagesAsReadConfirmationBox()
{
    if (m_indicator->image().isNull())
        return;
    text_message_view_kit_impl::MarkTextMessagesAsReadConfirmationBox::popup(m_roomId, m_viewContext);
}

} // namespace text_message_view_kit
