#pragma once

#include <QObject>
#include <QString>

class Engine;
class ModelEvent;
class Network;
class User;

// My user id: the server's once logged in, before that the local user with my login name.
class MyUserWatcher : public QObject
{
    Q_OBJECT

public:
    MyUserWatcher(const QString &userName, Engine *engine, Network *network, QObject *parent);

    // -1 when neither the server nor the local database knows me.
    qint64 myUserId() const;
    User myUser() const;

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onNetworkStateChanged();

private:
    QString m_userName;
    Engine *m_engine;
    Network *m_network;
};
