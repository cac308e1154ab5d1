#pragma once

#include "OptionsPage.h"
#include "SystemNotificationStatus.h"

class MButton;
class MCheckBox;
class MCheckBoxesGroup;
class MLabel;
class QLabel;
class QTabWidget;

namespace notification_player_impl {

class DesktopNotificationOptionsSectionWidget;
class NewTextMessageOptionsSectionWidget;
class NotificationsConfig;
class NudgeNotificationOptionsSectionWidget;

// The "Notifications" page of a profile: desktop service or own popups, sounds on or off,
// the popups' place and duration, and per presence status what messages and nudges do.
// While the desktop service is chosen it watches the service and warns when
// notifications cannot reach the user. "Test" shows a notification made from the page's
// current choices without storing them.
class NotificationsOptionsPage : public OptionsPage
{
    Q_OBJECT

public:
    // How often the service is asked again while the page is shown and the program active.
    static constexpr int StatusRefreshIntervalMillis = 3000;

    explicit NotificationsOptionsPage(OptionsWidget *optionsWidget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void load(bool fromDefaults) override;
    void save() override;

    // The stored section with the page's current choices applied.
    NotificationsConfig currentNotificationsConfig() const;
    // The warning line's text of a status; empty for a usable service or an unknown value.
    static QString statusText(SystemNotificationStatus status);

    MCheckBox *nativeNotificationsRadio() const { return m_nativeNotificationsRadio; }
    MCheckBox *customNotificationsRadio() const { return m_customNotificationsRadio; }
    QLabel *systemStatusLabel() const { return m_systemStatusLabel; }
    MLabel *openSystemSettingsLink() const { return m_openSystemSettingsLink; }
    DesktopNotificationOptionsSectionWidget *desktopSection() const { return m_desktopSection; }
    MButton *testButton() const { return m_testButton; }
    MCheckBox *playSoundsCheckBox() const { return m_playSoundsCheckBox; }
    NewTextMessageOptionsSectionWidget *newTextMessageSection() const { return m_newTextMessageSection; }
    NudgeNotificationOptionsSectionWidget *nudgeSection() const { return m_nudgeSection; }
    QTabWidget *eventTabs() const { return m_eventTabs; }
    qint64 statusQueryGeneration() const { return m_statusQueryGeneration; }

public slots:
    void adjustControls() override;
    void refreshSystemNotificationStatus();
    void openSystemNotificationSettings();
    void showTestNotification();

public:
    void updateSystemNotificationStatus(SystemNotificationStatus status);

private:
    void buildControls() override;
    void refreshIfWatched(Qt::ApplicationState state);

    MCheckBoxesGroup *m_checkBoxesGroup = nullptr;
    MCheckBox *m_nativeNotificationsRadio = nullptr;
    MCheckBox *m_customNotificationsRadio = nullptr;
    QLabel *m_systemStatusLabel = nullptr;
    MLabel *m_openSystemSettingsLink = nullptr;
    DesktopNotificationOptionsSectionWidget *m_desktopSection = nullptr;
    MButton *m_testButton = nullptr;
    MCheckBox *m_playSoundsCheckBox = nullptr;
    NewTextMessageOptionsSectionWidget *m_newTextMessageSection = nullptr;
    NudgeNotificationOptionsSectionWidget *m_nudgeSection = nullptr;
    QTabWidget *m_eventTabs = nullptr;
    qint64 m_statusQueryGeneration = 0;
};

} // namespace notification_player_impl
