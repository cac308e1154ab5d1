#pragma once

#include <QWidget>

class MComboBox;
class Profile;

namespace notification_player_impl {

class NotificationShowDurationBox;
class NotificationsConfig;

// Where the program's own popups appear and how long they stay.
class DesktopNotificationOptionsSectionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DesktopNotificationOptionsSectionWidget(QWidget *parent);

    // A stored corner other than the four shows as "Bottom Right".
    void loadFrom(const Profile *profile);
    // Only the corner and the two duration fields change.
    void applyTo(NotificationsConfig *config) const;
    void saveTo(Profile *profile) const;

    MComboBox *cornerComboBox() const { return m_cornerComboBox; }
    NotificationShowDurationBox *showDurationBox() const { return m_showDurationBox; }

signals:
    void changed();

private:
    MComboBox *m_cornerComboBox;
    NotificationShowDurationBox *m_showDurationBox;
};

} // namespace notification_player_impl
