/*
 * Shows one slide at a time from a stack, under a title bar whose text follows the window title.
 * Moves stop at both ends, and each is followed by adjustTitleBar(), which shows the back button
 * only where there is a slide to return to. The back button goes through goBack(), which asks
 * first; slideForward() and slideBackward() move without asking.
 */
#include "impl/PageCarousel.h"

#include "dpi/DpiInfo.h"
#include "glyphs/Glyphs.h"
#include "widgets/button/MButton.h"
#include "widgets/button/MButtonStyle.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QStackedWidget>

namespace options_widget_impl {

PageCarousel::PageCarousel(QWidget *parent)
    : QWidget(parent)
    , m_backButton(new MButton(Glyphs::arrowLeft(), this))
    , m_titleLabel(new MLabel(this))
    , m_closeButton(new MButton(Glyphs::windowClose(), this))
    , m_slides(new QStackedWidget(this))
{
    m_backButton->setStyle(MButtonStyleButtonBar::global());
    m_closeButton->setStyle(MButtonStyleButtonBar::global());
    m_titleLabel->setTextElidingEnabled(true);
    connect(m_backButton, &QAbstractButton::clicked, this, &PageCarousel::goBack);
    // Goes through close() instead of hiding, so that an event filter on this widget can see the
    // request and refuse it.
    connect(m_closeButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &QWidget::windowTitleChanged, m_titleLabel, &MLabel::setText);
    connect(m_slides, &QStackedWidget::currentChanged, this, &PageCarousel::currentChanged);

    const DpiInfo dpi(this);
    auto *titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(dpi.dipToLogicalMargins(4, 4, 4, 4));
    titleBar->addWidget(m_backButton);
    titleBar->addWidget(m_titleLabel, 1);
    titleBar->addWidget(m_closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(titleBar);
    layout->addWidget(m_slides, 1);
    // Without slides the current index is -1, so the back button starts hidden.
    adjustTitleBar();
}

void PageCarousel::addSlide(QWidget *slide)
{
    m_slides->addWidget(slide);
    adjustTitleBar();
}

int PageCarousel::currentIndex() const
{
    return m_slides->currentIndex();
}

QWidget *PageCarousel::currentSlide() const
{
    return m_slides->currentWidget();
}

void PageCarousel::slideForward()
{
    // With two slides, index 0 goes to 1, while at 1 the test 2 < 2 fails and nothing moves.
    if (m_slides->currentIndex() + 1 < m_slides->count())
        m_slides->setCurrentIndex(m_slides->currentIndex() + 1);
    adjustTitleBar();
}

void PageCarousel::slideBackward()
{
    if (m_slides->currentIndex() > 0)
        m_slides->setCurrentIndex(m_slides->currentIndex() - 1);
    adjustTitleBar();
}

void PageCarousel::goBack()
{
    // Starts as true, so with no slot connected the step back is allowed. A slot has to answer
    // within the emit.
    bool allow = true;
    emit leaveCurrentEvent(&allow);
    if (allow)
        slideBackward();
}

void PageCarousel::adjustTitleBar()
{
    m_backButton->setVisible(hasPrevious());
}

} // namespace options_widget_impl
