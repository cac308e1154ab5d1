/*
 * Slides a round button between a hidden and a shown position by animating its pos property, and
 * reports clicks on it. The state drives it: animateShow and animateHide enter Showing and Hiding,
 * and the finished handler settles them into Shown and Hidden. One animation serves both ways, so
 * a change of mind midway only flips its direction. setAnimationRange has to supply the two end
 * points before a slide.
 */
#include "impl/ScrollDownPopupButton.h"

#include "color/HslFilter.h"
#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "svg_icon/SvgIcon.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>

#include <cmath>

namespace text_message_pane_impl {

namespace {

QPoint rounded(const QPointF &p)
{
    return QPoint(int(std::round(p.x())), int(std::round(p.y())));
}

} // namespace

ScrollDownPopupButton::ScrollDownPopupButton(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QPropertyAnimation(this, "pos", this))
{
    m_animation->setDuration(AnimationDurationMillis);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_MouseTracking);
    connect(m_animation, &QPropertyAnimation::finished, this, &ScrollDownPopupButton::onAnimationFinished);
}

ScrollDownPopupButton::~ScrollDownPopupButton()
{
    // The animation stops when its target goes; no slot of a half-destroyed button then.
    m_animation->disconnect(this);
}

void ScrollDownPopupButton::animateShow()
{
    if (m_state == Showing || m_state == Shown)
        return;
    show();
    raise();
    m_state = Showing;
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setDirection(QAbstractAnimation::Forward);
    // A slide still running backward has already been turned round by setDirection; only a stopped
    // one needs a start.
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
}

void ScrollDownPopupButton::animateHide()
{
    if (m_state == Hidden || m_state == Hiding)
        return;
    m_state = Hiding;
    m_animation->setEasingCurve(QEasingCurve::InCubic);
    m_animation->setDirection(QAbstractAnimation::Backward);
    if (m_animation->state() != QAbstractAnimation::Running)
        m_animation->start();
    // Leaving Shown drops the hover and press colours, which needs a repaint.
    update();
}

void ScrollDownPopupButton::hideNow()
{
    // Stopping a slide midway emits no finished signal, so the state is settled here.
    m_animation->stop();
    m_state = Hidden;
    m_hovered = false;
    m_pressed = false;
    hide();
}

void ScrollDownPopupButton::onAnimationFinished()
{
    if (m_state == Showing) {
        m_state = Shown;
        update();
    } else {
        m_state = Hidden;
        hide();
    }
}

void ScrollDownPopupButton::setAnimationRange(const QPoint &hiddenPos, const QPoint &shownPos)
{
    // An unset value also converts to the point (0, 0); isValid tells it from a real one.
    if (m_animation->startValue().toPoint() == hiddenPos && m_animation->endValue().toPoint() == shownPos
        && m_animation->startValue().isValid())
        return;
    m_animation->setStartValue(hiddenPos);
    m_animation->setEndValue(shownPos);
    // A stopped animation doesn't write pos, so a resting button is moved by hand.
    if (m_state == Shown)
        move(shownPos);
}

// From y 100 to y 60, a button at y 70 is at -30 / -40 = 0.75. Equal ends would divide by zero and
// count as arrived.
double ScrollDownPopupButton::animationProgress() const
{
    const int startY = m_animation->startValue().toPoint().y();
    const int endY = m_animation->endValue().toPoint().y();
    if (startY == endY)
        return 1.0;
    return double(y() - startY) / double(endY - startY);
}

QSize ScrollDownPopupButton::sizeHint() const
{
    const int s = int(std::round(DpiInfo(this).dipToLogicalX(42.0)));
    // The extra row leaves room for the rim, which is drawn slightly taller than wide.
    return QSize(s, s + 1);
}

QSize ScrollDownPopupButton::minimumSizeHint() const
{
    return sizeHint();
}

void ScrollDownPopupButton::mouseMoveEvent(QMouseEvent *event)
{
    // Moves synthesized from touch don't count as hover, and a button already hovered isn't
    // repainted for each move.
    if (event->source() == Qt::MouseEventNotSynthesized && !m_hovered) {
        m_hovered = true;
        update();
    }
}

void ScrollDownPopupButton::enterEvent(QEnterEvent *)
{
}

void ScrollDownPopupButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

// A button still sliding takes no press, and without a press the release is ignored.
void ScrollDownPopupButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_state != Shown)
        return;
    m_pressed = true;
    m_pressPos = rounded(event->position());
    update();
}

void ScrollDownPopupButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // Only a release on the pressed pixel clicks: (10.2, 5.4) and (9.8, 5.1) both round to (10,
    // 5).
    if (rounded(event->position()) == m_pressPos)
        emit clicked();
}

void ScrollDownPopupButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const MPalette *palette = MPalette::instance(this);
    const double dpr = devicePixelRatioF();
    // One physical pixel in logical units: 0.5 at a ratio of 2.
    const double d = 1.0 / dpr;
    const double w = width();
    const bool shown = m_state == Shown;

    painter.setPen(Qt::NoPen);
    painter.setBrush(palette->separator());
    // The face drawn over this leaves a rim one physical pixel wide, two at the bottom.
    painter.drawRoundedRect(QRectF(0, 0, w, w + d), w / 2, w / 2);

    const QColor base = palette->isDark() ? palette->bg(3) : palette->bg(0);
    painter.setBrush(palette->highlightClickable(base, true, shown && m_hovered, shown && m_pressed));
    painter.drawEllipse(QRectF(d, d, w - 2 * d, w - 2 * d));

    const double m = DpiInfo(this).dipToLogicalX(9.0);
    const double side = w - 2 * d - 2 * m;
    if (side <= 0)
        return;
    // Rendered in physical pixels to stay sharp: a side of 24 at ratio 2 gives 48, and the ratio
    // set below brings it back to 24.
    const int pixels = int(std::round(side * dpr));
    QImage arrow = Glyphs::arrowDown().toImage(QSize(pixels, pixels), Qt::IgnoreAspectRatio);
    arrow = HslFilter(0, 0, 0, palette->text(shown && m_hovered ? 1 : 2)).apply(arrow);
    arrow.setDevicePixelRatio(dpr);
    painter.drawImage(QPointF(d + m, d + m), arrow);
}

} // namespace text_message_pane_impl
