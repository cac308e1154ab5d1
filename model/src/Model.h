#pragma once

#include "ModelConfig.h"
#include "PingTimes.h"
#include "UserIntercomSummary.h"
#include "UserSessionInfoList.h"

#include <QObject>
#include <QString>

class AttachmentDownloaderPool;
class AttachmentUploadProgressPool;
class Engine;
class EngineEvent;
class ModelEvent;
class MyUserWatcher;
class NavigationHistory;
class OfflineTimeoutCallFinalizer;
class Network;
class UnreadTextMessagesSummary;
class UnreadTextMessagesSummaryWatcher;
class User;
class UserPool;
class RoomPool;

// The runtime (never stored) state of one profile: its parts' transient state, and one
// signal on which every change is announced.
class Model : public QObject
{
    Q_OBJECT

public:
    // Becomes the engine's parent; the network is not owned.
    Model(const QString &userName, const ModelConfig &modelConfig, Engine *engine, Network *network);
    ~Model() override;

    Engine *engine() const { return m_engine; }
    Network *network() const { return m_network; }
    const ModelConfig &modelConfig() const { return m_modelConfig; }
    UserPool *userPool() const { return m_userPool; }
    RoomPool *roomPool() const { return m_roomPool; }
    AttachmentUploadProgressPool *attachmentUploadProgressPool() const { return m_attachmentUploadProgressPool; }
    AttachmentDownloaderPool *attachmentDownloaderPool() const { return m_attachmentDownloaderPool; }
    NavigationHistory *navigationHistory() const { return m_navigationHistory; }
    OfflineTimeoutCallFinalizer *offlineTimeoutCallFinalizer() const { return m_offlineTimeoutCallFinalizer; }
    const PingTimes &pingTimes() const { return m_pingTimes; }
    const UserSessionInfoList &userSessionInfoList() const { return m_userSessionInfoList; }
    const UserIntercomSummary &masterUserIntercomSummary() const { return m_masterUserIntercomSummary; }

    qint64 myUserId() const;
    User myUser() const;
    UnreadTextMessagesSummary unreadTextMessagesSummary() const;
    QString roomDisplayName(qint64 roomId) const;
    // False, logged, for a message the local database does not hold.
    bool isMyTextMessage(qint64 textMessageId) const;

    void setPingTimes(const PingTimes &pingTimes);
    void setUserSessionInfoList(const UserSessionInfoList &userSessionInfoList);
    void onLoggedOut();
    // True from a write the local database could not store (StorageFailedModelEvent)
    // until the controller has got back what was lost (onStorageRecovered).
    bool isLocalCopyIncomplete() const { return m_isLocalCopyIncomplete; }
    // Announces StorageRecoveredModelEvent when the local copy was incomplete.
    void onStorageRecovered();

signals:
    void modelEvent(const ModelEvent &event);

private slots:
    void onEngineEvent(const EngineEvent &event);
    void onModelEvent(const ModelEvent &event);

private:
    QString m_userName;
    ModelConfig m_modelConfig;
    Engine *m_engine;
    Network *m_network;
    MyUserWatcher *m_myUserWatcher;
    UserPool *m_userPool;
    RoomPool *m_roomPool;
    AttachmentUploadProgressPool *m_attachmentUploadProgressPool;
    AttachmentDownloaderPool *m_attachmentDownloaderPool;
    UnreadTextMessagesSummaryWatcher *m_unreadTextMessagesSummaryWatcher;
    UserIntercomSummary m_masterUserIntercomSummary;
    PingTimes m_pingTimes;
    UserSessionInfoList m_userSessionInfoList;
    NavigationHistory *m_navigationHistory;
    OfflineTimeoutCallFinalizer *m_offlineTimeoutCallFinalizer = nullptr;
    bool m_isLocalCopyIncomplete = false;
};
