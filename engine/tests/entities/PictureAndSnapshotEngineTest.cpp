// User and room pictures with the thumbnails, and the session snapshots.
#include "../fixtures/EngineFixture.h"

#include "EngineError.h"
#include "RoomEngine.h"
#include "RoomPictureEngine.h"
#include "UserEngine.h"
#include "UserPictureEngine.h"
#include "UserSessionSnapshotEngine.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>

namespace engine_test {
namespace {

// Encodes a solid red image. One colour can't show where parts of the picture end up, so this
// serves the checks on size and presence, and twoColourPicture those on position.
QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    // The buffer works on the address of bytes, so what save writes is already in the array that
    // is returned.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture whose left half is red and right half blue, in the given format.
QByteArray twoColourPicture(int width, int height, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < height; ++y) {
        // Integer division sets the border: a width of 20 gives red columns 0 to 9 and blue
        // columns 10 to 19.
        for (int x = width / 2; x < width; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PictureAndSnapshotEngineTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first because the next lines already use m_engine.
        EngineFixture::SetUp();
        m_engine->userEngine()->createUser(makeUser(1, QStringLiteral("alice")));
        // User 1 has to exist by now, as a room is refused when one of its relations names an
        // unknown user.
        m_engine->roomEngine()->createRoom(makeRoom(10), makeRelations(10, {1}));
        // Throws away the events of the two creations, so a test that compares event lists sees
        // its own events alone.
        takeEvents();
    }
};

TEST_F(PictureAndSnapshotEngineTest, AnUpdatedPictureKeepsItsCreatedTime)
{
    UserPictureEngine *pictures = m_engine->userPictureEngine();
    // The small fixed times 100 and 200 can't be mistaken for clock readings, which shows below
    // which time was kept and which was renewed.
    pictures->createOrUpdateUserPicture(UserPicture(1, QByteArray("old"), UserPictureProperties(), 100, 200));
    EXPECT_EQ(pictures->findUserPictureByUserId(1).lastModifiedUtcMillis(), 200);

    // Read before the update, so it is a lower bound for the time the engine takes from the clock
    // when the caller passes none.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    pictures->createOrUpdateUserPicture(1, QByteArray("new"), UserPictureProperties());
    const UserPicture stored = pictures->findUserPictureByUserId(1);
    // The creation time comes from the stored picture, as the second call gave no time at all.
    EXPECT_EQ(stored.createdUtcMillis(), 100);
    EXPECT_GE(stored.lastModifiedUtcMillis(), before);
    EXPECT_EQ(stored.imageData(), QByteArray("new"));

    RoomPictureEngine *roomPictures = m_engine->roomPictureEngine();
    roomPictures->createOrUpdateRoomPicture(10, QByteArray("first"), RoomPictureProperties());
    const RoomPicture first = roomPictures->findRoomPictureByRoomId(10);
    // A first store without times has to use one instant for both. Two separate clock readings
    // could differ by a millisecond.
    EXPECT_EQ(first.createdUtcMillis(), first.lastModifiedUtcMillis());
    EXPECT_EQ(roomPictures->roomPictureCount(), 1);

    // For users, the first store and the replacement are announced alike. For rooms, even the
    // first store counts as an update.
    EXPECT_EQ(takeEvents(), (QStringList{QStringLiteral("UserPictureChanged 1"), QStringLiteral("UserPictureChanged 1"),
                                         QStringLiteral("RoomPictureUpdated 10")}));
}

TEST_F(PictureAndSnapshotEngineTest, PicturesOfMissingEntitiesAreRefusedAndDeletionsAlwaysAnnounced)
{
    testkit::LogCapture log;
    // SetUp made user 1 and room 10, so the ids 9 and 99 have no owner to attach a picture to.
    m_engine->userPictureEngine()->createOrUpdateUserPicture(9, QByteArray("x"), UserPictureProperties());
    m_engine->roomPictureEngine()->createOrUpdateRoomPicture(RoomPicture(99, "x", RoomPictureProperties(), 1, 1));
    EXPECT_EQ(log.messages(QtCriticalMsg),
              (QStringList{EngineError::msgUserNotFoundByUserId(9), EngineError::msgRoomNotFoundByRoomId(99)}));
    // Neither the user nor the room has a picture here, yet both deletions are announced. The same
    // list shows that the two refused writes above sent nothing.
    m_engine->userPictureEngine()->deleteUserPictureByUserId(1);
    m_engine->roomPictureEngine()->deleteRoomPictureByRoomId(10);
    EXPECT_EQ(
        takeEvents(), (QStringList{QStringLiteral("UserPictureDeleted 1"), QStringLiteral("RoomPictureDeleted 10")}));
}

TEST_F(PictureAndSnapshotEngineTest, ThumbnailsAreSquareJpegsAndFollowPictureChanges)
{
    UserPictureEngine *pictures = m_engine->userPictureEngine();
    // A known user without a picture gives an empty array.
    EXPECT_TRUE(pictures->findUserThumbnailByUserId(1).isEmpty());

    // The source is far from square, so a 64 by 64 result shows that its proportions are given up.
    pictures->createOrUpdateUserPicture(1, pngOfSize(300, 90), UserPictureProperties());
    const QByteArray thumbnail = pictures->findUserThumbnailByUserId(1);
    // FF D8 opens JPEG data, so the PNG source was encoded anew. The assertion stops here because
    // decoding anything else would make the size check pointless.
    ASSERT_TRUE(thumbnail.startsWith("\xFF\xD8"));
    const QImage decoded = QImage::fromData(thumbnail);
    EXPECT_EQ(decoded.size(), QSize(64, 64));

    // The bytes can't be decoded, so the thumbnail of the previous picture has to go instead of
    // being served for the new one.
    pictures->createOrUpdateUserPicture(1, QByteArray("not an image"), UserPictureProperties());
    EXPECT_TRUE(pictures->findUserThumbnailByUserId(1).isEmpty());
    pictures->deleteUserPictureByUserId(1);
    EXPECT_TRUE(pictures->findUserThumbnailByUserId(1).isEmpty());

    // Whatever the size and format, the picture is squeezed into 64 by 64 with its halves
    // where they were (a large JPEG is decoded at a reduced size straight away).
    const struct
    {
        int width;
        int height;
        const char *format;
    } sources[] = {{2400, 1600, "JPEG"}, {300, 90, "PNG"}, {20, 10, "PNG"}};
    for (const auto &source : sources) {
        // The three widths differ, so the width alone tells in a failure message which source was
        // in use.
        SCOPED_TRACE(source.width);
        pictures->createOrUpdateUserPicture(1, twoColourPicture(source.width, source.height, source.format),
                                            UserPictureProperties());
        const QImage image = QImage::fromData(pictures->findUserThumbnailByUserId(1));
        ASSERT_EQ(image.size(), QSize(64, 64));
        // The colour border falls at x = 32, and the points keep at least 16 pixels away from it.
        // The rows 4 and 60 catch a kept aspect ratio: 300 by 90 would fill about 19 of the 64
        // rows and leave both points outside the picture.
        for (const QPoint &point : {QPoint(8, 32), QPoint(16, 4)}) {
            // Pure red is 255, 0, 0. The margins allow for the losses of JPEG encoding and of
            // scaling.
            EXPECT_GT(qRed(image.pixel(point)), 200);
            EXPECT_LT(qBlue(image.pixel(point)), 60);
        }
        for (const QPoint &point : {QPoint(56, 32), QPoint(48, 60)}) {
            EXPECT_LT(qRed(image.pixel(point)), 60);
            EXPECT_GT(qBlue(image.pixel(point)), 200);
        }
    }

    // A user that arrives later gets a thumbnail: nothing was remembered for the unknown id.
    EXPECT_TRUE(pictures->findUserThumbnailByUserId(2).isEmpty());
    m_engine->userEngine()->createUser(makeUser(2, QStringLiteral("bob")));
    pictures->createOrUpdateUserPicture(UserPicture(2, pngOfSize(10, 20), UserPictureProperties(), 1, 1));
    EXPECT_FALSE(pictures->findUserThumbnailByUserId(2).isEmpty());
}

TEST_F(PictureAndSnapshotEngineTest, SessionSnapshotsOfUnknownUsersAreDropped)
{
    UserSessionSnapshotEngine *snapshots = m_engine->userSessionSnapshotEngine();
    snapshots->setUserSessionSnapshot(UserSessionSnapshot("s1", 1, UserSessionSnapshotProperties(), 5));
    // The same session for a user who is not stored: the old snapshot goes, nothing comes.
    snapshots->setUserSessionSnapshot(UserSessionSnapshot("s1", 9, UserSessionSnapshotProperties(), 6));
    // Snapshot s1 was first stored for the known user 1, so an empty result shows that the refused
    // one still removed it.
    EXPECT_TRUE(snapshots->takeAllUserSessionSnapshots().isEmpty());

    // A mixed list is not refused as a whole: the entry of user 9 is left out and that of user 1
    // stays.
    snapshots->syncUserSessionSnapshots({UserSessionSnapshot("s2", 1, UserSessionSnapshotProperties(), 7),
                                         UserSessionSnapshot("s3", 9, UserSessionSnapshotProperties(), 8)});
    const QList<UserSessionSnapshot> taken = snapshots->takeAllUserSessionSnapshots();
    // Calling first() on an empty list is not allowed, hence the assertion.
    ASSERT_EQ(taken.size(), 1);
    EXPECT_EQ(taken.first().userSessionId(), QByteArray("s2"));
    // Taking the snapshots also removes them, so a second call finds none.
    EXPECT_TRUE(snapshots->takeAllUserSessionSnapshots().isEmpty());

    snapshots->setUserSessionSnapshot(UserSessionSnapshot("s4", 1, UserSessionSnapshotProperties(), 9));
    // Syncing replaces the whole set, so an empty list clears s4 as well.
    snapshots->syncUserSessionSnapshots({});
    EXPECT_TRUE(snapshots->takeAllUserSessionSnapshots().isEmpty());
}

} // namespace
} // namespace engine_test
