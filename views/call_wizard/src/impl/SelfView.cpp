/*
 * Fills itself with grey and lays the user's own picture over it with 1-pixel margins, so that the
 * grey shows only as the frame.
 */
#include "impl/SelfView.h"

#include "Model.h"
#include "UserPictureWidget.h"
#include "ViewContext.h"

#include <QPainter>
#include <QVBoxLayout>

namespace call_wizard_impl {

SelfView::SelfView(qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
{
    // Promises Qt that paintEvent() covers every pixel, so its fill has to span the whole rect().
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(new UserPictureWidget(viewContext->model()->myUserId(), roomId, viewContext, this));
}

void SelfView::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
}

} // namespace call_wizard_impl
