/*
 * Lays out the carousel's controls in a row and ties them to it both ways. Button clicks call the
 * carousel's slots, and its signals come back to adjustControls(), which reads the neighbouring
 * pages anew to decide which arrows show. The bar holds no page index of its own, only whether the
 * forward arrow is permitted.
 */
#include "widgets/carousel/CarouselWidgetTitleBar.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "palette/MPalette.h"
#include "typography/FontUtil.h"
#include "widgets/carousel/CarouselWidget.h"

#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPainter>

namespace {

MButton *createTitleBarButton(const SvgIcon &icon, QWidget *parent)
{
    auto *button = new MButton(icon, parent);
    button->setStyle(MButtonStyleTitleBar::global());
    return button;
}

} // namespace

// Being a child of the carousel is not enough to be placed: the bar must also be passed to
// setTitleBar() for the carousel to size it and keep room above the pages.
CarouselWidgetTitleBar::CarouselWidgetTitleBar(CarouselWidget *carousel)
    : QWidget(carousel)
    , m_carousel(carousel)
    , m_back(createTitleBarButton(Glyphs::arrowLeft(), this))
    , m_title(new MLabel(this))
    , m_forward(createTitleBarButton(Glyphs::arrowRight(), this))
    , m_close(createTitleBarButton(Glyphs::windowClose(), this))
{
    FontUtil::stepFontSize(2, m_title);
    m_title->setTextElidingEnabled(true);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_back, 0, Qt::AlignVCenter);
    layout->addSpacing(DpiInfo(this).dipToLogicalX(6));
    // Only the title stretches, which pushes forward and close to the right edge; eliding lets it
    // give way when space is short.
    layout->addWidget(m_title, 1, Qt::AlignVCenter);
    layout->addWidget(m_forward, 0, Qt::AlignVCenter);
    layout->addWidget(m_close, 0, Qt::AlignVCenter);

    connect(carousel, &QWidget::windowTitleChanged, m_title, &MLabel::setText);
    connect(carousel, &CarouselWidget::currentChanged, this, [this] { adjustControls(); });
    // A page added behind the current one creates a neighbour without a currentChanged, so
    // insertions and removals need their own connections.
    connect(carousel, &CarouselWidget::widgetInserted, this, [this] { adjustControls(); });
    connect(carousel, &CarouselWidget::widgetRemoved, this, [this] { adjustControls(); });
    // The arrows use the sliding slots, so a listener of leaveCurrentEvent can still refuse the
    // step.
    connect(m_back, &MButton::clicked, carousel, &CarouselWidget::slideBackward);
    connect(m_forward, &MButton::clicked, carousel, &CarouselWidget::slideForward);
    connect(m_close, &MButton::clicked, carousel, &QWidget::close);
}

void CarouselWidgetTitleBar::setSlideForwardButtonVisible(bool visible)
{
    if (visible == m_forwardAllowed)
        return;
    m_forwardAllowed = visible;
    adjustControls();
}

void CarouselWidgetTitleBar::adjustControls()
{
    m_back->setVisible(m_carousel->previousWidget() != nullptr);
    m_forward->setVisible(m_forwardAllowed && m_carousel->nextWidget() != nullptr);
}

void CarouselWidgetTitleBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette::ColorRole role = MPalette::instance(this)->isDark() ? QPalette::Window : QPalette::Base;
    painter.fillRect(rect(), palette().brush(role));
    const qreal ratio = devicePixelRatioF();
    // One device pixel in logical units: at ratio 2 and height 40, px is 0.5 and the line lies at
    // 39.5.
    const qreal px = 1 / ratio;
    painter.setPen(QPen(palette().color(QPalette::Dark), px));
    painter.drawLine(QPointF(0, height() - px), QPointF(width() - px, height() - px));
}
