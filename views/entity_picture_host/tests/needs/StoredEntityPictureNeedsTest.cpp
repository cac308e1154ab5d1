/*
 * Checks the picture conversion on its own and then the whole round trip between two profiles.
 * Alice's host sends a picture, bob's engine shows that it arrived, and alice's host must pick up
 * the change from her own engine's events. Both kinds go through the same steps, first setting and
 * then removing. As requests and events take time, the results are polled with eventually.
 */
#include "testkit/ViewProfilesFixture.h"

#include "StoredEntityPictureNeeds.h"

#include "Model.h"
#include "RoomPicture.h"
#include "RoomPictureEngine.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"

#include "testkit/EncodedImages.h"

#include <QTransform>

#include <functional>
#include <optional>

namespace {

using testkit::decodedImage;
using testkit::isBluish;
using testkit::stripedImage;

// A wrong format is recorded as a failure but does not stop the test; the image is still returned
// for the caller's checks.
QImage decodedJpeg(const QByteArray &bytes)
{
    QByteArray format;
    const QImage image = decodedImage(bytes, &format);
    EXPECT_EQ(format, QByteArray("jpeg"));
    return image;
}

using StoredEntityPictureNeedsTest = testkit::ViewProfilesFixture;

TEST_F(StoredEntityPictureNeedsTest, ThePictureSentIsTheCentreSquareAt400Pixels)
{
    struct Case
    {
        const char *what;
        QImage image;
    };
    // Smaller than the target on both sides, so this case covers enlarging, where the other two
    // shrink.
    QImage small(100, 100, QImage::Format_RGB32);
    small.fill(Qt::blue);
    const Case cases[] = {
        {"1600 by 900", stripedImage(1600, 900)},
        {"900 by 1600", stripedImage(1600, 900).transformed(QTransform().rotate(90))},
        {"100 by 100, enlarged", small},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage sent = decodedJpeg(StoredEntityPictureNeeds::encodedPicture(c.image));
        // Stops the test on a wrong size, as the points below are read from a 400 x 400 image.
        ASSERT_EQ(sent.size(), QSize(400, 400));
        // The centre square of 1600 x 900 starts (1600 - 900) / 2 = 350 pixels from the left, and
        // point 2 of 400 lies about 4.5 source pixels further in. The corners therefore show
        // whether the crop is centred. The test asks for a bluish colour, not an exact one,
        // because JPEG changes pixel values.
        for (const QPoint corner : {QPoint(2, 2), QPoint(397, 2), QPoint(2, 397), QPoint(397, 397), QPoint(200, 200)})
            EXPECT_TRUE(isBluish(sent.pixel(corner))) << corner.x() << "," << corner.y();
    }
    EXPECT_TRUE(StoredEntityPictureNeeds::encodedPicture(QImage()).isEmpty());
}

// Alice sets and removes her own picture and the Design room's; bob's store follows, and so
// does alice's host, while a host of another entity of the same kind hears nothing.
TEST_F(StoredEntityPictureNeedsTest, EachKindSendsTheCentreSquareFollowsTheStoreAndRemovesIt)
{
    const qint64 alice = profile(QStringLiteral("alice"))->model()->myUserId();
    const qint64 design = roomId(QStringLiteral("alice"), QStringLiteral("Design"));
    Engine *bobs = profile(QStringLiteral("bob"))->engine();
    struct Case
    {
        const char *name;
        StoredEntityPictureKind kind;
        qint64 entityId;
        // A function and not a value, so that each poll reads bob's store afresh.
        std::function<std::optional<QByteArray>()> storedForBob;
    };
    const Case cases[] = {
        {"user", StoredEntityPictureKind::UserPicture, alice,
         [&]() -> std::optional<QByteArray> {
             const UserPicture picture = bobs->userPictureEngine()->findUserPictureByUserId(alice);
             return picture.isNull() ? std::nullopt : std::optional(picture.imageData());
         }},
        {"room", StoredEntityPictureKind::RoomPicture, design,
         [&]() -> std::optional<QByteArray> {
             const RoomPicture picture = bobs->roomPictureEngine()->findRoomPictureByRoomId(design);
             return picture.isNull() ? std::nullopt : std::optional(picture.imageData());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StoredEntityPictureNeeds needs(c.kind, c.entityId, context(QStringLiteral("alice")), nullptr);
        // Has the same kind but another id, so alice's events pass its type check and must be
        // turned away by the id comparison.
        StoredEntityPictureNeeds other(c.kind, c.entityId + 1000000, context(QStringLiteral("alice")), nullptr);
        // Relies on the entity having no picture when its case starts.
        EXPECT_TRUE(needs.entityPicture().isNull());
        EXPECT_TRUE(needs.canUpdateEntityPicture());
        int updates = 0;
        int otherUpdates = 0;
        QObject::connect(&needs, &EntityPictureEditorNeeds::entityPictureUpdated, &needs, [&] { ++updates; });
        QObject::connect(&other, &EntityPictureEditorNeeds::entityPictureUpdated, &other, [&] { ++otherUpdates; });

        needs.updateEntityPicture(stripedImage(1600, 900));
        // An assertion that ends the test, because the next line dereferences the optional.
        ASSERT_TRUE(eventually([&] { return c.storedForBob().has_value(); }));
        const QImage received = decodedJpeg(*c.storedForBob());
        EXPECT_EQ(received.size(), QSize(400, 400));
        EXPECT_TRUE(isBluish(received.pixel(10, 10)));
        EXPECT_TRUE(isBluish(received.pixel(390, 390)));
        // Waits separately from bob's check, since the two profiles learn of the change
        // independently.
        ASSERT_TRUE(eventually([&] { return updates > 0 && needs.entityPicture().size() == QSize(400, 400); }));
        // A host made now starts from the stored picture.
        EXPECT_EQ(StoredEntityPictureNeeds(c.kind, c.entityId, context(QStringLiteral("alice")), nullptr)
                      .entityPicture()
                      .size(),
                  QSize(400, 400));

        // The null image is encoded as empty bytes, which both stores must then report as no
        // picture.
        needs.updateEntityPicture(QImage());
        EXPECT_TRUE(eventually([&] { return !c.storedForBob().has_value(); }));
        EXPECT_TRUE(eventually([&] { return needs.entityPicture().isNull(); }));
        // Counted after the set and the removal have both reached alice's host, so it covers both
        // events.
        EXPECT_EQ(otherUpdates, 0);
    }
}

} // namespace
