/*
 * Paints the bubble's background in place of the widget's own painting, by filtering its events.
 * The style and the unread animation yield a base colour, which is put into the bubble's palette;
 * a small nine-patch is drawn from it and stretched over the bubble, and the edit and accent
 * outlines are added on top at each paint. A null pixmap in the draw data means that the patch is
 * stale, so whatever changes its shape or colours has to reset it. Patches with equal keys are
 * shared between bubbles. When the unread animation runs to its end, the bubble marks the message
 * as read.
 */
#include "impl/bubble_widget/TextMessageBubbleDrawer.h"

#include "Engine.h"
#include "EngineEvents.h"
#include "EntityAccents.h"
#include "TextMessageWidgetNeeds.h"
#include "ViewUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/Util.h"
#include "impl/bubble_widget/TextMessageBubble.h"
#include "impl/bubble_widget/TextMessageBubbleStyle.h"
#include "impl/bubble_widget/TextMessageContentBodyWidget.h"
#include "impl/bubble_widget/TextMessageContentTitleWidget.h"
#include "palette/MPalette.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QVariantAnimation>
#include <QVarLengthArray>

#include <QCache>
#include <QHashFunctions>

#include <array>
#include <cmath>
#include <tuple>

namespace text_message_widget_impl {

namespace {

const QColor EditFocusColor(0x0096FF);
// Start colours of the unread fade in the light and the dark scheme; it ends at the style's bubble
// colour.
const QColor LightUnreadColor(0xFFC090);
const QColor DarkUnreadColor(0x94602C);

// The centre of the nine-patch, stretched over the bubble.
constexpr double PatchCentre = 10;

// Pairs save() with restore() on every way out of a scope, so clips, pens and translations do not
// leak into the next drawing step. A copy would restore twice, hence none is allowed.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter *painter) : m_painter(painter) { m_painter->save(); }
    ~PainterStateGuard() { m_painter->restore(); }
    PainterStateGuard(const PainterStateGuard &) = delete;
    PainterStateGuard &operator=(const PainterStateGuard &) = delete;

private:
    QPainter *m_painter;
};

// Everything a nine-patch is drawn from: bubbles that agree on it share one picture.
struct PatchKey
{
    QRectF rect;
    double leftInset = 0;
    double topInset = 0;
    double rightInset = 0;
    double bottomInset = 0;
    QMargins margins;
    double ratio = 1;
    bool isMyMessage = false;
    bool isAfterOwnMessage = false;
    // This and the next field stay at -1 while their part is not shown, which keeps such a bubble
    // apart from one that has the part.
    double titleBottom = -1;
    double toolBarBand = -1;
    QRgb baseColor = 0;
    QRgb titleBackgroundColor = 0;
    QRgb toolBarBackgroundColor = 0;
    QRgb borderColor = 0;
    QRgb priorityColor = 0;
    double cornerRadius = 0;
    double borderWidth = 0;
    double shadowWidth = 0;
    double tailWidth = 0;
    double tailHeight = 0;
    double priorityStripeWidth = 0;

    // Equality and hash both use this one list and so cannot disagree. A new input to the patch
    // drawing has to be added here as well, or bubbles that differ in it would get each other's
    // picture.
    auto fields() const
    {
        return std::make_tuple(rect.x(), rect.y(), rect.width(), rect.height(), leftInset, topInset, rightInset,
                               bottomInset, margins.left(), margins.top(), margins.right(), margins.bottom(), ratio,
                               isMyMessage, isAfterOwnMessage, titleBottom, toolBarBand, baseColor,
                               titleBackgroundColor, toolBarBackgroundColor, borderColor, priorityColor, cornerRadius,
                               borderWidth, shadowWidth, tailWidth, tailHeight, priorityStripeWidth);
    }
    friend bool operator==(const PatchKey &a, const PatchKey &b) { return a.fields() == b.fields(); }
};

// Found by QCache through the key's namespace. Doubles count exactly, so insets that differ in the
// last digit lead to separate patches.
size_t qHash(const PatchKey &key, size_t seed = 0)
{
    return std::apply([seed](const auto &...fields) { return qHashMulti(seed, fields...); }, key.fields());
}

// A drawn nine-patch, and the colour of its centre when that is one opaque colour.
struct Patch
{
    QPixmap pixmap;
    // 0 stands for no such colour; it has alpha 0 and so cannot be mistaken for an opaque one, not
    // even for black, which is 0xFF000000.
    QRgb centreColor = 0;
};

// The nine-patches drawn last, shared by all bubbles; a handful of kinds in practice.
QCache<PatchKey, Patch> &sharedPatches()
{
    // An entry costs 1 by default, so the limit is 64 patches; beyond it the least recently used
    // ones are deleted.
    static QCache<PatchKey, Patch> patches(64);
    return patches;
}

// The one opaque colour of the rectangle of the image, or 0.
QRgb opaqueColorOf(const QImage &image, const QRect &rect)
{
    // An empty rectangle has no first pixel to compare with.
    if (rect.isEmpty())
        return 0;
    const QRgb color = image.pixel(rect.topLeft());
    if (qAlpha(color) != 255)
        return 0;
    // The match is exact: a centre of 0xFFF0F0F0 with a single pixel of 0xFFF0F0F1 gives 0 and is
    // then stretched as a picture.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) != color)
                return 0;
        }
    }
    return color;
}

} // namespace

// What one bubble paints from. The rectangle and the path describe the small patch, not the
// bubble; the insets are the widths of the patch's outer strips in logical units, margins
// included. A default-constructed value is the stale state.
struct TextMessageBubbleDrawer::DrawData
{
    QPixmap pixmap;
    double leftInset = 0;
    double topInset = 0;
    double rightInset = 0;
    double bottomInset = 0;
    QRectF rect;
    QPainterPath bubblePath;
    bool isMyMessage = false;
    bool isAfterOwnMessage = false;
    QRgb centreColor = 0;
};

TextMessageBubbleDrawer::TextMessageBubbleDrawer(TextMessageBubble *bubble)
    : QObject(bubble)
    , m_bubble(bubble)
    , m_style(new TextMessageBubbleStyle())
    , m_unreadAnimation(new QVariantAnimation(this))
    , m_drawData(new DrawData())
{
    // The filter sees the bubble's events before the bubble does, which lets it take over the
    // painting.
    m_bubble->installEventFilter(this);
    m_unreadAnimation->setDuration(UnreadAnimationDurationMs);
    m_unreadAnimation->setEasingCurve(QEasingCurve::Linear);
    connect(m_unreadAnimation, &QVariantAnimation::valueChanged, this,
            &TextMessageBubbleDrawer::onUnreadBubbleColorAnimationValueChanged);
    // Emitted when the animation reaches its end, not when it is stopped on the way, so a fade
    // that is cut short does not mark the message.
    connect(m_unreadAnimation, &QVariantAnimation::finished, m_bubble, &TextMessageBubble::markAsRead);
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TextMessageBubbleDrawer::updateUnreadAnimationState);
    connect(MPalette::instance(m_bubble), &MPalette::changed, this, &TextMessageBubbleDrawer::onPaletteChanged);
    connect(Util::engine(m_bubble->needs()), &Engine::engineEvent, this, &TextMessageBubbleDrawer::onEngineEvent);
    EntityAccents *accents = EntityAccents::instance(m_bubble->needs()->viewContext());
    connect(accents, &EntityAccents::entityAccentChanged, this, &TextMessageBubbleDrawer::onEntityAccentChanged);
    connect(accents, &EntityAccents::textMessageEditingChanged, this,
            &TextMessageBubbleDrawer::onAccentOrEditChanged);
    // A read message's animation stands at its end before the colours are first applied:
    // the bubble and its parts take their palette once, not the unread colour first.
    if (!Util::isUnread(m_bubble->needs())) {
        const QSignalBlocker blocker(m_unreadAnimation);
        m_unreadAnimation->setCurrentTime(m_unreadAnimation->duration());
    }
    // The colours come first, because they give the animation its start and end values, which it
    // needs before it may run.
    updateBubbleColors();
    updateUnreadAnimationState();
}

TextMessageBubbleDrawer::~TextMessageBubbleDrawer()
{
    // These two have no QObject parent; the animation is a child and goes with this object.
    delete m_style;
    delete m_drawData;
}

bool TextMessageBubbleDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_bubble)
        return false;
    switch (event->type()) {
    case QEvent::Paint:
        paintEvent(static_cast<QPaintEvent *>(event));
        // Returning true ends the delivery, so the bubble's own paintEvent does not run. The other
        // events are only observed and go on to the bubble.
        return true;
    case QEvent::Resize:
        // The insets depend on where the title and the tool bar stand, and the tool bar's band
        // also on the bubble's height.
        resetPainterCache();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
        // These events can change whether the message counts as seen; the application's state
        // arrives by its own signal.
        updateUnreadAnimationState();
        break;
    case QEvent::LayoutRequest:
        resetPainterCache();
        // Children can move without a change of the bubble's size, so a repaint has to be asked
        // for here.
        m_bubble->update();
        break;
    default:
        break;
    }
    return false;
}

// Drops this bubble's hold on the pixmap but leaves the shared cache alone. The patch is made
// again at the next paint, so several resets in between cost one rebuild.
void TextMessageBubbleDrawer::resetPainterCache()
{
    *m_drawData = DrawData();
}

bool TextMessageBubbleDrawer::isPainterCacheValid() const
{
    return !m_drawData->pixmap.isNull();
}

// Bubbles that share a patch report the same key, since copies of a pixmap keep it; 0 means that
// no patch is ready.
qint64 TextMessageBubbleDrawer::shapeCacheKey() const
{
    return m_drawData->pixmap.isNull() ? 0 : m_drawData->pixmap.cacheKey();
}

// Asked anew at each paint instead of being stored here; the signals of the accents merely cause
// the repaint.
bool TextMessageBubbleDrawer::isMessageAccented() const
{
    return EntityAccents::instance(m_bubble->needs()->viewContext())
        ->isEntityAccented(EntityType::TextMessage, m_bubble->needs()->textMessageId());
}

bool TextMessageBubbleDrawer::isMessageEditing() const
{
    return EntityAccents::instance(m_bubble->needs()->viewContext())
        ->isTextMessageEditing(m_bubble->needs()->textMessageId());
}

QColor TextMessageBubbleDrawer::unreadHighlightColor() const
{
    return MPalette::instance(m_bubble)->isDark() ? DarkUnreadColor : LightUnreadColor;
}

void TextMessageBubbleDrawer::applyBaseColor(const QColor &color)
{
    // Setting a palette resolves it against the widget's natural one and visits every
    // child: a colour the bubble already has is not set again.
    if (color == m_appliedBaseColor)
        return;
    m_appliedBaseColor = color;
    QPalette palette = MPalette::instance(m_bubble)->qpalette();
    // All three groups get the colour, so the bubble looks the same in an inactive window or when
    // disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, color);
    m_bubble->setPalette(palette);
    m_bubble->setBackgroundRole(QPalette::Base);
}

void TextMessageBubbleDrawer::updateBubbleColors()
{
    // The style has to be initialised first: the end of the fade and the text colours below are
    // read from it.
    m_style->init(m_bubble->needs(), m_bubble);
    {
        // Each new end would recolour the bubble and all its parts: recoloured once below.
        const QSignalBlocker blocker(m_unreadAnimation);
        m_unreadAnimation->setStartValue(unreadHighlightColor());
        m_unreadAnimation->setEndValue(m_style->m_bubbleColor);
    }
    resetPainterCache();
    // The animation has already worked out its value for the new ends. Halfway between 0xFFC090
    // and a white bubble, for example, this is about 0xFFDFC7; at the end it is the bubble colour
    // itself.
    applyBaseColor(m_unreadAnimation->currentValue().value<QColor>());
    if (m_bubble->titleWidget())
        m_bubble->titleWidget()->setTextColor(m_style->m_titleTextColor);
    if (m_bubble->bodyWidget())
        m_bubble->bodyWidget()->setTextColor(m_style->m_bodyTextColor);
    m_bubble->update();
}

// Brings the animation in line with two questions: is the message unread, and is it being seen.
// Safe to call repeatedly, as a state that already fits is left as it is.
void TextMessageBubbleDrawer::updateUnreadAnimationState()
{
    if (!Util::isUnread(m_bubble->needs())) {
        // Stopped before the jump to the end: a stopped animation does not emit finished() there,
        // so a message already read is not marked again. The colour still follows through
        // valueChanged.
        m_unreadAnimation->stop();
        m_unreadAnimation->setCurrentTime(m_unreadAnimation->duration());
        return;
    }
    const bool isSeen = m_bubble->isVisible() && QApplication::activeWindow() == m_bubble->window()
        && QGuiApplication::applicationState() == Qt::ApplicationActive;
    // The fade advances only while the message is seen. Pausing keeps the position: a bubble left
    // after a third of the time needs the other two thirds once it is seen again.
    if (isSeen) {
        if (m_unreadAnimation->state() == QAbstractAnimation::Stopped)
            m_unreadAnimation->start();
        else if (m_unreadAnimation->state() == QAbstractAnimation::Paused)
            m_unreadAnimation->resume();
    } else if (m_unreadAnimation->state() == QAbstractAnimation::Running) {
        m_unreadAnimation->pause();
    }
}

void TextMessageBubbleDrawer::onUnreadBubbleColorAnimationValueChanged(const QVariant &value)
{
    // The base colour is part of the picture, so each step of the fade needs another patch.
    resetPainterCache();
    applyBaseColor(value.value<QColor>());
    m_bubble->update();
}

void TextMessageBubbleDrawer::onPaletteChanged()
{
    // An invalid colour equals no real one and forces the palette to be set again. Otherwise a
    // bubble whose base colour stays the same would keep the other roles of the former scheme.
    m_appliedBaseColor = QColor();
    resetPainterCache();
    updateBubbleColors();
}

void TextMessageBubbleDrawer::onEngineEvent(const EngineEvent &event)
{
    if (event.type() != EngineEventType::TextMessagesUpdated)
        return;
    if (!static_cast<const TextMessagesUpdatedEngineEvent &>(event).textMessages().containsByTextMessageId(
            m_bubble->needs()->textMessageId()))
        return;
    resetPainterCache();
    // A stopped animation starts from the beginning, so a message that is still unread fades anew
    // after an update, while one that is now read jumps to its end colour below.
    m_unreadAnimation->stop();
    updateBubbleColors();
    updateUnreadAnimationState();
}

void TextMessageBubbleDrawer::onEntityAccentChanged(EntityType entityType, qint64 entityId)
{
    // The signal covers entities of all types, and an id tells messages apart only together with
    // the type.
    if (entityType != EntityType::TextMessage || entityId != m_bubble->needs()->textMessageId())
        return;
    resetPainterCache();
    m_bubble->update();
}

void TextMessageBubbleDrawer::onAccentOrEditChanged(qint64 textMessageId)
{
    if (textMessageId != m_bubble->needs()->textMessageId())
        return;
    resetPainterCache();
    m_bubble->update();
}

void TextMessageBubbleDrawer::initDrawData()
{
    DrawData &data = *m_drawData;
    // Both flags must be set before makeBubblePath is called, which reads them from the draw data.
    data.isMyMessage = Util::isMyMessage(m_bubble->needs());
    data.isAfterOwnMessage = Util::isAfterOwnMessage(m_bubble->needs());
    // The strip kept free from stretching beside each margin: the corner radius, but at least 5
    // dip, so square bubbles have one too. With margins of 8 and a radius of 6 the left and right
    // insets are 14, and the patch is 14 + 10 + 14 = 38 wide.
    const double r = std::max(m_style->m_cornerRadius, DpiInfo(m_bubble).dipToLogicalX(5.0));
    const QMargins margins = m_bubble->contentsMargins();
    data.leftInset = margins.left() + r;
    data.rightInset = margins.right() + r;
    data.bottomInset = margins.bottom() + r;
    // The tail lies in the top strip and would be distorted by stretching, so the strip is at
    // least as high as the tail when there is one.
    data.topInset = margins.top() + (data.isAfterOwnMessage ? r : std::max(m_style->m_tailHeight, r));
    const QWidget *title = m_bubble->titleWidget();
    // The strip reaches to just below the title, which keeps its band at its true height: a title
    // at y = 8 with a height of 24 has its bottom at 31 and needs an inset of 32.
    if (title && title->isVisible())
        data.topInset = std::max(data.topInset, double(title->geometry().bottom() + 1));
    const QWidget *toolBar = m_bubble->toolBar();
    // Likewise from below: in a bubble 200 high with the tool bar at y = 170 the band is 30 and
    // the inset at least 31.
    if (toolBar && toolBar->isVisible())
        data.bottomInset = std::max(data.bottomInset, double(m_bubble->height() - toolBar->geometry().top() + 1));
    data.rect = QRectF(0, 0, data.leftInset + PatchCentre + data.rightInset,
                       data.topInset + PatchCentre + data.bottomInset);
    data.bubblePath = makeBubblePath(data.rect, 0);
    const double ratio = m_bubble->devicePixelRatioF();
    // Counts the rebuilds of this bubble's data, including those served from the shared patches.
    ++m_cacheBuildCount;

    PatchKey key;
    key.rect = data.rect;
    key.leftInset = data.leftInset;
    key.topInset = data.topInset;
    key.rightInset = data.rightInset;
    key.bottomInset = data.bottomInset;
    key.margins = margins;
    key.ratio = ratio;
    key.isMyMessage = data.isMyMessage;
    key.isAfterOwnMessage = data.isAfterOwnMessage;
    if (title && title->isVisible())
        key.titleBottom = title->geometry().bottom();
    if (toolBar && toolBar->isVisible())
        key.toolBarBand = m_bubble->height() - toolBar->geometry().top();
    // The same brush that drawBubble paints with, so the key and the picture cannot differ.
    key.baseColor = m_bubble->palette().brush(QPalette::Base).color().rgba();
    key.titleBackgroundColor = m_style->m_titleBackgroundColor.rgba();
    key.toolBarBackgroundColor = m_style->m_toolBarBackgroundColor.rgba();
    key.borderColor = m_style->m_borderColor.rgba();
    key.priorityColor = m_style->m_priorityColor.rgba();
    key.cornerRadius = m_style->m_cornerRadius;
    key.borderWidth = m_style->m_borderWidth;
    key.shadowWidth = m_style->m_shadowWidth;
    key.tailWidth = m_style->m_tailWidth;
    key.tailHeight = m_style->m_tailHeight;
    key.priorityStripeWidth = m_style->m_priorityStripeWidth;
    if (const Patch *shared = sharedPatches().object(key)) {
        // Copied, as the cache may delete the entry later; copies of a pixmap share their pixels.
        data.pixmap = shared->pixmap;
        data.centreColor = shared->centreColor;
        return;
    }
    // The size is in device pixels: 38 logical units at a ratio of 1.25 give 47.5, rounded to 48.
    // With the ratio set on the pixmap, the drawing methods go on in logical units.
    data.pixmap = QPixmap(int(std::round(data.rect.width() * ratio)), int(std::round(data.rect.height() * ratio)));
    data.pixmap.setDevicePixelRatio(ratio);
    data.pixmap.fill(Qt::transparent);
    {
        QPainter painter(&data.pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Painted from the bottom up: the bubble hides the inner half of the shadow, the bands
        // cover the base colour, and the priority stripe recolours the border beneath it. The
        // scope ends the painter before the pixmap is read.
        drawShadow(&painter);
        drawBubble(&painter);
        drawTitle(&painter);
        drawStatus(&painter);
        drawBorder(&painter);
        drawPriority(&painter);
    }
    // The middle part in device pixels, with the same rounding as the source margins in
    // paintEvent. With insets of 13 at a ratio of 1.5 the patch is 54 wide, both strips are 20 and
    // the centre is 14.
    const QRect centre(int(std::round(data.leftInset * ratio)), int(std::round(data.topInset * ratio)),
                       data.pixmap.width() - int(std::round(data.leftInset * ratio))
                           - int(std::round(data.rightInset * ratio)),
                       data.pixmap.height() - int(std::round(data.topInset * ratio))
                           - int(std::round(data.bottomInset * ratio)));
    data.centreColor = opaqueColorOf(data.pixmap.toImage(), centre);
    // The cache takes ownership of the patch; the draw data has its own copies and does not depend
    // on it.
    sharedPatches().insert(key, new Patch{data.pixmap, data.centreColor});
}

// Outlines the bubble inside the contents margins of the given rectangle, moved outwards by the
// inflation on all sides. It has no tail after an own message, else one at the top right for my
// messages and at the top left for others. The tail reaches into the side margin, which must be
// wide enough for it. Besides the patch it serves the focus outlines, so the flags in the draw
// data must be current.
QPainterPath TextMessageBubbleDrawer::makeBubblePath(const QRectF &rect, double inflation) const
{
    const QMargins m = m_bubble->contentsMargins();
    const double a = inflation;
    const double x = rect.x() + m.left() - a;
    const double y = rect.y() + m.top() - a;
    const double w = rect.width() - m.left() - m.right() + 2 * a;
    const double h = rect.height() - m.top() - m.bottom() + 2 * a;
    // The corners grow with the inflation and stay concentric: a radius of 6 inflated by 1.5 gives
    // a diameter of 15.
    const double d = 2 * (a + m_style->m_cornerRadius);
    const bool isSquare = m_style->m_cornerRadius <= 0 || d <= 0;
    const bool isAfterOwn = m_drawData->isAfterOwnMessage;
    const bool isMy = m_drawData->isMyMessage;
    const double tailWidth = m_style->m_tailWidth;
    const double tailHeight = m_style->m_tailHeight;
    QPainterPath path;
    if (isAfterOwn) {
        if (isSquare) {
            path.addRect(x, y, w, h);
            return path;
        }
        path.moveTo(x, y + d / 2);
        // Angles count anticlockwise from three o'clock, so a sweep of -90 runs clockwise. arcTo
        // joins its start to the current point by a line, which draws the straight sides.
        path.arcTo(x, y, d, d, 180, -90);
        path.arcTo(x + w - d, y, d, d, 90, -90);
        path.arcTo(x + w - d, y + h - d, d, d, 0, -90);
        path.arcTo(x, y + h - d, d, d, -90, -90);
        path.closeSubpath();
        return path;
    }
    if (isMy) {
        // Begins at the tip of the tail, beyond the top right corner, and goes clockwise; closing
        // the path draws the top edge back to the tip.
        path.moveTo(x + w + tailWidth, y);
        path.lineTo(x + w, y + tailHeight);
        if (isSquare) {
            path.lineTo(x + w, y + h);
            path.lineTo(x, y + h);
            path.lineTo(x, y);
        } else {
            path.arcTo(x + w - d, y + h - d, d, d, 0, -90);
            path.arcTo(x, y + h - d, d, d, -90, -90);
            path.arcTo(x, y, d, d, 180, -90);
        }
        path.closeSubpath();
        return path;
    }
    path.moveTo(x, y + tailHeight);
    // The mirrored tail: from its foot on the left side out to the tip, then along the top edge.
    // Closing the path draws the left side up to the foot.
    path.lineTo(x - tailWidth, y);
    if (isSquare) {
        path.lineTo(x + w, y);
        path.lineTo(x + w, y + h);
        path.lineTo(x, y + h);
    } else {
        path.arcTo(x + w - d, y, d, d, 90, -90);
        path.arcTo(x + w - d, y + h - d, d, d, 0, -90);
        path.arcTo(x, y + h - d, d, d, -90, -90);
    }
    path.closeSubpath();
    return path;
}

// Draws the corners at their own size, the edges stretched along one axis and the centre along
// both. The target margins are in logical units, the source margins in the patch's device pixels.
void TextMessageBubbleDrawer::stretchNinePatch(QPainter *painter, const QRect &target, const QMargins &targetMargins,
                                               const QPixmap &patch, const QMargins &sourceMargins, QRgb centreColor)
{
    // Column and row edges of the nine parts in the target and in the patch's pixels.
    const QRect source = patch.rect();
    // QRect::right() is the last column inside, hence the + 1. A target 300 wide with margins of
    // 14 has its edges at 0, 14, 286 and 300.
    const int targetX[4] = {target.left(), target.left() + targetMargins.left(),
                            target.right() + 1 - targetMargins.right(), target.right() + 1};
    const int targetY[4] = {target.top(), target.top() + targetMargins.top(),
                            target.bottom() + 1 - targetMargins.bottom(), target.bottom() + 1};
    const int sourceX[4] = {source.left(), source.left() + sourceMargins.left(),
                            source.right() + 1 - sourceMargins.right(), source.right() + 1};
    const int sourceY[4] = {source.top(), source.top() + sourceMargins.top(),
                            source.bottom() + 1 - sourceMargins.bottom(), source.bottom() + 1};
    const bool isCentreFilled = qAlpha(centreColor) == 255;
    QVarLengthArray<QPainter::PixmapFragment, 9> fragments;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && isCentreFilled)
                continue;
            const int sourceWidth = sourceX[column + 1] - sourceX[column];
            const int sourceHeight = sourceY[row + 1] - sourceY[row];
            const int targetWidth = targetX[column + 1] - targetX[column];
            const int targetHeight = targetY[row + 1] - targetY[row];
            // A bubble narrower than its two margins has no middle: at a width of 20 with margins
            // of 14 it would be -8 wide. An empty source would also lead to a division by zero
            // below.
            if (sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0)
                continue;
            // A fragment is placed by its centre and scaled from its source size: 10 pixels
            // stretched over 272 give 27.2, and a corner of 28 pixels at a ratio of 2 gives 0.5.
            fragments.append(QPainter::PixmapFragment::create(
                QPointF(0.5 * (targetX[column] + targetX[column + 1]), 0.5 * (targetY[row] + targetY[row + 1])),
                QRectF(sourceX[column], sourceY[row], sourceWidth, sourceHeight), qreal(targetWidth) / sourceWidth,
                qreal(targetHeight) / sourceHeight));
        }
    }
    painter->drawPixmapFragments(fragments.constData(), int(fragments.size()), patch);
    // A one-colour opaque centre stretches to a fill of that colour, which is much cheaper.
    if (isCentreFilled && targetX[2] > targetX[1] && targetY[2] > targetY[1])
        painter->fillRect(QRect(QPoint(targetX[1], targetY[1]), QPoint(targetX[2] - 1, targetY[2] - 1)),
                          QColor::fromRgb(centreColor));
}

void TextMessageBubbleDrawer::paintEvent(QPaintEvent *event)
{
    // The patch is built here, at the first paint after a reset, when the geometry of the title
    // and the tool bar is needed.
    if (m_drawData->pixmap.isNull())
        initDrawData();
    const DrawData &data = *m_drawData;
    QPainter painter(m_bubble);
    painter.setClipRect(event->rect());
    // Taken from the patch, not from the bubble, so that the source margins fit the pixels it was
    // really drawn with.
    const double ratio = data.pixmap.devicePixelRatio();
    // Whole units let neighbouring parts meet without a seam: an inset of 12.6 becomes 13 in the
    // target and, at a ratio of 1.5, 19 pixels in the source.
    const QMargins target(int(std::round(data.leftInset)), int(std::round(data.topInset)),
                          int(std::round(data.rightInset)), int(std::round(data.bottomInset)));
    const QMargins source(int(std::round(data.leftInset * ratio)), int(std::round(data.topInset * ratio)),
                          int(std::round(data.rightInset * ratio)), int(std::round(data.bottomInset * ratio)));
    stretchNinePatch(&painter, m_bubble->rect(), target, data.pixmap, source, data.centreColor);
    painter.setRenderHint(QPainter::Antialiasing);
    // The outlines depend on this bubble's own state, so they stay out of the shared patch. The
    // accent comes last and lies on top when both apply.
    drawEditFocus(&painter);
    drawFocus(&painter);
}

void TextMessageBubbleDrawer::drawShadow(QPainter *painter) const
{
    const double s = m_style->m_shadowWidth;
    if (s <= 0)
        return;
    const PainterStateGuard guard(painter);
    // Moves the shadow down by one device pixel, which is half a unit at a ratio of 2.
    painter->translate(0, 1.0 / m_drawData->pixmap.devicePixelRatio());
    painter->setBrush(Qt::NoBrush);
    static constexpr std::array<int, 7> Alphas{2, 3, 4, 5, 7, 9, 16};
    // Strokes of falling width and rising opacity add up to a soft edge. A shadow width of 4 gives
    // pens of 8, 7, 6, 5, 4, 3 and 2; the widest reaches 4 beyond the outline, and near the
    // outline all seven overlap.
    double width = 2 * s;
    for (const int alpha : Alphas) {
        painter->setPen(QPen(QColor(0, 0, 0, alpha), width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
        painter->drawPath(m_drawData->bubblePath);
        width = std::max(0.0, width - s / 4);
    }
}

void TextMessageBubbleDrawer::drawBubble(QPainter *painter) const
{
    const PainterStateGuard guard(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_bubble->palette().brush(QPalette::Base));
    painter->drawPath(m_drawData->bubblePath);
}

void TextMessageBubbleDrawer::drawTitle(QPainter *painter) const
{
    const QWidget *title = m_bubble->titleWidget();
    if (!title || !title->isVisible())
        return;
    const QRectF &rect = m_drawData->rect;
    const PainterStateGuard guard(painter);
    // Filling the whole path through a clip gives the band a straight lower edge but keeps the
    // round corners and the tail. The title's position in the bubble holds in the patch too,
    // because the top strip is not stretched.
    painter->setClipRect(QRectF(rect.x(), rect.y(), rect.width(), title->geometry().bottom() - rect.top()));
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_style->m_titleBackgroundColor);
    painter->drawPath(m_drawData->bubblePath);
}

void TextMessageBubbleDrawer::drawStatus(QPainter *painter) const
{
    const QWidget *toolBar = m_bubble->toolBar();
    if (!toolBar || !toolBar->isVisible())
        return;
    // The tool bar's position belongs to the full bubble, so it is turned into a distance from the
    // bottom: at y = 170 of 200 the band is 30 high, which in a patch 60 high begins at y = 30.
    const double band = m_bubble->height() - toolBar->geometry().top();
    const QRectF &rect = m_drawData->rect;
    const double height = band + rect.top();
    const PainterStateGuard guard(painter);
    painter->setClipRect(QRectF(rect.x(), rect.bottom() - height, rect.width(), height));
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_style->m_toolBarBackgroundColor);
    painter->drawPath(m_drawData->bubblePath);
}

void TextMessageBubbleDrawer::drawBorder(QPainter *painter) const
{
    // Qt draws a pen of width 0 as a line one pixel wide, so no border means no drawing at all.
    if (m_style->m_borderWidth <= 0)
        return;
    const PainterStateGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(m_style->m_borderColor, m_style->m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->drawPath(m_drawData->bubblePath);
}

void TextMessageBubbleDrawer::drawPriority(QPainter *painter) const
{
    // A stripe without width or with a fully transparent colour means that there is no priority to
    // show.
    if (std::abs(m_style->m_priorityStripeWidth) <= 1e-12 || m_style->m_priorityColor.alpha() == 0)
        return;
    const QRectF &rect = m_drawData->rect;
    const QMargins margins = m_bubble->contentsMargins();
    const PainterStateGuard guard(painter);
    // The stripe lies on the side away from the tail: left for my messages, right for others. The
    // clip includes the margin, so a margin of 8 and a stripe of 4 leave 4 units of the path
    // visible. A stripe wider than the corner strip would run into the stretched part and grow
    // with the bubble.
    if (m_drawData->isMyMessage) {
        painter->setClipRect(QRectF(rect.left(), rect.top(), margins.left() + m_style->m_priorityStripeWidth,
                                    rect.height()));
    } else {
        const double width = margins.right() + m_style->m_priorityStripeWidth;
        painter->setClipRect(QRectF(rect.right() - width, rect.top(), width, rect.height()));
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_style->m_priorityColor);
    painter->drawPath(m_drawData->bubblePath);
    // The border was already painted in its own colour; within the clip it is covered with the
    // priority colour.
    if (m_style->m_borderWidth > 0) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(
            QPen(m_style->m_priorityColor, m_style->m_borderWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->drawPath(m_drawData->bubblePath);
    }
}

void TextMessageBubbleDrawer::drawEditFocus(QPainter *painter) const
{
    if (!isMessageEditing())
        return;
    const PainterStateGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(EditFocusColor, m_style->m_focusWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Traced around the full bubble, moved out by half the pen: with a focus width of 3 the path
    // lies 1.5 outside, and the line covers 0 to 3 beyond the bubble's outline without hiding its
    // inside.
    painter->drawPath(makeBubblePath(QRectF(0, 0, m_bubble->width(), m_bubble->height()), m_style->m_focusWidth / 2));
}

void TextMessageBubbleDrawer::drawFocus(QPainter *painter) const
{
    if (!isMessageAccented())
        return;
    const PainterStateGuard guard(painter);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(ViewUtil::accentPen(m_bubble));
    // The same outline as the edit focus, though the pen has its own width and colour.
    painter->drawPath(makeBubblePath(QRectF(0, 0, m_bubble->width(), m_bubble->height()), m_style->m_focusWidth / 2));
}

} // namespace text_message_widget_impl
