/*
 * Draws the unread comment count as a badge image and keeps that image between paints. The cache
 * is filled on demand by sizeHint and paintEvent, and emptied when the count changes or the widget
 * gets a size that differs from the image. Model events refresh the count and the visibility,
 * while a child MouseClickWatcher supplies clicks and the hover and pressed states used in
 * painting.
 */
#include "impl/bubble_widget/UnreadCommentsIndicatorButton.h"

#include "Model.h"
#include "ModelEvent.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"
#include "impl/Util.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QPainter>
#include <QResizeEvent>
#include <QStyle>

#include <cmath>

namespace text_message_widget_impl {

namespace {

// QColor ignores the alpha bits of an RGB number, so this is opaque: red 235, green 109, blue 0.
const QColor BadgeColor(0xEB6D00);

// Converts an image's pixels to widget coordinates: 48 x 32 pixels at a ratio of 2 give 24 x 16.
QSize logicalSizeOf(const QImage &image)
{
    const double ratio = image.devicePixelRatio();
    return QSize(int(std::round(image.width() / ratio)), int(std::round(image.height() / ratio)));
}

} // namespace

UnreadCommentsIndicatorButton::UnreadCommentsIndicatorButton(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
    , m_unreadCount(Util::unreadCommentsCount(needs))
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &UnreadCommentsIndicatorButton::onClicked);
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, qOverload<>(&QWidget::update));
    connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setVisible(m_unreadCount > 0);
    connect(Util::model(m_needs), &Model::modelEvent, this, &UnreadCommentsIndicatorButton::onModelEvent);
}

MouseClickWatcher *UnreadCommentsIndicatorButton::clickWatcher() const
{
    // The watcher is looked up among the direct children, not held in a field; paintEvent copes
    // with a null result.
    return findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
}

void UnreadCommentsIndicatorButton::onModelEvent(const ModelEvent &event)
{
    if (event.type() != ModelEventType::UnreadTextMessagesSummaryChanged)
        return;
    const qint64 count = Util::unreadCommentsCount(m_needs);
    // The summary can change without affecting this count; then the image and the layout stay as
    // they are.
    if (count == m_unreadCount)
        return;
    m_unreadCount = count;
    // Must come before updateGeometry: sizeHint measures the cached image, so an old one would
    // keep the width of the old number, say when 9 becomes 10.
    m_cachedImage = QImage();
    update();
    updateGeometry();
    setVisible(m_unreadCount > 0);
}

void UnreadCommentsIndicatorButton::onClicked()
{
    // Read at click time, since the list may have emptied meanwhile; last() needs a non-empty
    // list.
    const QList<qint64> unread = Util::unreadCommentIds(m_needs);
    if (!unread.isEmpty())
        m_needs->viewContext()->showTextMessageInRoom(unread.last());
}

void UnreadCommentsIndicatorButton::updateCachedImageForHeight(int height) const
{
    const double ratio = devicePixelRatioF();
    TagDrawer drawer;
    drawer.setText(QString::number(m_unreadCount));
    drawer.setFont(font());
    // Drawn in device pixels and then tagged with the ratio: height 16 at a ratio of 1.5 gives 24
    // pixels that still measure 16 in the widget.
    drawer.setHeight(int(std::round(height * ratio)));
    drawer.setStrokeSize(0);
    drawer.setShadowSize(0);
    drawer.m_bgColor = BadgeColor;
    m_cachedImage = drawer.toImage();
    m_cachedImage.setDevicePixelRatio(ratio);
}

QSize UnreadCommentsIndicatorButton::sizeHint() const
{
    const QSize hint = DpiInfo(this).dipToLogicalSize(16);
    if (m_cachedImage.isNull())
        updateCachedImageForHeight(hint.height());
    // If no image came out, the plain 16 dip size serves as the hint.
    if (m_cachedImage.isNull())
        return hint;
    return logicalSizeOf(m_cachedImage);
}

void UnreadCommentsIndicatorButton::resizeEvent(QResizeEvent *event)
{
    if (!m_cachedImage.isNull() && logicalSizeOf(m_cachedImage) != event->size()) {
        m_cachedImage = QImage();
        update();
    }
    QWidget::resizeEvent(event);
}

void UnreadCommentsIndicatorButton::paintEvent(QPaintEvent *)
{
    // Just the height is compared, because the drawer is given a height and a text but no width.
    if (m_cachedImage.isNull() || logicalSizeOf(m_cachedImage).height() != height())
        updateCachedImageForHeight(height());
    // The filters work on a copy, so the cache keeps the plain colours. Hovering lightens once,
    // and pressing while hovering lightens twice.
    QImage image = m_cachedImage;
    const MouseClickWatcher *watcher = clickWatcher();
    const HslFilter lighter(0, 0, 15, QColor());
    if (watcher && watcher->isMouseOverTarget())
        image = lighter.apply(image);
    if (watcher && watcher->isLeftMouseButtonPressed())
        image = lighter.apply(image);
    // Set again after filtering, so the size and position below do not depend on the filter
    // keeping the ratio.
    image.setDevicePixelRatio(m_cachedImage.devicePixelRatio());
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignLeft | Qt::AlignVCenter,
                                             logicalSizeOf(image), rect());
    QPainter painter(this);
    painter.drawImage(target.topLeft(), image);
}

} // namespace text_message_widget_impl
