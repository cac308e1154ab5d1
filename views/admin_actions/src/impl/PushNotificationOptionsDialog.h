#pragma once

#include <QWidget>

class ViewContext;

namespace admin_actions_impl {

class EnablePushNotificationsCheckBox;
class TestPushNotificationsBox;

// Push notifications on or off for both platforms, for servers of the older generation.
class PushNotificationOptionsDialog : public QWidget
{
public:
    explicit PushNotificationOptionsDialog(ViewContext *viewContext);

    static void popup(ViewContext *viewContext);

    EnablePushNotificationsCheckBox *checkBox() const { return m_checkBox; }
    TestPushNotificationsBox *testBox() const { return m_testBox; }

private:
    EnablePushNotificationsCheckBox *m_checkBox;
    TestPushNotificationsBox *m_testBox;
};

} // namespace admin_actions_impl
