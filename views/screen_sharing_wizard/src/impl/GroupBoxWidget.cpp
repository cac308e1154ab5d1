/*
 * Draws a rounded frame around a vertical stack of a title label and one exchangeable content
 * widget. The constructor installs an empty placeholder, so setContentWidget has a widget to swap
 * out from the start. The title's text decides both whether the label is visible and whether
 * paintEvent draws the dividing line.
 */
#include "impl/GroupBoxWidget.h"

#include "dpi/DpiInfo.h"
#include "palette/MPalette.h"
#include "widgets/label/MLabel.h"

#include <QBoxLayout>
#include <QPainter>

namespace screen_sharing_wizard_impl {

GroupBoxWidget::GroupBoxWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
    , m_titleLabel(new MLabel(this))
    , m_contentWidget(new QWidget(this))
{
    const DpiInfo dpi(this);
    const int margin = dpi.dipToLogicalX(5);
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setSpacing(dpi.dipToLogicalY(13));
    m_layout->addWidget(m_titleLabel, 0);
    m_layout->addWidget(m_contentWidget, 1);
    m_titleLabel->hide();
}

QString GroupBoxWidget::title() const
{
    return m_titleLabel->text();
}

void GroupBoxWidget::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    update();
}

void GroupBoxWidget::setContentWidget(QWidget *contentWidget)
{
    if (!contentWidget)
        contentWidget = new QWidget(this);
    // Without this return the widget in use would be deleted further down.
    if (contentWidget == m_contentWidget)
        return;
    contentWidget->setParent(this);
    // replaceWidget hands back the old layout item, which the caller must delete; the old widget
    // is a separate object and goes next.
    delete m_layout->replaceWidget(m_contentWidget, contentWidget);
    delete m_contentWidget;
    m_contentWidget = contentWidget;
    // A change of parent hides a widget, so it has to be shown again.
    m_contentWidget->show();
}

void GroupBoxWidget::paintEvent(QPaintEvent *)
{
    const DpiInfo dpi(this);
    const MPalette *palette = MPalette::instance(this);
    const double w = dpi.dipToLogicalX(1.0);
    const double radius = dpi.dipToLogicalX(4.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette->text(3), w, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(palette->bg(0));
    // The inset of half a pen keeps the stroke inside the widget: with a pen of 1 and a width of
    // 200 the frame runs from 0.5 to 199.
    const QRectF frame(w / 2, w / 2, width() - w - 0.5, height() - w - 0.5);
    painter.drawRoundedRect(frame, radius, radius);
    if (!m_titleLabel->text().isEmpty()) {
        // The line lies in the 13 dip gap between title and content, 5 dip above the content.
        const int y = m_contentWidget->y() - dpi.dipToLogicalY(5);
        painter.drawLine(QPointF(w / 2, y), QPointF(w / 2 + frame.width(), y));
    }
}

} // namespace screen_sharing_wizard_impl
