/*
 * Paints one emoticon with its count as a rounded chip and turns mouse clicks into requests and
 * popups. The owner pushes the count and the own-reaction flag in through the setters, which store
 * the value and ask for a new size or a repaint. A left click leaves both untouched: it sends a
 * request, and the chip changes when the setters are next called. The emoticon is looked up once,
 * in the constructor; without it, painting and both click actions do nothing.
 */
#include "impl/bubble_widget/ReactionWidget.h"

#include "Emoticon.h"
#include "EmoticonList.h"
#include "EmoticonRenderer.h"
#include "Engine.h"
#include "Model.h"
#include "Network.h"
#include "TextMessageEngine.h"
#include "TextMessageProperties.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "color/HslFilter.h"
#include "core/Request.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessageWidgetPopups.h"
#include "impl/Util.h"
#include "palette/MPalette.h"
#include "text_message/update/SetTextMessageUserReactionRequest.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QPainter>

#include <cmath>

namespace text_message_widget_impl {

namespace {

// Alphas out of 255: about 30 % for an ordinary chip, about 70 % for the user's own.
constexpr int TranslucentAccentAlpha = 76;
constexpr int MyReactionAlpha = 180;

} // namespace

ReactionWidget::ReactionWidget(TextMessageWidgetNeeds *needs, const QString &emoticonUnicodeText, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &ReactionWidget::toggleUserReaction);
    // Hover and press change only the background, which backgroundColor() reads from the watcher
    // at paint time, so a repaint is enough.
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, qOverload<>(&QWidget::update));
    connect(watcher, &MouseClickWatcher::mouseLeftButtonPressedChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_emoticon = EmoticonList::instance()->emoticonByUnicodeCharacter(emoticonUnicodeText);
    if (!m_emoticon)
        hide();
}

MouseClickWatcher *ReactionWidget::clickWatcher() const
{
    // The watcher is not kept in a field but found among the direct children, where the
    // constructor put it.
    return findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
}

void ReactionWidget::setReactionsCount(qint64 count)
{
    const qint64 bounded = qMax<qint64>(0, count);
    if (bounded == m_reactionsCount)
        return;
    m_reactionsCount = bounded;
    // The size hint depends on the digits of the count: going from 9 to 10 widens the chip, and
    // with a fixed size policy the layout must ask for the hint again.
    updateGeometry();
    update();
}

void ReactionWidget::setMyReactionSet(bool isSet)
{
    if (isSet == m_myReactionSet)
        return;
    m_myReactionSet = isSet;
    update();
}

QMargins ReactionWidget::paddings() const
{
    return DpiInfo(this).dipToLogicalMargins(6, 2, 6, 2);
}

QSize ReactionWidget::sizeHint() const
{
    const QFontMetrics metrics(font());
    const QMargins p = paddings();
    const QString count = QString::number(m_reactionsCount);
    // The font height stands for the width of the emoticon, which is rendered as high as the text.
    // The count has at least one digit, so back() has a character to read.
    const int width = p.left() + metrics.height() + DpiInfo(this).dipToLogicalX(4) + metrics.horizontalAdvance(count)
        + metrics.rightBearing(count.back()) + p.right();
    return QSize(width, p.top() + metrics.height() + p.bottom());
}

QColor ReactionWidget::textColor() const
{
    const MPalette *palette = MPalette::instance(this);
    QColor color = palette->text(1);
    // Inverted only for the user's own chip in the light scheme, the one case where
    // backgroundColor() applies its second filter with -30.
    if (m_myReactionSet && !palette->isDark())
        color = ColorUtil::inverted(color);
    return color;
}

QColor ReactionWidget::backgroundColor() const
{
    const MPalette *palette = MPalette::instance(this);
    QColor color = palette->accent();
    color.setAlpha(TranslucentAccentAlpha);
    color = HslFilter(0, 20, 30, QColor()).apply(color);
    if (m_myReactionSet) {
        // Replaces the alpha of 76 set above, so the user's own chip covers more of what lies
        // behind it.
        color.setAlpha(MyReactionAlpha);
        color = HslFilter(0, 50, palette->isDark() ? 0 : -30, QColor()).apply(color);
    }
    const QColor overlay = palette->isDark() ? QColor(255, 255, 255, 16) : QColor(0, 0, 0, 16);
    if (const MouseClickWatcher *watcher = clickWatcher()) {
        // The overlay is laid on once for hover and once more for a press, so a chip pressed under
        // the pointer gets it twice.
        if (watcher->isMouseOverTarget())
            color = ColorUtil::combineColors(color, overlay);
        if (watcher->isLeftMouseButtonPressed())
            color = ColorUtil::combineColors(color, overlay);
    }
    return color;
}

void ReactionWidget::paintEvent(QPaintEvent *)
{
    if (!m_emoticon)
        return;
    const QFontMetrics metrics(font());
    const int fontHeight = metrics.height();
    const double ratio = devicePixelRatioF();
    // Rendered in device pixels and then marked with the ratio: a font height of 16 at ratio 1.5
    // gives 24 pixels, which take up 16 logical units again.
    QImage image = EmoticonRenderer::instance()->render(m_emoticon, int(std::round(fontHeight * ratio)));
    image.setDevicePixelRatio(ratio);
    const int imageWidth = int(std::round(image.width() / ratio));
    const QMargins p = paddings();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    if (!image.isNull())
        painter.drawImage(QPoint(p.left(), p.top()), image);
    painter.setPen(textColor());
    painter.setFont(font());
    // drawText() takes the baseline, hence the ascent below the top padding.
    painter.drawText(QPoint(p.left() + imageWidth + DpiInfo(this).dipToLogicalX(4), p.top() + metrics.ascent()),
                     QString::number(m_reactionsCount));
}

void ReactionWidget::toggleUserReaction()
{
    if (!m_emoticon)
        return;
    const qint64 myUserId = Util::model(m_needs)->myUserId();
    const TextMessage message = Util::textMessage(m_needs);
    const TextMessageUserReaction &present = message.properties().textMessageUserReactions().reactionBy(myUserId);
    // An empty text takes the reaction back when the user's present one is this emoticon; in other
    // cases this emoticon's text is sent.
    const QString text = present.emoticonUnicodeText() == m_emoticon->unicodeText() ? QString() : m_emoticon->unicodeText();
    using client_server_protocol::Request;
    using client_server_protocol::SetTextMessageUserReactionRequest;
    m_needs->viewContext()->network()->sendUserTriggeredRequest(
        SetTextMessageUserReactionRequest(Request::nextRequestId(), m_needs->textMessageId(), text), this);
}

void ReactionWidget::showReactedUsers()
{
    if (!m_emoticon)
        return;
    // Read from the message at the time of the click, not from the chip's count, so the group may
    // turn out empty.
    const TextMessage message = Util::textMessage(m_needs);
    if (message.isNull())
        return;
    const TextMessageUserReactionList &group =
        message.properties().textMessageUserReactions().reactionGroupBy(m_emoticon->unicodeText());
    if (group.isEmpty())
        return;
    if (TextMessageWidgetPopups *popups = TextMessageWidgetPopups::instance(m_needs->viewContext()))
        popups->popupReactionDetails(m_needs->textMessageId(), group);
    else
        qWarning() << "No reaction details; not shown for" << m_needs->textMessageId();
}

void ReactionWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // Accepting keeps the event from going up to the bubble, which would open the message menu
    // over the reaction details.
    event->accept();
    showReactedUsers();
}

} // namespace text_message_widget_impl
