/*
 * Puts the strip of adjustments into a scroll area that fills this widget without margins, so that
 * a strip wider than the view can be scrolled sideways.
 */
#include "impl/adjustments/AdjustmentsMinifiedView.h"

#include "impl/adjustments/AdjustmentsMinifiedViewWidget.h"

#include "widgets/common/MScrollArea.h"
#include "widgets/common/MScrollBar.h"

#include <QHBoxLayout>

namespace entity_picture_editor_impl {

AdjustmentsMinifiedView::AdjustmentsMinifiedView(Model *model, QWidget *parent)
    : QWidget(parent)
{
    // Created without a parent because it is handed to the scroll area as its content on the next
    // line.
    m_strip = new AdjustmentsMinifiedViewWidget(model, nullptr);
    auto *area = new MScrollArea(m_strip, this);
    area->setFrameShape(QFrame::NoFrame);
    auto *bar = new MScrollBar(Qt::Horizontal, area);
    bar->setHandleColor(Qt::white);
    bar->setHandleOpacity(0.3);
    area->setHorizontalScrollBar(bar);
    // The strip is a single row, so scrolling is offered in the horizontal direction alone.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setOvershootPolicy(false, false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(area);
}

} // namespace entity_picture_editor_impl
