#include "testkit/ViewProfilesFixture.h"

#include "StoredEntityPictureNeeds.h"

#include "Model.h"
#include "RoomPicture.h"
#include "RoomPictureEngine.h"
#include "UserPicture.h"
#include "UserPictureEngine.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <functional>
#include <optional>

namespace {

// Strips of red, blue and green: the blue middle is the centre square of a wide picture.
QImage striped(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    const int side = (width - height) / 2;
    painter.fillRect(0, 0, side, height, Qt::red);
    painter.fillRect(side, 0, height, height, Qt::blue);
    painter.fillRect(side + height, 0, side, height, Qt::green);
    return image;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 200 && qRed(pixel) < 60 && qGreen(pixel) < 60;
}

QImage decodedJpeg(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    return reader.read();
}

using StoredEntityPictureNeedsTest = testkit::ViewProfilesFixture;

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
        StoredEntityPictureNeeds other(c.kind, c.entityId + 1000000, context(QStringLiteral("alice")), nullptr);
        EXPECT_TRUE(needs.entityPicture().isNull());
        EXPECT_TRUE(needs.canUpdateEntityPicture());
        int updates = 0;
        int otherUpdates = 0;
        QObject::connect(&needs, &EntityPictureEditorNeeds::entityPictureUpdated, &needs, [&] { ++updates; });
        QObject::connect(&other, &EntityPictureEditorNeeds::entityPictureUpdated, &other, [&] { ++otherUpdates; });

        needs.updateEntityPicture(striped(1600, 900));
        ASSERT_TRUE(eventually([&] { return c.storedForBob().has_value(); }));
        const QImage received = decodedJpeg(*c.storedForBob());
        EXPECT_EQ(received.size(), QSize(400, 400));
        EXPECT_TRUE(isBluish(received.pixel(10, 10)));
        EXPECT_TRUE(isBluish(received.pixel(390, 390)));
        ASSERT_TRUE(eventually([&] { return updates > 0 && needs.entityPicture().size() == QSize(400, 400); }));
        // A host made now starts from the stored picture.
        EXPECT_EQ(StoredEntityPictureNeeds(c.kind, c.entityId, context(QStringLiteral("alice")), nullptr)
                      .entityPicture()
                      .size(),
                  QSize(400, 400));

        needs.updateEntityPicture(QImage());
        EXPECT_TRUE(eventually([&] { return !c.storedForBob().has_value(); }));
        EXPECT_TRUE(eventually([&] { return needs.entityPicture().isNull(); }));
        EXPECT_EQ(otherUpdates, 0);
    }
}

} // namespace
