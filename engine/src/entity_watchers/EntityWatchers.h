#pragma once

// Watchers of one entity: each turns the engine's event stream into narrow signals about
// the entity it was built for. A watcher keeps no copy of the entity and keeps watching
// after the entity is deleted.

#include "ServerPropertyType.h"

#include <QByteArray>
#include <QObject>

class Engine;
class EngineEvent;
class ServerPropertyChangedEngineEvent;
class TextMessage;

class RoomWatcher : public QObject
{
    Q_OBJECT

public:
    RoomWatcher(qint64 roomId, Engine *engine, QObject *parent);

signals:
    void roomUpdated();
    void roomDeleted();
    void roomUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_roomId;
};

class ServerPropertyWatcher : public QObject
{
    Q_OBJECT

public:
    ServerPropertyWatcher(const ServerPropertyType &serverPropertyType, Engine *engine, QObject *parent);

signals:
    void serverPropertyChanged(const ServerPropertyChangedEngineEvent &event);

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    ServerPropertyType m_serverPropertyType;
};

class TextMessageWatcher : public QObject
{
    Q_OBJECT

public:
    TextMessageWatcher(qint64 textMessageId, Engine *engine, QObject *parent);

signals:
    // The old message is null when the event lacks it.
    void textMessageUpdated(const TextMessage &textMessage, const TextMessage &oldTextMessage);
    void textMessageDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_textMessageId;
};

class UserPictureWatcher : public QObject
{
    Q_OBJECT

public:
    UserPictureWatcher(qint64 userId, Engine *engine, QObject *parent);

    // The picture's image data; empty when the user has no picture.
    QByteArray userPictureData() const;

signals:
    void changed();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
    Engine *m_engine;
};

class UserToRoomRelationWatcher : public QObject
{
    Q_OBJECT

public:
    UserToRoomRelationWatcher(qint64 userId, qint64 roomId, Engine *engine, QObject *parent);

signals:
    void userToRoomRelationUpdated();
    void userToRoomRelationDeleted();
    void userToRoomRelationUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
    qint64 m_roomId;
};

class UserWatcher : public QObject
{
    Q_OBJECT

public:
    UserWatcher(qint64 userId, Engine *engine, QObject *parent);

signals:
    void userUpdated();
    void userDeleted();
    void userUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_userId;
};

class AttachmentWatcher : public QObject
{
    Q_OBJECT

public:
    AttachmentWatcher(qint64 attachmentId, Engine *engine, QObject *parent);

signals:
    void attachmentUpdated();
    void attachmentDeleted();
    void attachmentUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_attachmentId;
};

class AttachmentUploadTaskWatcher : public QObject
{
    Q_OBJECT

public:
    AttachmentUploadTaskWatcher(qint64 attachmentId, Engine *engine, QObject *parent);

signals:
    void attachmentUploadTaskUpdated();
    void attachmentUploadTaskDeleted();
    void attachmentUploadTaskUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_attachmentId;
};

class AttachmentDownloadTaskWatcher : public QObject
{
    Q_OBJECT

public:
    AttachmentDownloadTaskWatcher(qint64 attachmentId, Engine *engine, QObject *parent);

signals:
    void attachmentDownloadTaskUpdated();
    void attachmentDownloadTaskDeleted();
    void attachmentDownloadTaskUpdatedOrDeleted();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_attachmentId;
};

// One signal for every change of an attachment or of its transfer tasks (the creation of
// the attachment itself excepted).
class AttachmentPresenter : public QObject
{
    Q_OBJECT

public:
    AttachmentPresenter(qint64 attachmentId, Engine *engine, QObject *parent);

signals:
    void changed();

private slots:
    void onEngineEvent(const EngineEvent &event);

private:
    qint64 m_attachmentId;
};
