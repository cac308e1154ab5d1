/*
 * Shows a control's state as a small widget sized from the font. A state change is stored first,
 * then handed to doStateTransition, and painting asks the subclass for an image through
 * createImage. Each subclass fills a drawer from the widget and fetches the matching figure
 * through the image cache. The toggle switch adds an animation whose current value is the progress
 * being drawn.
 */
#include "widgets/check/impl/SwitchFigures.h"

#include "palette/MPalette.h"
#include "widgets/check/MCheckBoxIconDrawer.h"
#include "widgets/check/impl/FigureImageCache.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace mcheck_box_impl {

AbstractSwitchFigure::AbstractSwitchFigure(QWidget *parent)
    : QWidget(parent)
{
    connect(MPalette::instance(this), &MPalette::changed, this, qOverload<>(&QWidget::update));
}

QSize AbstractSwitchFigure::sizeHint() const
{
    return minimumSizeHint();
}

// The size follows the font's line height times 17/16: a height of 20 gives 21.25, rounded to 21,
// so most figures are 21 x 21 and the toggle switch is 42 x 21.
QSize AbstractSwitchFigure::minimumSizeHint() const
{
    const int h = static_cast<int>(std::round(1.0625 * QFontMetrics(font()).height()));
    return QSize(h * widthFactor(), h);
}

void AbstractSwitchFigure::setChecked(bool isChecked, bool isAnimationEnabled)
{
    // Setting the same state again must not restart a transition.
    if (isChecked == m_checked)
        return;
    // Stored before the transition starts, because the toggle switch reads isChecked() to pick its
    // direction.
    m_checked = isChecked;
    doStateTransition(isAnimationEnabled);
    update();
}

void AbstractSwitchFigure::doStateTransition(bool)
{
}

// Copies the inputs common to the figures. Progress is left at its default, so a figure that uses
// it sets it afterwards.
void AbstractSwitchFigure::fillDrawer(MCheckBoxIconDrawer *drawer, const QSize &size) const
{
    drawer->size = size;
    drawer->devicePixelRatio = devicePixelRatioF();
    drawer->palette = MPalette::instance(this);
    drawer->enabled = isEnabled();
    drawer->checked = m_checked;
}

void AbstractSwitchFigure::paintEvent(QPaintEvent *)
{
    // The image keeps the hinted size however large the widget is. Spare width centres it
    // horizontally and leaves it at the top; spare height counts only when there is no spare
    // width. With a hint of 20 and a width of 40, it starts at x = 10.
    const QSize hint = sizeHint();
    const QImage image = createImage(hint);
    QPoint at(0, 0);
    if (width() > hint.width())
        at = QPoint((width() - hint.width()) / 2, 0);
    else if (height() > hint.height())
        at = QPoint(0, (height() - hint.height()) / 2);
    QPainter painter(this);
    painter.drawImage(at, image);
}

QImage CheckBoxFigure::createImage(const QSize &size) const
{
    MCheckBoxIconDrawer drawer;
    fillDrawer(&drawer, size);
    return FigureImageCache::image(drawer, FigureImageCache::Figure::CheckBox);
}

QImage RadioButtonFigure::createImage(const QSize &size) const
{
    MCheckBoxIconDrawer drawer;
    fillDrawer(&drawer, size);
    return FigureImageCache::image(drawer, FigureImageCache::Figure::RadioButton);
}

QImage RotarySwitchFigure::createImage(const QSize &size) const
{
    MCheckBoxIconDrawer drawer;
    fillDrawer(&drawer, size);
    return FigureImageCache::image(drawer, FigureImageCache::Figure::RotarySwitch);
}

QImage UpDownSwitchFigure::createImage(const QSize &size) const
{
    MCheckBoxIconDrawer drawer;
    fillDrawer(&drawer, size);
    return FigureImageCache::image(drawer, FigureImageCache::Figure::UpDownSwitch);
}

ToggleSwitchFigure::ToggleSwitchFigure(QWidget *parent)
    : AbstractSwitchFigure(parent)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(100);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    // Each new value is painted at once by repaint instead of waiting for a queued update.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { repaint(); });
}

int ToggleSwitchFigure::switchAnimationDuration() const
{
    return m_animation->duration();
}

QEasingCurve ToggleSwitchFigure::animationEasingCurve() const
{
    return m_animation->easingCurve();
}

double ToggleSwitchFigure::progress() const
{
    return m_animation->currentValue().toDouble();
}

void ToggleSwitchFigure::setSwitchAnimationDuration(int msecs)
{
    m_animation->setDuration(msecs);
}

void ToggleSwitchFigure::setAnimationEasingCurve(QEasingCurve easingCurve)
{
    m_animation->setEasingCurve(easingCurve);
}

void ToggleSwitchFigure::doStateTransition(bool isAnimationEnabled)
{
    if (isAnimationEnabled) {
        // A running animation turns round where it is, since start() does nothing while it runs:
        // reversed after 60 of 100 ms, it takes 60 ms to return. From rest, Backward begins at the
        // end value.
        m_animation->setDirection(isChecked() ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        m_animation->start();
    } else {
        // Stopped first, or a transition under way would carry on from the time set next. Moving
        // to the end or the start makes progress exactly 1 or 0.
        m_animation->stop();
        m_animation->setCurrentTime(isChecked() ? m_animation->duration() : 0);
    }
}

QImage ToggleSwitchFigure::createImage(const QSize &size) const
{
    MCheckBoxIconDrawer drawer;
    fillDrawer(&drawer, size);
    // Set after the common fields, since the switch is drawn from this value and not from the
    // checked flag.
    drawer.progress = progress();
    return FigureImageCache::image(drawer, FigureImageCache::Figure::ToggleSwitch);
}

} // namespace mcheck_box_impl
