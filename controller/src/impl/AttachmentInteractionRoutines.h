#pragma once

#include "impl/InteractionRoutine.h"

#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QStringList>

namespace client_server_protocol {
class AttachmentChecksumCalculationProgressBroadcast;
class AttachmentUploadProgressEvent;
class CreateAttachmentResponse;
} // namespace client_server_protocol

namespace controller_impl {

class AttachmentUploaderPool;

// The display name of a file path.
class AttachmentInfo
{
public:
    static QString displayFileName(const QString &filePathName);
};

// Turns the user's files into attachments: one create request per file, an upload task
// per created attachment; feeds the upload progress into the profile's state.
class AttachmentUploadInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    AttachmentUploadInteractionRoutine(ControllerNeeds *needs, QObject *parent);

    void startAttachFilesWorkflow(qint64 textMessageId, const QStringList &filePathNames);
    void startSendFilesWorkflow(qint64 roomId, const QStringList &filePathNames);
    void sendCreateAttachmentRequest(const QString &filePathName, qint64 roomId, qint64 textMessageId);

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onEngineEvent(const EngineEvent &event) override;

    AttachmentUploaderPool *uploaderPool() const { return m_uploaderPool; }

private:
    void handle(const client_server_protocol::CreateAttachmentResponse &response);

    QMap<int, QFileInfo> m_requestIdToFileInfo;
    AttachmentUploaderPool *m_uploaderPool;
};

// Starts a metadata parser for every new upload task, which sends the thumbnail.
class AttachmentMetadataParserInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    using InteractionRoutine::InteractionRoutine;

    void onEngineEvent(const EngineEvent &event) override;
};

// Applies the server's attachment events; asks for a thumbnail when one appears.
class AttachmentMiscInteractionRoutine : public InteractionRoutine
{
    Q_OBJECT

public:
    using InteractionRoutine::InteractionRoutine;

    void onNetworkMessage(const client_server_protocol::NetworkMessage &message) override;
    void onEngineEvent(const EngineEvent &event) override;
};

// Reads the picture of one attachment file off the GUI thread and sends its thumbnail,
// unless the attachment was deleted meanwhile; then deletes itself.
class AttachmentFileMetadataParser : public QObject
{
    Q_OBJECT

public:
    AttachmentFileMetadataParser(const QString &filePathName, qint64 attachmentId, Network *network, Engine *engine,
                                 QObject *parent);

    void start();

public slots:
    void onMetadataReady(const QImage &image);
    void onEngineEvent(const EngineEvent &event);

private:
    QString m_filePathName;
    qint64 m_attachmentId;
    Network *m_network;
};

} // namespace controller_impl
