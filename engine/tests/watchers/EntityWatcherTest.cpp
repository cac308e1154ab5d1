// Entity watchers and the attachment presenter: which events reach which signals, in
// which order, and which are ignored.
#include "../fixtures/EngineFixture.h"

#include "AttachmentDownloadTaskEngine.h"
#include "AttachmentEngine.h"
#include "RoomEngine.h"
#include "ServerPropertyEngine.h"
#include "SmtpServerOptions.h"
#include "TextMessageEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserToRoomRelationEngine.h"
#include "entity_watchers/EntityWatchers.h"

#include <QBuffer>
#include <QImage>
#include <QMetaMethod>

#include "UserPicture.h"

namespace engine_test {
namespace {

// Records the names of every signal a watcher emits, in order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // Connects to the signals the watcher's own class declares. The watcher must outlive the use
    // of the recorder, which keeps a plain pointer to it.
    explicit SignalRecorder(QObject *watcher)
    {
        const QMetaObject *meta = watcher->metaObject();
        // Starting at methodOffset leaves out inherited methods, so QObject's own signals, such as
        // destroyed, never show up in the lists the tests compare.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            const QString name = QString::fromLatin1(method.name());
            // Any signal of the watcher, whatever its arguments, is recorded by name.
            QObject::connect(watcher, method, this, metaObject()->method(metaObject()->indexOfSlot("record()")));
            m_names.insert(i, name);
        }
        m_watcher = watcher;
    }

public:
    // Hands over the names gathered since the last call and forgets them, so each check covers
    // only the steps just before it.
    QStringList take()
    {
        const QStringList result = m_emitted;
        m_emitted.clear();
        return result;
    }

public slots:
    void record()
    {
        // The index is valid only while a signal is calling this slot, so record() must not be
        // called directly. It counts from the start of the sender's whole method table, inherited
        // part included, and can be passed to method() unchanged.
        const int index = senderSignalIndex();
        m_emitted.append(m_watcher->metaObject()->method(index).name());
    }

private:
    // Not owned; the tests declare the recorder after the watcher, so it is destroyed first.
    QObject *m_watcher = nullptr;
    QHash<int, QString> m_names;
    QStringList m_emitted;
};

// Users 1 to 3 share room 5. Rooms 2 and 3 reuse ids that users have too, so a watcher that mixed
// up user and room ids would be caught.
class EntityWatcherTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        for (const qint64 userId : {1, 2, 3})
            m_engine->userEngine()->createUser(makeUser(userId, QStringLiteral("user%1").arg(userId)));
        m_engine->roomEngine()->createRoom(makeRoom(5), makeRelations(5, {1, 2, 3}));
        m_engine->roomEngine()->createRoom(makeRoom(6), makeRelations(6, {1}));
        m_engine->roomEngine()->createRoom(makeRoom(2), makeRelations(2, {1, 3}));
        m_engine->roomEngine()->createRoom(makeRoom(3), makeRelations(3, {1}));
    }
};

TEST_F(EntityWatcherTest, RoomWatcherFollowsItsRoomOnly)
{
    RoomWatcher watcher(5, m_engine, nullptr);
    SignalRecorder recorder(&watcher);
    // Room 6 exists and really changes, so the silence comes from the watcher comparing ids.
    m_engine->roomEngine()->updateRoom(makeRoom(6, RoomType::Public, QStringLiteral("other")));
    EXPECT_TRUE(recorder.take().isEmpty());
    m_engine->roomEngine()->updateRoom(makeRoom(5, RoomType::Public, QStringLiteral("renamed")));
    // The specific signal comes first, then the combined one for listeners that need not know
    // which of the two happened. The other watchers with such a pair keep the same order.
    EXPECT_EQ(recorder.take(), (QStringList{"roomUpdated", "roomUpdatedOrDeleted"}));
    m_engine->roomEngine()->deleteRoomByRoomId(5);
    EXPECT_EQ(recorder.take(), (QStringList{"roomDeleted", "roomUpdatedOrDeleted"}));
}

TEST_F(EntityWatcherTest, MembershipWatcherComparesBothIds)
{
    UserToRoomRelationWatcher watcher(1, 2, m_engine, nullptr);
    SignalRecorder recorder(&watcher);
    // Same user but another room, then same room but another user. Both memberships exist, so each
    // deletion matches one of the two ids, and one match is not enough.
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(1, 3);
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(3, 2);
    EXPECT_TRUE(recorder.take().isEmpty());
    UserToRoomRelationProperties properties;
    properties.setPinned(true);
    m_engine->userToRoomRelationEngine()->updateUserToRoomRelation(UserToRoomRelation(1, 2, properties));
    EXPECT_EQ(recorder.take(), (QStringList{"userToRoomRelationUpdated", "userToRoomRelationUpdatedOrDeleted"}));
    // Only the membership ends here; user 1 and room 2 both remain, and the watcher still reports
    // a deletion.
    m_engine->userToRoomRelationEngine()->deleteUserToRoomRelationByUserIdAndRoomId(1, 2);
    EXPECT_EQ(recorder.take(), (QStringList{"userToRoomRelationDeleted", "userToRoomRelationUpdatedOrDeleted"}));
}

TEST_F(EntityWatcherTest, TextMessageWatcherGetsNewAndOldMessageFromABatch)
{
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(10, 1, 5));
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(11, 1, 5));
    TextMessageWatcher watcher(11, m_engine, nullptr);
    QList<QPair<QString, QString>> updates;
    int deletions = 0;
    // SignalRecorder keeps names only, so lambdas are used here to look at the arguments.
    QObject::connect(&watcher, &TextMessageWatcher::textMessageUpdated,
                     [&updates](const TextMessage &message, const TextMessage &old) {
                         updates.append({message.text(), old.text()});
                     });
    QObject::connect(&watcher, &TextMessageWatcher::textMessageDeleted, [&deletions] { ++deletions; });

    // A new message in the same room must not count as an update; the size check further down
    // would notice it.
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(12, 1, 5));
    TextMessage a = makeTextMessage(10, 1, 5, 0, 2000);
    a.setText(QStringLiteral("a2"));
    TextMessage b = makeTextMessage(11, 1, 5, 0, 2000);
    b.setText(QStringLiteral("b2"));
    // Both messages exist already, so the batch acts as an update of 10 and 11. The watcher has to
    // pick its own message out of the set and signal once.
    m_engine->textMessageEngine()->createOrUpdateTextMessages(TextMessageSet(QList<TextMessage>{a, b}));
    ASSERT_EQ(updates.size(), 1);
    // The new message is the first argument and the old one the second. "text 11" is the text the
    // message was created with, so the old state is still at hand when the signal is sent.
    EXPECT_EQ(updates.at(0), (QPair<QString, QString>{"b2", "text 11"}));
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(10);
    EXPECT_EQ(deletions, 0);
    m_engine->textMessageEngine()->deleteTextMessageByTextMessageId(11);
    EXPECT_EQ(deletions, 1);
}

TEST_F(EntityWatcherTest, ServerPropertyWatcherPassesTheEventOfItsTypeOnly)
{
    ServerPropertyWatcher watcher(ServerPropertyType::SmtpServerOptions, m_engine, nullptr);
    QList<ServerPropertyType::Value> seen;
    // Storing the type carried by the event, and not just a count, shows that the event itself is
    // passed on.
    QObject::connect(&watcher, &ServerPropertyWatcher::serverPropertyChanged,
                     [&seen](const ServerPropertyChangedEngineEvent &event) {
                         seen.append(event.serverProperty().type().value());
                     });
    // A property of another type is written first, which the watcher has to ignore.
    m_engine->serverPropertyEngine()->setBasicGlobalPermissions(GlobalPermissions::allDenied());
    EXPECT_TRUE(seen.isEmpty());
    const SmtpServerOptions options(QStringLiteral("mail.example"), 25, QStringLiteral("u"), QStringLiteral("p"),
                                    QStringLiteral("a@mail.example"), QStringLiteral("A"), false, false);
    m_engine->serverPropertyEngine()->setSmtpServerOptions(options);
    EXPECT_EQ(seen, QList<ServerPropertyType::Value>{ServerPropertyType::SmtpServerOptions});
}

TEST_F(EntityWatcherTest, UserAndPictureWatchers)
{
    UserWatcher watcher(2, m_engine, nullptr);
    UserPictureWatcher picture(2, m_engine, nullptr);
    SignalRecorder recorder(&watcher);
    SignalRecorder pictureRecorder(&picture);
    // A user without a picture gives empty data, not an error.
    EXPECT_TRUE(picture.userPictureData().isEmpty());
    m_engine->userEngine()->updateUser(makeUser(3, QStringLiteral("user3b")));
    EXPECT_TRUE(recorder.take().isEmpty());
    m_engine->userEngine()->updateUser(makeUser(2, QStringLiteral("user2b")));
    EXPECT_EQ(recorder.take(), (QStringList{"userUpdated", "userUpdatedOrDeleted"}));

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The format has to be named, because a buffer has no file name from which it could be
    // derived.
    image.save(&buffer, "PNG");
    m_engine->userPictureEngine()->createOrUpdateUserPicture(UserPicture(2, png, UserPictureProperties(), 1000, 1000));
    // Creating and deleting a picture give the same single signal, unlike the paired signals of
    // UserWatcher. A receiver has to ask for userPictureData() again to learn what is there now.
    EXPECT_EQ(pictureRecorder.take(), QStringList{"changed"});
    EXPECT_EQ(picture.userPictureData(), png);
    m_engine->userPictureEngine()->deleteUserPictureByUserId(2);
    EXPECT_EQ(pictureRecorder.take(), QStringList{"changed"});

    // The picture was deleted before the user, so its signal above cannot stem from this step.
    m_engine->userEngine()->deleteUserByUserId(2);
    EXPECT_EQ(recorder.take(), (QStringList{"userDeleted", "userUpdatedOrDeleted"}));
}

TEST_F(EntityWatcherTest, AttachmentWatchersAndPresenter)
{
    // The attachments below belong to message 10 in room 5, so it is created first.
    m_engine->textMessageEngine()->createTextMessage(makeTextMessage(10, 1, 5));
    // All four are made for id 50 before that attachment exists. A watcher needs only the id and
    // does not require its entity to be there.
    AttachmentWatcher attachment(50, m_engine, nullptr);
    AttachmentDownloadTaskWatcher download(50, m_engine, nullptr);
    AttachmentUploadTaskWatcher upload(50, m_engine, nullptr);
    AttachmentPresenter presenter(50, m_engine, nullptr);
    SignalRecorder attachmentSignals(&attachment);
    SignalRecorder downloadSignals(&download);
    SignalRecorder uploadSignals(&upload);
    SignalRecorder presenterSignals(&presenter);

    m_engine->attachmentEngine()->createAttachment(makeAttachment(50, 10, 5), false);
    m_engine->attachmentEngine()->createAttachment(makeAttachment(51, 10, 5), false);
    // Creating the watched attachment is silent too: AttachmentWatcher reports updates and
    // deletions only, and the presenter does not react either.
    EXPECT_TRUE(attachmentSignals.take().isEmpty());
    EXPECT_TRUE(presenterSignals.take().isEmpty());

    const QString path = m_dir.filePath(QStringLiteral("file50.txt"));
    m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
        AttachmentDownloadTask(50, path, AttachmentDownloadTaskState::Active));
    // A second task for attachment 51 is added before the check, so the single "changed" below
    // also shows that the presenter skips other attachments.
    m_engine->attachmentDownloadTaskEngine()->createAttachmentDownloadTask(
        AttachmentDownloadTask(51, path + "1", AttachmentDownloadTaskState::Active));
    // The new task is silent for its watcher but not for the presenter, which also has to react
    // when a download starts.
    EXPECT_TRUE(downloadSignals.take().isEmpty());
    EXPECT_EQ(presenterSignals.take(), QStringList{"changed"});
    m_engine->attachmentDownloadTaskEngine()->updateAttachmentDownloadTask(
        AttachmentDownloadTask(50, path, AttachmentDownloadTaskState::Paused));
    EXPECT_EQ(downloadSignals.take(), (QStringList{"attachmentDownloadTaskUpdated", "attachmentDownloadTaskUpdatedOrDeleted"}));
    // The presenter condenses the event into one signal, where the task watcher sends two.
    EXPECT_EQ(presenterSignals.take(), QStringList{"changed"});
    m_engine->attachmentDownloadTaskEngine()->deleteAttachmentDownloadTaskByAttachmentId(50);
    EXPECT_EQ(downloadSignals.take(), (QStringList{"attachmentDownloadTaskDeleted", "attachmentDownloadTaskUpdatedOrDeleted"}));
    // Once the task is gone, the presenter has to change again, as the attachment no longer has a
    // download.
    EXPECT_EQ(presenterSignals.take(), QStringList{"changed"});
    // Uploads and downloads can carry the same attachment id, so this watcher must go by the kind
    // of event as well. It stayed silent through the whole life of the download task.
    EXPECT_TRUE(uploadSignals.take().isEmpty());

    m_engine->attachmentEngine()->updateAttachmentState(50, AttachmentState::ReadyForDownloadFromServerToClient);
    EXPECT_EQ(attachmentSignals.take(), (QStringList{"attachmentUpdated", "attachmentUpdatedOrDeleted"}));
    // The presenter follows the attachment as well as its tasks, so a change of state reaches it
    // without any task.
    EXPECT_EQ(presenterSignals.take(), QStringList{"changed"});
    // The other attachment goes first, while 50 still exists, so a watcher that ignored the id
    // would signal too early.
    m_engine->attachmentEngine()->deleteAttachmentByAttachmentId(51);
    EXPECT_TRUE(attachmentSignals.take().isEmpty());
    EXPECT_TRUE(presenterSignals.take().isEmpty());
    m_engine->attachmentEngine()->deleteAttachmentByAttachmentId(50);
    EXPECT_EQ(attachmentSignals.take(), (QStringList{"attachmentDeleted", "attachmentUpdatedOrDeleted"}));
    // Deletion reaches the presenter as the same "changed", so a listener cannot tell from the
    // signal alone that the attachment is gone.
    EXPECT_EQ(presenterSignals.take(), QStringList{"changed"});
}

} // namespace
} // namespace engine_test

#include "EntityWatcherTest.moc"
