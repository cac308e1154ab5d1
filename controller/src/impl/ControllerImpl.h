/*
 * Declares the controller that ties the network, the model, the interaction routines and the
 * synchronizer together behind the Controller interface.
 */
#pragma once

#include "Controller.h"

#include <QPointer>

class ControllerNeeds;
class Model;
class Network;

namespace client_server_protocol {
class DataSyncRequiredEvent;
class NetworkMessage;
class ServerErrorEvent;
} // namespace client_server_protocol

namespace controller_impl {

class AttachmentUploadInteractionRoutine;
class StorageRecovery;
class Synchronizer;

class ControllerImpl : public Controller
{
    Q_OBJECT

public:
    explicit ControllerImpl(ControllerNeeds *needs);
    ~ControllerImpl() override;

    void startSyncCycle() override;
    void startForceSyncUsers() override;
    const SyncProgressInfo &syncProgressInfo() const override;
    void startAttachFilesWorkflow(qint64 textMessageId, const QStringList &filePathNames) override;
    void startSendFilesWorkflow(qint64 roomId, const QStringList &filePathNames) override;

private slots:
    void onNetworkStateChanged();
    void onIncomingMessage(const client_server_protocol::NetworkMessage &message);

private:
    void process(const client_server_protocol::DataSyncRequiredEvent &event);
    void process(const client_server_protocol::ServerErrorEvent &event);

    // Needed beyond the constructor, as each new synchronizer is built from it, so it must outlive
    // the controller's last cycle.
    ControllerNeeds *m_needs;
    Model *m_model;
    Network *m_network;
    // Becomes null by itself when the synchronizer is deleted, so null means that no cycle exists.
    QPointer<Synchronizer> m_synchronizer;
    // Set in the constructor and not deleted here: the controller is passed to it as its parent.
    AttachmentUploadInteractionRoutine *m_attachmentUploadRoutine = nullptr;
    StorageRecovery *m_storageRecovery = nullptr;
};

} // namespace controller_impl
