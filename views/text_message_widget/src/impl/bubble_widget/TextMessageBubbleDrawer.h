#pragma once

#include "EntityType.h"

#include <QColor>
#include <QObject>
#include <QMargins>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QVariant>

class EngineEvent;
class QPaintEvent;
class QPainter;
class QVariantAnimation;

namespace text_message_widget_impl {

class TextMessageBubble;
class TextMessageBubbleStyle;

// Paints a bubble: its shape with the tail, a soft shadow, the title and tool-bar bands,
// the outline, the priority stripe, and the rings of an edited or accented message. The
// shape is drawn once into a small nine-patch and stretched at every paint. Also owns
// the unread highlight, which fades into the bubble colour over 1.5 s while the bubble
// is seen in the active window and then marks the message read.
class TextMessageBubbleDrawer : public QObject
{
public:
    static constexpr int UnreadAnimationDurationMs = 1500;

    explicit TextMessageBubbleDrawer(TextMessageBubble *bubble);
    ~TextMessageBubbleDrawer() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    void resetPainterCache();
    bool isPainterCacheValid() const;
    // The number of times the nine-patch was drawn; for inspection.
    int painterCacheBuildCount() const { return m_cacheBuildCount; }
    // The picture the nine-patch is stretched from, 0 before the first paint; bubbles of
    // one kind share it. For inspection.
    qint64 shapeCacheKey() const;
    const TextMessageBubbleStyle &style() const { return *m_style; }
    QVariantAnimation *unreadAnimation() const { return m_unreadAnimation; }
    // With the sender and run of the last cache build.
    QPainterPath makeBubblePath(const QRectF &rect, double inflation) const;
    bool isMessageAccented() const;
    bool isMessageEditing() const;
    // The highlight's start colour in the bubble's scheme.
    QColor unreadHighlightColor() const;

    void updateBubbleColors();
    void updateUnreadAnimationState();

    // Stretches the nine parts of the patch over the target, as qDrawBorderPixmap does with
    // stretched tiles; a centre colour with full alpha fills the centre instead of it.
    static void stretchNinePatch(QPainter *painter, const QRect &target, const QMargins &targetMargins,
                                 const QPixmap &patch, const QMargins &sourceMargins, QRgb centreColor);

private:
    struct DrawData;

    void onUnreadBubbleColorAnimationValueChanged(const QVariant &value);
    void onPaletteChanged();
    void onEngineEvent(const EngineEvent &event);
    void onEntityAccentChanged(EntityType entityType, qint64 entityId);
    void onAccentOrEditChanged(qint64 textMessageId);
    void applyBaseColor(const QColor &color);
    void initDrawData();
    void paintEvent(QPaintEvent *event);
    void drawShadow(QPainter *painter) const;
    void drawBubble(QPainter *painter) const;
    void drawTitle(QPainter *painter) const;
    void drawStatus(QPainter *painter) const;
    void drawBorder(QPainter *painter) const;
    void drawPriority(QPainter *painter) const;
    void drawEditFocus(QPainter *painter) const;
    void drawFocus(QPainter *painter) const;

    TextMessageBubble *m_bubble;
    TextMessageBubbleStyle *m_style;
    QVariantAnimation *m_unreadAnimation;
    DrawData *m_drawData;
    // The base colour the bubble's palette carries; invalid until set and after a palette change.
    QColor m_appliedBaseColor;
    int m_cacheBuildCount = 0;
};

} // namespace text_message_widget_impl
