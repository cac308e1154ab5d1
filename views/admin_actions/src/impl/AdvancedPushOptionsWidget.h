#pragma once

#include "ServerPushNotificationOptions.h"

#include <QList>
#include <QWidget>

class MCheckBox;
class MTextField;

namespace admin_actions_impl {

// The organisation's own Firebase project for Android pushes.
class AdvancedPushOptionsWidget : public QWidget
{
    Q_OBJECT

public:
    explicit AdvancedPushOptionsWidget(QWidget *parent);

    void loadFrom(const ServerPushNotificationOptions &options);
    void saveTo(ServerPushNotificationOptions *options);

    MCheckBox *customCheckBox() const { return m_customCheckBox; }
    // In the order project id, application id, API key, private key id, private key,
    // client e-mail, token URI.
    const QList<MTextField *> &fields() const { return m_fields; }

signals:
    void changed();

public slots:
    void adjustControls();

private:
    MCheckBox *m_customCheckBox;
    QList<MTextField *> m_fields;
};

} // namespace admin_actions_impl
