#include "impl/UserWidget.h"

#include "UserPictureWidget.h"
#include "color/ColorUtil.h"
#include "dpi/DpiInfo.h"
#include "impl/UserDisplayNameLabel.h"
#include "impl/ViewModel.h"
#include "palette/MPalette.h"
#include "widgets/base/MouseClickWatcher.h"

#include <QHBoxLayout>
#include <QPainter>

namespace select_users_widget_impl {

UserWidget::UserWidget(ViewModel *viewModel, qint64 userId, QWidget *parent)
    : QWidget(parent)
    , m_viewModel(viewModel)
    , m_userId(userId)
{
    const DpiInfo dpiInfo(this);
    auto *picture = new UserPictureWidget(userId, -1, viewModel->viewContext(), this);
    picture->setFixedSize(dpiInfo.dipToLogicalSize(32));
    auto *name = new UserDisplayNameLabel(viewModel, userId, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(dpiInfo.dipToLogicalMargins(4, 0, 4, 0));
    layout->addWidget(picture, 0);
    layout->addWidget(name, 1, Qt::AlignVCenter);

    auto *watcher = new MouseClickWatcher(this);
    watcher->setTargetBackgroundHighlightOnMouseHoverEnabled(true);
    watcher->setTargetBackgroundHighlightOnMouseLeftButtonPressEnabled(true);
    connect(watcher, &MouseClickWatcher::mouseLeftButtonClicked, this,
            [this] { m_viewModel->setUserSelected(m_userId, !m_viewModel->isSelected(m_userId)); });
    connect(viewModel, &ViewModel::selectedUsersIdsChanged, this, qOverload<>(&QWidget::update));
}

void UserWidget::paintEvent(QPaintEvent *)
{
    if (!m_viewModel->isSelected(m_userId))
        return;
    QColor tint = MPalette::instance(this)->isDark() ? QColor(Qt::white) : QColor(Qt::black);
    tint.setAlpha(16);
    QPainter painter(this);
    painter.fillRect(rect(), ColorUtil::combineColors(QList<QColor>{QColor(Qt::transparent), tint}));
}

} // namespace select_users_widget_impl
