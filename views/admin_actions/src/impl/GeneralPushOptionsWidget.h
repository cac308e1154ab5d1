/*
 * Edits the two platform flags of a push options record; the owner loads the record, listens for
 * changes and collects the result.
 */
#pragma once

#include "ServerPushNotificationOptions.h"

#include <QWidget>

class MCheckBox;
class ViewContext;

namespace admin_actions_impl {

class TestPushNotificationsBox;

// Push notifications on or off per platform, and the test box.
class GeneralPushOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    GeneralPushOptionsWidget(ViewContext *viewContext, QWidget *parent);

    void loadFrom(const ServerPushNotificationOptions &options);
    // Reads the custom options from the record passed in and keeps them, so fill those before or
    // after this call.
    void saveTo(ServerPushNotificationOptions *options);

    MCheckBox *androidCheckBox() const { return m_androidCheckBox; }
    MCheckBox *iosCheckBox() const { return m_iosCheckBox; }
    TestPushNotificationsBox *testBox() const { return m_testBox; }

signals:
    void changed();

private:
    MCheckBox *m_androidCheckBox;
    MCheckBox *m_iosCheckBox;
    TestPushNotificationsBox *m_testBox;
};

} // namespace admin_actions_impl
