/*
 * Edits two things of a profile's notification settings: the screen corner and the show duration
 * of the program's own popups. Values flow from the stored config into the controls by loadFrom,
 * and back through applyTo, which can also fill a config that is not saved. Either control reports
 * an edit through the one changed signal.
 */
#include "impl/DesktopNotificationOptionsSectionWidget.h"

#include "impl/Msg.h"
#include "impl/NotificationShowDurationBox.h"
#include "impl/NotificationsConfig.h"

#include "dpi/DpiInfo.h"
#include "widgets/combo_box/MComboBox.h"
#include "widgets/label/MLabel.h"
#include "widgets/misc/ToolBarSeparatorWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace notification_player_impl {

DesktopNotificationOptionsSectionWidget::DesktopNotificationOptionsSectionWidget(QWidget *parent)
    : QWidget(parent)
    , m_cornerComboBox(new MComboBox(this))
    , m_showDurationBox(new NotificationShowDurationBox(this))
{
    m_cornerComboBox->addItem(Msg::top_left(), int(Qt::TopLeftCorner));
    m_cornerComboBox->addItem(Msg::top_right(), int(Qt::TopRightCorner));
    m_cornerComboBox->addItem(Msg::bottom_left(), int(Qt::BottomLeftCorner));
    m_cornerComboBox->addItem(Msg::bottom_right(), int(Qt::BottomRightCorner));
    m_cornerComboBox->setAccessibleName(Msg::location_on_the_screen());
    // The duration box sets the common height, so that the two controls of the row match.
    m_cornerComboBox->setFixedHeight(m_showDurationBox->m_controlHeight);

    const DpiInfo dpi(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dpi.dipToLogicalY(16));
    auto *row = new QHBoxLayout();
    row->setSpacing(dpi.dipToLogicalX(16));
    auto *column = new QVBoxLayout();
    column->setSpacing(dpi.dipToLogicalY(6));
    column->addWidget(new MLabel(Msg::location_on_the_screen(), this));
    column->addWidget(m_cornerComboBox);
    row->addLayout(column, 1);
    row->addWidget(m_showDurationBox);
    layout->addLayout(row);
    layout->addWidget(new ToolBarSeparatorWidget(Qt::Horizontal, this));

    connect(m_cornerComboBox, &QComboBox::currentIndexChanged, this, &DesktopNotificationOptionsSectionWidget::changed);
    connect(m_showDurationBox, &NotificationShowDurationBox::changed, this,
            &DesktopNotificationOptionsSectionWidget::changed);
}

void DesktopNotificationOptionsSectionWidget::loadFrom(const Profile *profile)
{
    const NotificationsConfig &config = NotificationsConfig::getFrom(profile);
    const int index = m_cornerComboBox->findData(config.m_notificationCorner);
    // findData gives -1 for an unknown corner. Selecting index -1 would leave the box without a
    // current item, and applyTo would then read 0 from the empty data, which is Qt::TopLeftCorner.
    m_cornerComboBox->setCurrentIndex(index >= 0 ? index : m_cornerComboBox->findData(int(Qt::BottomRightCorner)));
    m_showDurationBox->loadFrom(config);
}

void DesktopNotificationOptionsSectionWidget::applyTo(NotificationsConfig *config) const
{
    config->m_notificationCorner = m_cornerComboBox->currentData().toInt();
    m_showDurationBox->saveTo(config);
}

void DesktopNotificationOptionsSectionWidget::saveTo(Profile *profile) const
{
    // Works on a copy of the stored settings, so the fields that this section does not show are
    // written back as they were.
    NotificationsConfig config = NotificationsConfig::getFrom(profile);
    applyTo(&config);
    config.saveTo(profile);
}

} // namespace notification_player_impl
