/*
 * Shows the date of the topmost list item in a pill while the list scrolls. An offset change
 * refreshes the date and calls popup, which fades the pill in; the end of that fade starts the
 * hide timer, its timeout fades the pill out, and the end of the second fade hides the widget. One
 * opacity animation runs both ways, and its direction, state and current value tell the methods
 * which phase the pill is in. Inserted, removed or reset items refresh the date without popping up
 * the pill.
 */
#include "impl/FloatingDateWidget.h"

#include "Engine.h"
#include "Model.h"
#include "TextMessage.h"
#include "TextMessageEngine.h"
#include "ViewContext.h"
#include "dpi/DpiInfo.h"
#include "impl/TextMessagePaneImpl.h"
#include "impl/text_message_stack_view/DateBarStackViewItem.h"
#include "impl/text_message_stack_view/TextMessageStackView.h"
#include "impl/text_message_stack_view/TextMessageWidgetStackViewItem.h"
#include "palette/MPalette.h"
#include "time_util/GreenTimer.h"

#include <QDateTime>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace text_message_pane_impl {

namespace {

// The remembered offset was the maximum.
constexpr int MaximalFlag = int(0x80000000u);

QPoint rounded(const QPointF &p)
{
    return QPoint(int(std::round(p.x())), int(std::round(p.y())));
}

} // namespace

FloatingDateWidget::FloatingDateWidget(TextMessageStackView *stackView, QWidget *parent)
    : QWidget(parent)
    , m_stackView(stackView)
    , m_hideTimer(new GreenTimer(this))
    , m_opacityAnimation(new QVariantAnimation(this))
{
    setCursor(Qt::PointingHandCursor);
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(HideDelayMillis);
    m_opacityAnimation->setDuration(FadeMillis);
    m_opacityAnimation->setEasingCurve(QEasingCurve::Linear);
    m_opacityAnimation->setStartValue(0.0);
    m_opacityAnimation->setEndValue(MaxOpacity);
    // An explicit hide also keeps the pill hidden when the parent is shown; popup brings it up.
    hide();

    connect(m_hideTimer, &GreenTimer::timeout, this, &FloatingDateWidget::fadeAway);
    connect(m_opacityAnimation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_opacityAnimation, &QVariantAnimation::finished, this, &FloatingDateWidget::onAnimationFinished);
    connect(m_stackView, &PileWidget::verticalOffsetChanged, this, &FloatingDateWidget::onVerticalOffsetChanged);
    connect(m_stackView, &TextMessageStackView::itemsInserted, this, &FloatingDateWidget::updateDate);
    connect(m_stackView, &TextMessageStackView::itemRemoved, this, &FloatingDateWidget::updateDate);
    connect(m_stackView, &TextMessageStackView::itemsResetted, this, &FloatingDateWidget::updateDate);
}

QString FloatingDateWidget::text() const
{
    return QLocale().toString(m_date, QLocale::LongFormat);
}

void FloatingDateWidget::setDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    update();
}

// Takes the date from the item at the top edge: the local day of a message's creation time, or the
// date a date bar carries. With no item there the old date stays. A null message or another kind
// of item makes the date invalid, which keeps scrolling from popping up the pill.
void FloatingDateWidget::updateDate()
{
    const int index = m_stackView->itemIndexAtOffset(m_stackView->offset());
    if (index == -1)
        return;
    PileWidgetItem *item = m_stackView->itemAt(index);
    QDate date;
    if (const auto *messageItem = dynamic_cast<TextMessageWidgetStackViewItem *>(item)) {
        const TextMessage message = m_stackView->textMessage(messageItem->textMessageId());
        if (!message.isNull())
            date = QDateTime::fromMSecsSinceEpoch(message.createdUtcMillis()).date();
    } else if (const auto *bar = dynamic_cast<DateBarStackViewItem *>(item)) {
        date = bar->date();
    }
    if (date == m_date)
        return;
    m_date = date;
    update();
    // A new date can change the text width and with it the size hint.
    updateGeometry();
}

// Tells scrolling from a list that merely stays at its end while it grows. If the offset was the
// maximum 500 and is now the new maximum 620, both carry the flag and nothing pops up. Moving on
// to 580 clears the flag, differs from 620 and shows the pill.
void FloatingDateWidget::onVerticalOffsetChanged(int offset)
{
    const int previous = m_lastOffset;
    if (offset == m_stackView->maxVerticalOffset()) {
        m_lastOffset = offset | MaximalFlag;
        if (previous & MaximalFlag)
            return;
    } else {
        m_lastOffset = offset;
    }
    // The flag is masked out so that an unchanged offset counts as no movement even if the maximum
    // moved to or away from it.
    if ((previous & ~MaximalFlag) == offset)
        return;
    updateDate();
    if (m_date.isValid())
        popup();
}

// Can be called in any phase. A pending hide is cancelled first, so continued scrolling keeps
// pushing the fade-out back.
void FloatingDateWidget::popup()
{
    m_hideTimer->stop();
    if (!m_date.isValid()) {
        updateDate();
        if (!m_date.isValid()) {
            hide();
            return;
        }
    }
    show();
    // Turning the direction of a running fade-out makes it rise again from its present opacity,
    // without a jump; onAnimationFinished then starts the timer. A pill already at full opacity
    // needs no animation, so its timer is restarted here.
    m_opacityAnimation->setDirection(QAbstractAnimation::Forward);
    if (m_opacityAnimation->state() == QAbstractAnimation::Running)
        return;
    if (m_opacityAnimation->currentValue() == m_opacityAnimation->endValue())
        m_hideTimer->start();
    else
        m_opacityAnimation->start();
}

void FloatingDateWidget::fadeAway()
{
    m_hideTimer->stop();
    m_opacityAnimation->setDirection(QAbstractAnimation::Backward);
    // A running fade has just been reversed and needs no start; one already at zero opacity has
    // nothing to fade.
    if (m_opacityAnimation->state() != QAbstractAnimation::Running
        && m_opacityAnimation->currentValue() != m_opacityAnimation->startValue())
        m_opacityAnimation->start();
}

void FloatingDateWidget::onAnimationFinished()
{
    if (m_opacityAnimation->currentValue() == m_opacityAnimation->endValue()) {
        m_hideTimer->start();
    } else {
        m_hideTimer->stop();
        hide();
    }
}

bool FloatingDateWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        m_hideTimer->stop();
        break;
    case QEvent::Leave:
        // Leaving resumes the countdown that Enter stopped. During a fade the timer is left alone,
        // because onAnimationFinished decides what follows.
        if (m_opacityAnimation->state() != QAbstractAnimation::Running && !m_hideTimer->isActive())
            m_hideTimer->start();
        break;
    case QEvent::Hide:
        m_hideTimer->stop();
        m_opacityAnimation->stop();
        // However the pill was hidden, the next popup begins from zero opacity instead of finding
        // the animation at its end.
        m_opacityAnimation->setCurrentTime(0);
        break;
    case QEvent::FontChange:
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

QSize FloatingDateWidget::sizeHint() const
{
    const DpiInfo dpi(this);
    const QFontMetrics metrics(font());
    // The padding is split between both sides by the centred text: 10 device-independent pixels
    // left and right, 6 above and below.
    return QSize(metrics.boundingRect(text()).width() + dpi.dipToLogicalX(20),
                 metrics.height() + dpi.dipToLogicalY(12));
}

void FloatingDateWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const MPalette *palette = MPalette::instance(this);
    QColor background;
    QColor foreground;
    if (palette->isDark()) {
        background = palette->qpalette().color(QPalette::Window);
        foreground = palette->qpalette().color(QPalette::WindowText);
    } else {
        background = QColor(128, 128, 128);
        foreground = Qt::white;
    }
    painter.setOpacity(m_opacityAnimation->currentValue().toDouble());
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    const double h = height();
    // A radius of half the height rounds the ends fully: 15 for a height of 30.
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, h - 1), h / 2, h / 2, Qt::AbsoluteSize);
    painter.setPen(foreground);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void FloatingDateWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPos = rounded(event->position());
}

void FloatingDateWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs press and release on the same rounded pixel: 9.6 and 10.4 both give 10 and
    // match. Hiding comes before the signal, so the timer and the fade are already stopped when
    // receivers run.
    if (event->button() == Qt::LeftButton && rounded(event->position()) == m_pressPos) {
        hide();
        emit clicked();
    }
}

} // namespace text_message_pane_impl
