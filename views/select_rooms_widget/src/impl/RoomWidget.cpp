#include "impl/RoomWidget.h"

#include "Model.h"
#include "PublicRoomPictureWidget.h"
#include "ViewContext.h"
#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/ViewModel.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"
#include "widgets/label/MLabel.h"

#include <QHBoxLayout>
#include <QPainter>

namespace select_rooms_widget_impl {

RoomWidget::RoomWidget(ViewModel *viewModel, qint64 roomId, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_roomId(roomId)
{
    const DpiInfo dpiInfo(this);
    auto *picture = new PublicRoomPictureWidget(roomId, viewModel->viewContext(), this);
    picture->setPaddingInDip(0);
    picture->setFixedSize(dpiInfo.dipToLogicalSize(32));
    auto *name = new MLabel(viewModel->viewContext()->model()->roomDisplayName(roomId), this);
    name->setTextElidingEnabled(true);
    name->setWordWrapEnabled(false);
    name->setTextHighlight(viewModel->searchPhrase(), Qt::CaseInsensitive);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(4, 0, 4, 0));
    layout->addWidget(picture, 0);
    layout->addWidget(name, 1, Qt::AlignVCenter);

    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            [this] { m_viewModel->setRoomSelected(m_roomId, !m_viewModel->isSelected(m_roomId)); });
    connect(viewModel, &ViewModel::selectedRoomIdsChanged, this, qOverload<>(&QWidget::update));
}

void RoomWidget::paintEvent(QPaintEvent *)
{
    if (!m_viewModel->isSelected(m_roomId))
        return;
    QColor tint = MPalette::instance(this)->isDark() ? QColor(Qt::white) : QColor(Qt::black);
    tint.setAlpha(16);
    QPainter painter(this);
    painter.fillRect(rect(), ColorUtil::combineColors(QList<QColor>{QColor(Qt::transparent), tint}));
}

} // namespace select_rooms_widget_impl
