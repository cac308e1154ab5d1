/*
 * Works out my user id from two sources, the server's answer and the local users, and announces
 * when a login shows that the two disagree.
 */
#include "MyUserWatcher.h"

#include "Engine.h"
#include "ModelEvents.h"
#include "Network.h"
#include "User.h"
#include "UserEngine.h"

MyUserWatcher::MyUserWatcher(const QString &userName, Engine *engine, Network *network, QObject *parent)
    : QObject(parent)
    , m_userName(userName)
    , m_engine(engine)
    , m_network(network)
{
    connect(m_network, &Network::networkStateChanged, this, &MyUserWatcher::onNetworkStateChanged);
}

qint64 MyUserWatcher::myUserId() const
{
    // -1 marks that the network has no id, and only then does the login name decide.
    if (m_network->myUserId() != -1)
        return m_network->myUserId();
    const User user = m_engine->userEngine()->findUserByUserName(m_userName);
    return user.isNull() ? -1 : user.userId();
}

User MyUserWatcher::myUser() const
{
    return m_engine->userEngine()->findUserByUserId(myUserId());
}

void MyUserWatcher::onNetworkStateChanged()
{
    if (!m_network->isLoggedIn())
        return;
    // Without a local user of that name nothing is announced, as no earlier id differs.
    const User user = m_engine->userEngine()->findUserByUserName(m_userName);
    if (!user.isNull() && user.userId() != m_network->myUserId())
        emit modelEvent(MyUserIdChangedModelEvent());
}
