/*
 * Draws a date as a centred label with a horizontal line on each side. The layout places the
 * label, and painting reads the label's position to find where the lines stop.
 */
#include "impl/text_message_stack_view/DateBar.h"

#include "dpi/DpiInfo.h"
#include "typography/FontUtil.h"
#include "widgets/label/MLabel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

namespace text_message_pane_impl {

DateBar::DateBar(const QDate &date, QWidget *parent)
    : QWidget(parent)
    , m_label(new MLabel(date.toString(Qt::TextDate), this))
{
    m_label->setTextContrastLevel(2);
    m_label->setTextElidingEnabled(true);
    updateLabelFont();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_label, 0, Qt::AlignHCenter | Qt::AlignVCenter);
}

QString DateBar::text() const
{
    return m_label->text();
}

void DateBar::updateLabelFont()
{
    // Starts from the bar's own font each time, so repeated font changes do not shrink the label
    // further and further.
    QFont labelFont = font();
    FontUtil::scaleFontSize(0.9, &labelFont);
    m_label->setFont(labelFont);
}

void DateBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateLabelFont();
    QWidget::changeEvent(event);
}

void DateBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(QColor(128, 128, 128, 255));
    pen.setWidthF(DpiInfo(this).dipToLogicalY(1.0));
    pen.setStyle(Qt::SolidLine);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    // The label's height serves as the gap at the outer edges and beside the text: in a bar 400
    // wide, with a label 100 wide and 16 high at x 150, the lines run from 16 to 134 and from 266
    // to 384.
    const int l = m_label->height();
    const int y = height() / 2;
    const int labelLeft = m_label->x();
    painter.drawLine(l, y, labelLeft - l, y);
    painter.drawLine(labelLeft + m_label->width() + l, y, width() - l, y);
}

} // namespace text_message_pane_impl
