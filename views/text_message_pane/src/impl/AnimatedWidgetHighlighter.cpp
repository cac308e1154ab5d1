/*
 * Paints a fading tint over a widget without the widget's help. The animation steps change the
 * tint's alpha and request a repaint; the event filter catches that paint, lets the target draw
 * itself first and then fills the tint on top. The end of the animation group schedules the
 * highlighter's deletion.
 */
#include "impl/AnimatedWidgetHighlighter.h"

#include "palette/MPalette.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>

namespace text_message_pane_impl {

namespace {

QVariantAnimation *fade(int from, int to, int duration, QObject *parent)
{
    auto *animation = new QVariantAnimation(parent);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    return animation;
}

} // namespace

AnimatedWidgetHighlighter::AnimatedWidgetHighlighter(QWidget *target)
    : QObject(target)
    , m_target(target)
    , m_color(MPalette::instance(target)->accent())
    , m_group(new QSequentialAnimationGroup(this))
{
    // Transparent until the first animation step, so a paint arriving before that shows no tint.
    m_color.setAlpha(0);
    target->installEventFilter(this);
    QVariantAnimation *rise = fade(0, MaxAlpha, 200, m_group);
    m_group->addAnimation(rise);
    m_group->addPause(250);
    QVariantAnimation *fall = fade(MaxAlpha, 0, 2550, m_group);
    m_group->addAnimation(fall);
    connect(rise, &QVariantAnimation::valueChanged, this, &AnimatedWidgetHighlighter::onValueChanged);
    connect(fall, &QVariantAnimation::valueChanged, this, &AnimatedWidgetHighlighter::onValueChanged);
    connect(m_group, &QAbstractAnimation::finished, this, &QObject::deleteLater);
    m_group->start();
}

void AnimatedWidgetHighlighter::onValueChanged(const QVariant &value)
{
    // With the in-out curve the rise is halfway at 100 ms, giving alpha 40 of 80.
    m_color.setAlpha(value.toInt());
    if (m_target)
        m_target->update();
}

bool AnimatedWidgetHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_target || event->type() != QEvent::Paint)
        return false;
    // The filter must be off while the event is sent again, or it would catch its own event and
    // recurse without end. Returning true afterwards keeps the target from painting a second time
    // over the tint.
    m_target->removeEventFilter(this);
    QCoreApplication::sendEvent(m_target, event);
    m_target->installEventFilter(this);
    QPainter painter(m_target);
    painter.fillRect(m_target->rect(), m_color);
    return true;
}

} // namespace text_message_pane_impl
