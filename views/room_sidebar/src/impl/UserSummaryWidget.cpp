/*
 * Shows a user's tile above three labels that keep themselves current. The layout only centres the
 * tile; its size is set by hand on each resize, which keeps it square.
 */
#include "impl/UserSummaryWidget.h"

#include "InRoomUserWidget.h"
#include "UserEmailAddressLabel.h"
#include "UserJobTitleLabel.h"
#include "UserPhoneNumberLabel.h"
#include "dpi/DpiInfo.h"

#include <QVBoxLayout>

#include <algorithm>

namespace room_sidebar_impl {

UserSummaryWidget::UserSummaryWidget(qint64 userId, qint64 roomId, ViewContext *viewContext, QWidget *parent)
    : QWidget(parent)
    , m_tile(InRoomUserWidget::createImpl(userId, roomId, viewContext, this))
{
    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(dpi.dipToLogicalMargins(2));
    layout->addWidget(m_tile, 0, Qt::AlignCenter);
    // The tile opens its own menus on clicks: no second click watcher here.
    m_tile->setCursor(Qt::PointingHandCursor);
    auto *labels = new QVBoxLayout();
    labels->setContentsMargins(dpi.dipToLogicalMargins(4));
    labels->addWidget(new UserJobTitleLabel(userId, viewContext, this));
    labels->addWidget(new UserEmailAddressLabel(userId, viewContext, this));
    labels->addWidget(new UserPhoneNumberLabel(userId, viewContext, this));
    layout->addLayout(labels);
}

void UserSummaryWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const DpiInfo dpi(this);
    const QMargins margins = layout()->contentsMargins();
    // The width left between the margins, held within 16 to 256 dip. At one pixel per dip and
    // margins of 2, a width of 200 gives 196, a width of 320 gives 316 and so 256, and a width of
    // 10 gives 16.
    const int side = std::clamp(width() - margins.left() - margins.right(), dpi.dipToLogicalX(16),
                                dpi.dipToLogicalX(256));
    // A fixed size on both axes keeps the layout from stretching the tile.
    m_tile->setFixedSize(side, side);
}

} // namespace room_sidebar_impl
