/*
 * Paints the read mark of a message and keeps it current. The constructor decides whether there is
 * a mark at all; if so, engine events update m_countRead, and the permission watcher decides
 * whether hovering and clicking have an effect. Painting goes from paintEvent through makeIcon,
 * which looks in a cache shared by all indicators, to drawIcon and makeIndicatorPath. The number
 * of a public room is painted beside the icon and is no part of it, so messages with different
 * counts share one image.
 */
#include "impl/bubble_widget/TextMessageReadIndicator.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "Model.h"
#include "TextMessageProperties.h"
#include "TextMessageWidgetNeeds.h"
#include "UserToRoomRelationEngine.h"
#include "dpi/DpiInfo.h"
#include "impl/Msg.h"
#include "impl/TextMessageWidgetPopups.h"
#include "impl/Util.h"
#include "palette/MPalette.h"
#include "permission_watchers/TextMessagePermissionWatchers.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHelpEvent>
#include <QLocale>
#include <QCache>
#include <QHashFunctions>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <tuple>

namespace text_message_widget_impl {

namespace {

// What an icon is drawn from.
struct IconKey
{
    QSize size;
    double ratio;
    QRgb color;
    bool isPublicRoom;
    bool isUnread;
    double penWidth;

    // Equality and hash both use this list, so equal keys have equal hashes. Whatever else comes
    // to influence drawIcon has to be added here, or the cache would hand out an icon drawn for
    // another state.
    auto fields() const
    {
        return std::make_tuple(size.width(), size.height(), ratio, color, isPublicRoom, isUnread, penWidth);
    }
    friend bool operator==(const IconKey &a, const IconKey &b) { return a.fields() == b.fields(); }
};

// Found by QCache through the namespace of IconKey, in which it has to stay.
size_t qHash(const IconKey &key, size_t seed = 0)
{
    return std::apply([seed](const auto &...fields) { return qHashMulti(seed, fields...); }, key.fields());
}

} // namespace

TextMessageReadIndicator::TextMessageReadIndicator(TextMessageWidgetNeeds *needs, QWidget *parent)
    : QWidget(parent)
    , m_needs(needs)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const Room room = Util::room(m_needs);
    const bool isPublic = !room.isNull() && room.roomType() == RoomType::Public;
    // For another user's message outside a public room nothing further is set up: there is no
    // click watcher, no permission watcher and no connection to the engine, so the methods below
    // have to cope with null for both watchers. A room that is not found counts as not public.
    if (!Util::isMyMessage(m_needs) && !isPublic) {
        hide();
        return;
    }
    auto *watcher = new MouseClickWatcher(this);
    watcher->setMouseOverTargetCursor(Qt::PointingHandCursor);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this, &TextMessageReadIndicator::click);
    connect(watcher, &MouseClickWatcher::mouseOverTargetEnteredOrLeaved, this, qOverload<>(&QWidget::update));
    const TextMessage message = Util::textMessage(m_needs);
    m_countRead = getCountRead(message);
    m_isPublicRoom = isPublic;
    Engine *engine = Util::engine(m_needs);
    connect(engine, &Engine::engineEvent, this, &TextMessageReadIndicator::onEngineEvent);
    m_permissionWatcher = new UiCanSeeWhoReadTextMessagePermissionWatcher(
        message.roomId(), message.isComment(), Util::model(m_needs)->myUserId(), engine, this);
    connect(m_permissionWatcher, &PermissionWatcher::changed, this,
            &TextMessageReadIndicator::adjustIndicatorInteractionOptions);
    // The signal reports later changes; the permission as it stands now is applied here and
    // replaces the hand cursor set above if it is not granted.
    adjustIndicatorInteractionOptions();
}

TextMessageReadIndicator::~TextMessageReadIndicator() = default;

qint64 TextMessageReadIndicator::getCountRead(const TextMessage &textMessage)
{
    const TextMessageReadTimestamps &timestamps = textMessage.properties().textMessageReadTimestamps();
    // With three timestamps, the author's among them, the count is 2; without the author's it
    // stays 3.
    return timestamps.countRead() - (timestamps.contains(textMessage.userId()) ? 1 : 0);
}

MouseClickWatcher *TextMessageReadIndicator::clickWatcher() const
{
    // Null when the constructor left early.
    return findChild<MouseClickWatcher *>(QString(), Qt::FindDirectChildrenOnly);
}

bool TextMessageReadIndicator::isPermissionGranted() const
{
    return m_permissionWatcher && m_permissionWatcher->permission().isGranted();
}

void TextMessageReadIndicator::adjustIndicatorInteractionOptions()
{
    MouseClickWatcher *watcher = clickWatcher();
    if (!watcher)
        return;
    watcher->setMouseOverTargetCursor(isPermissionGranted() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Under the pointer the permission decides between the two contrast levels of indicatorColor,
    // so its change has to be painted.
    if (watcher->isMouseOverTarget())
        update();
}

void TextMessageReadIndicator::click(const MouseClickWatcherEvent &event)
{
    if (!isPermissionGranted() || !rect().contains(event.mouseLocalPosition))
        return;
    if (TextMessageWidgetPopups *popups = TextMessageWidgetPopups::instance(m_needs->viewContext()))
        popups->popupReadByUsers(m_needs->textMessageId());
    else
        qWarning() << "No readers popup; not shown for" << m_needs->textMessageId();
}

QColor TextMessageReadIndicator::indicatorColor() const
{
    const MPalette *palette = MPalette::instance(this);
    const MouseClickWatcher *watcher = clickWatcher();
    const bool isActive = watcher && (watcher->isMouseOverTarget() || watcher->isLeftMouseButtonPressed());
    return palette->text(isPermissionGranted() && isActive ? 2 : 3);
}

void TextMessageReadIndicator::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    const TextMessage message =
        static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().findByTextMessageId(
            m_needs->textMessageId());
    if (message.isNull())
        return;
    const qint64 count = getCountRead(message);
    // Message updates also come for edits and other properties; an equal count needs no repaint.
    if (count == m_countRead)
        return;
    m_countRead = count;
    // The number is part of the width in public rooms alone; the check marks take the same space
    // whether read or not.
    if (m_isPublicRoom)
        updateGeometry();
    update();
}

bool TextMessageReadIndicator::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The text is made anew for each request, so it follows the current count and date. An
        // empty text shows no tooltip and hides one that is open.
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), getToolTipText(), this, QRect());
        return true;
    }
    return QWidget::event(event);
}

QString TextMessageReadIndicator::getToolTipText() const
{
    if (m_countRead == 0)
        return Msg::unread();
    if (m_isPublicRoom)
        return Msg::read_by_users().arg(m_countRead);
    const TextMessage message = Util::textMessage(m_needs);
    // From here on the room is not public: the author is taken out of a local copy of the members,
    // and the first one left is taken for the reader.
    FlatSet<qint64> members = Util::engine(m_needs)->userToRoomRelationEngine()->userIdsByRoomId(message.roomId());
    members.remove(message.userId());
    if (members.isEmpty())
        return QString();
    const QMap<qint64, qint64> &readTimes = message.properties().textMessageReadTimestamps().userIdToReadUtcMillis();
    const auto found = readTimes.constFind(*members.begin());
    // The count may come from somebody who is no longer a member, so the remaining one can be
    // without a read time.
    if (found == readTimes.cend())
        return QString();
    const QLocale locale = QLocale::system();
    const QDateTime read = QDateTime::fromMSecsSinceEpoch(found.value()).toLocalTime();
    // A time of today is shown without its date.
    if (read.date() == QDate::currentDate())
        return Msg::read_prefix() + locale.toString(read.time(), QLocale::ShortFormat);
    return Msg::read_prefix() + locale.toString(read, QLocale::ShortFormat);
}

QSize TextMessageReadIndicator::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Has to agree with paintEvent, which draws an icon two ascents wide and the number right
    // after it. With an ascent of 12 and a number 14 wide, the width is 24 + 14 + 2 = 40.
    int width = 2 * metrics.ascent();
    if (m_isPublicRoom)
        width += metrics.boundingRect(QString::number(m_countRead)).width() + 2;
    return QSize(width, metrics.height());
}

QPainterPath TextMessageReadIndicator::makeIndicatorPath(const QSize &size) const
{
    QPainterPath path;
    if (m_isPublicRoom) {
        // In a unit square: one curve from the left corner to the right one through the lower half
        // and one back through the upper half, which gives the outline of the eye.
        path.moveTo(0.2, 0.5);
        path.cubicTo(0.4, 0.95, 0.6, 0.95, 0.8, 0.5);
        path.cubicTo(0.6, 0.05, 0.4, 0.05, 0.2, 0.5);
    } else {
        // A single mark spans 1/4 to 3/4 of the width, a double one 1/12 to 11/12, so both are
        // centred.
        const double x0 = m_countRead == 0 ? 1.0 / 4 : 1.0 / 12;
        QPointF point(x0, 1.0 / 2);
        path.moveTo(point);
        point += QPointF(1.0 / 6, 1.0 / 3);
        path.lineTo(point);
        point += QPointF(1.0 / 3, -2.0 / 3);
        path.lineTo(point);
        if (m_countRead > 0) {
            point += QPointF(1.0 / 3, 0);
            path.moveTo(point);
            point += QPointF(-1.0 / 3, 2.0 / 3);
            path.lineTo(point);
            // The second mark ends in a short hook at (31/60, 7/10). A full stroke like the first
            // mark's would run on to (5/12, 1/2), which lies on the first mark's long stroke.
            point += QPointF(-1.0 / 15, -2.0 / 15);
            path.lineTo(point);
        }
    }
    // The path is scaled, not the painter: the icon is twice as wide as high, and a scaled painter
    // would distort the pen with it.
    QTransform scale;
    scale.scale(size.width(), size.height());
    return scale.map(path);
}

QImage TextMessageReadIndicator::makeIcon(const QSize &size) const
{
    // Every visible message paints one: the few kinds there are are drawn once each.
    static QCache<IconKey, QImage> icons(32);
    // The values follow the order of the fields in IconKey. The count enters just as zero or not,
    // since that alone changes the shape.
    const IconKey key{size, devicePixelRatioF(), indicatorColor().rgba(), m_isPublicRoom, m_countRead == 0,
                      DpiInfo(this).dipToLogicalX(2.0)};
    if (const QImage *icon = icons.object(key))
        return *icon;
    const QImage icon = drawIcon(size);
    // The cache owns its copy and may delete it at any insertion, so the local image is returned,
    // which shares the same pixels.
    icons.insert(key, new QImage(icon));
    return icon;
}

QImage TextMessageReadIndicator::drawIcon(const QSize &size) const
{
    const double ratio = devicePixelRatioF();
    // The image has physical pixels: 24 x 12 at a ratio of 1.5 becomes 36 x 18. With the ratio set
    // before the painter is opened, the drawing below uses logical coordinates.
    QImage image(int(std::round(size.width() * ratio)), int(std::round(size.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Source mode replaces pixels instead of blending. The transparent pen below depends on it: in
    // the default mode it would leave no trace.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const DpiInfo dpiInfo(this);
    const QColor color = indicatorColor();
    painter.setPen(QPen(color, dpiInfo.dipToLogicalX(2.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPainterPath path = makeIndicatorPath(size);
    if (m_isPublicRoom) {
        painter.setBrush(color);
        painter.drawPath(path);
        painter.setBrush(Qt::NoBrush);
        // Cuts a clear ring out of the filled eye and so leaves the pupil standing inside it. For
        // a 24 x 12 icon the radius is 12 / 5 = 2.4.
        painter.setPen(QPen(Qt::transparent, dpiInfo.dipToLogicalX(1.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        const double radius = std::min(size.width(), size.height()) / 5.0;
        painter.drawEllipse(QPointF(size.width() / 2.0, size.height() / 2.0), radius, radius);
    } else {
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    return image;
}

void TextMessageReadIndicator::paintEvent(QPaintEvent *)
{
    const QFontMetrics metrics(font());
    const QSize iconSize(2 * metrics.ascent(), metrics.ascent());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifts the icon towards the middle of the capital letters: an ascent of 12 and a cap height
    // of 9 give 3 / 2, rounded down to 1.
    const int top = (metrics.ascent() - int(std::round(metrics.capHeight()))) / 2;
    painter.drawImage(QPoint(0, top), makeIcon(iconSize));
    if (m_isPublicRoom) {
        painter.setPen(indicatorColor());
        painter.setFont(font());
        // The point is the baseline of the text, so the ascent puts the top of the font at the top
        // of the widget.
        painter.drawText(QPoint(iconSize.width(), metrics.ascent()), QString::number(m_countRead));
    }
}

} // namespace text_message_widget_impl
