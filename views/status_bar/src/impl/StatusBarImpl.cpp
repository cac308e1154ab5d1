/*
 * Paints the bar's background and top line, and keeps the row of indicators sized to the bar less
 * a gap at the right.
 */
#include "impl/StatusBarImpl.h"

#include "dpi/DpiInfo.h"
#include "image/PainterUtil.h"
#include "impl/StatusBarWidget.h"
#include "palette/MPalette.h"

#include <QPainter>

namespace status_bar_impl {

StatusBarImpl::StatusBarImpl(ViewContext *viewContext, QWidget *parent)
    : StatusBar(parent)
    , m_statusBarWidget(new StatusBarWidget(viewContext, this))
{
    // paintEvent fills the whole rectangle, so Qt needn't erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusBarImpl::resizeEvent(QResizeEvent *event)
{
    StatusBar::resizeEvent(event);
    // At 96 DPI, 300 gives 284; a bar narrower than the gap gives 0.
    const int width = std::max(0, this->width() - DpiInfo(this).dipToLogicalX(RightGapDip));
    m_statusBarWidget->setGeometry(0, 0, width, height());
}

void StatusBarImpl::paintEvent(QPaintEvent *)
{
    const MPalette *palette = MPalette::instance(this);
    QPainter painter(this);
    painter.fillRect(rect(), palette->bg(2));
    PainterUtil::drawOnePhysicalPixelEdges(palette->separator(), Qt::TopEdge, &painter);
}

} // namespace status_bar_impl
