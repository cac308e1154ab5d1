/*
 * Checks the drawing task by its pixels. A Picture describes one drawing, draw() turns it into a
 * task and calls createImage() on the test's own thread, and many tests compare the result with a
 * plain drawing onto which composed() paints the expected overlays. Those overlays come from the
 * same drawers, so what is tested is their choice, position and scale. Further tests cover
 * cancelling, the registry of tasks, the image cache and the options value.
 */
#include "impl/DrawUserPictureTask.h"
#include "impl/DrawUserPictureTaskRegistry.h"

#include "AdminRoleIndicatorDrawer.h"
#include "CaptionCache.h"
#include "ModeratorRoleIndicatorDrawer.h"
#include "PingScoresIndicatorDrawer.h"
#include "PlaceholderDrawer.h"
#include "UserIntercomSummaryDrawer.h"
#include "UserPresenceIndicatorDrawer.h"

#include "testkit/EncodedImages.h"

#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace user_picture_feeder_impl;

namespace {

// Me is passed to each drawing as the current user, so a Picture whose userId is Me is drawn as my
// own.
constexpr qint64 Me = 1;
constexpr qint64 Other = 2;
constexpr qint64 Room = 10;
const QColor Avatar(40, 120, 200);

// The inputs of one drawing. The defaults give a 100 x 100 dip avatar of another user with no
// overlay, so that a test sets just what it is about. A non-null liveImage is used in place of
// bytes.
struct Picture
{
    QSize size = QSize(100, 100);
    double ratio = 1.0;
    qint64 userId = Other;
    UserPictureOptions options;
    UserIntercomSummary intercom;
    QList<QList<qint16>> pingTimes;
    UserStatus userStatus = UserStatus::Active;
    PresenceStatus presence = PresenceStatus::Available;
    bool isAdmin = false;
    bool isModerator = false;
    QByteArray bytes = testkit::encodedImage(QSize(40, 40), Avatar);
    QImage liveImage;
};

// An empty set of caches, so that a drawing cannot pick up images left by an earlier one.
UserPictureFeederSharedCaches newCaches()
{
    return UserPictureFeederSharedCaches(std::make_shared<UserPictureFeederCaches>());
}

// Draws on the calling thread and returns the picture. The default argument is evaluated anew for
// each call, so calls without caches share nothing through them; a test that wants to see reuse
// must pass the same caches twice.
QImage draw(const Picture &p, const UserPictureFeederSharedCaches &caches = newCaches())
{
    const DrawUserPictureTaskOptions options(p.size, DpiInfo(96, 96, p.ratio), Room, p.userId, Me, p.options,
                                             p.intercom, p.pingTimes, p.userStatus, p.presence, p.isAdmin,
                                             p.isModerator);
    // A fresh id for each task, because a new task cancels the registered one of the same feeder.
    static qint64 feederId = 1000;
    std::unique_ptr<DrawUserPictureTask> task;
    if (p.liveImage.isNull()) {
        task = std::make_unique<DrawUserPictureTask>(++feederId, QStringLiteral("Alice Example"),
                                                     UserPicture(p.userId, p.bytes, UserPictureProperties(), 1, 1),
                                                     options, caches);
    } else {
        task = std::make_unique<DrawUserPictureTask>(++feederId, QStringLiteral("Alice Example"), p.liveImage,
                                                     options, caches);
    }
    // The unique_ptr owns the task, so the task must not be deleted by a thread pool as well.
    task->setAutoDelete(false);
    return task->createImage();
}

// The base picture with an overlay image painted at a pixel position: what the drawing
// must produce there.
QImage composed(const QImage &base, const QImage &overlay, const QPoint &pixelPosition)
{
    QImage result = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // With ratio 1 on both images the painter counts in pixels. Left at ratio 2, the target would
    // turn position 80 into pixel 160, although the callers have already multiplied by the ratio.
    result.setDevicePixelRatio(1);
    QImage pixels = overlay;
    pixels.setDevicePixelRatio(1);
    QPainter painter(&result);
    painter.drawImage(pixelPosition, pixels);
    // The painter has to let go of result before the image is returned.
    painter.end();
    return result;
}

// Compares one rectangle, given in pixels, of both images after bringing them to the same format
// and ratio, so that size and pixel content decide. The check of constBits() makes a null first
// image give false; without it two null images would count as equal and a drawing that failed
// could pass.
bool sameRegion(const QImage &a, const QImage &b, const QRect &rect)
{
    return a.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied).constBits() != nullptr
        && [&] {
               QImage x = a.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
               QImage y = b.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
               x.setDevicePixelRatio(1);
               y.setDevicePixelRatio(1);
               return x == y;
           }();
}

// The rows (in pixels) in which two images differ: [first, last], or (-1, -1).
QPair<int, int> differingRows(const QImage &a, const QImage &b)
{
    int first = -1;
    int last = -1;
    // The loops follow the size of a, so b must be at least as large.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                // Going from top to bottom, first is set once, while last moves on with each row
                // that differs. One differing pixel is enough for a row, hence the break.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// Makes a summary in which each flag puts Room into the matching set. Room 99 is in all four sets
// whatever the flags say, so a drawing that merely asked whether a set is empty would show cells
// that the tests do not expect.
UserIntercomSummary intercom(qint64 userId, bool receiveAudio, bool streamAudio, bool receiveCamera, bool streamCamera)
{
    const auto set = [](bool on) { return on ? FlatSet<long long>{Room, 99} : FlatSet<long long>{99}; };
    return UserIntercomSummary(userId, set(receiveAudio), set(streamAudio), set(receiveCamera), set(streamCamera));
}

} // namespace

TEST(DrawUserPictureTaskTest, NoRoomForTheAvatarGivesANullPicture)
{
    // The padding counts on both sides: 21 x 20 with padding 10 leaves 1 x 0, which is no room,
    // while 22 x 22 leaves 2 x 2. One missing dimension is enough for a null picture, and a single
    // pixel is enough for a real one.
    const struct
    {
        QSize size;
        double padding;
        bool isNull;
    } cases[] = {
        {QSize(20, 20), 10, true},  {QSize(21, 20), 10, true}, {QSize(20, 21), 10, true},
        {QSize(22, 22), 10, false}, {QSize(0, 10), 0, true},   {QSize(1, 1), 0, false},
    };
    for (const auto &c : cases) {
        Picture p;
        p.size = c.size;
        p.options.m_paddingInDip = c.padding;
        EXPECT_EQ(draw(p).isNull(), c.isNull) << c.size.width() << "x" << c.size.height() << " padding " << c.padding;
    }
}

TEST(DrawUserPictureTaskTest, StoredPictureRoundedAndPaddedAtRatiosOneAndTwo)
{
    for (const double ratio : {1.0, 2.0}) {
        Picture p;
        p.size = QSize(40, 40);
        p.ratio = ratio;
        // The radius is far larger than the avatar, whose side is 40 - 2 x 4 = 32 dip. The checks
        // below expect it to be limited to a shape that loses its corners but still reaches the
        // left edge at half height.
        p.options.m_cornerRadiusInDip = 32767;
        p.options.m_paddingInDip = 4;
        const QImage image = draw(p);
        ASSERT_EQ(image.size(), QSize(40, 40) * ratio);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        // The avatar's first column in pixels: 4 at ratio 1 and 8 at ratio 2. At half height,
        // column px - 1 is still padding, and px + 2 lies far enough inside to be clear of
        // smoothed edge pixels.
        const int px = static_cast<int>(4 * ratio);
        EXPECT_TRUE(testkit::isNearColor(image.pixelColor(20 * ratio, 20 * ratio), Avatar, 2)) << ratio;
        // The padding and the rounded corners of the avatar are transparent.
        EXPECT_EQ(qAlpha(image.pixel(px - 1, 20 * ratio)), 0) << ratio;
        EXPECT_EQ(qAlpha(image.pixel(px, px)), 0) << ratio;
        EXPECT_EQ(qAlpha(image.pixel(px + 2, 20 * ratio)), 255) << ratio;
    }
}

TEST(DrawUserPictureTaskTest, AnUndecodablePictureShowsThePlaceholderAsASquareOfTheShorterSide)
{
    for (const double ratio : {1.0, 2.0}) {
        Picture p;
        p.size = QSize(60, 40);
        p.ratio = ratio;
        p.bytes = QByteArrayLiteral("no picture here");
        const UserPictureFeederSharedCaches caches = newCaches();
        const QImage image = draw(p, caches);
        // The shorter side of 60 x 40 dip is 40, which gives 40 x 40 pixels at ratio 1 and 80 x 80
        // at ratio 2.
        EXPECT_EQ(image.size(), QSize(40, 40) * ratio);
        // With a corner radius of 0 the corner pixel belongs to the placeholder and shows its
        // background colour.
        EXPECT_EQ(image.pixelColor(0, 0), PlaceholderDrawer::tagBgColor(QStringLiteral("Alice Example")));
        // A failed decoding must leave no entry, since the cache keeps the first image stored for
        // a user until that entry is removed.
        EXPECT_EQ(caches->decodedPictures.size(), 0);
    }
}

TEST(DrawUserPictureTaskTest, ALiveImageIsCutToTheAvatarsShape)
{
    QImage live(100, 50, QImage::Format_RGB32);
    live.fill(Qt::blue);
    // The temporary painter ends with this statement, so live is no longer being painted on when
    // it is copied into p.
    QPainter(&live).fillRect(50, 0, 50, 50, Qt::green);
    Picture p;
    p.size = QSize(20, 20);
    p.liveImage = live;
    p.bytes.clear();
    const QImage image = draw(p);
    ASSERT_EQ(image.size(), QSize(20, 20));
    // Cutting the middle 50 x 50 pixels out of 100 x 50 keeps 25 columns of each colour, which
    // puts the border at x = 10 of the 20 pixel picture. A cut that kept one end of the image
    // would show a single colour, and one of the two checks would fail.
    EXPECT_TRUE(testkit::isNearColor(image.pixelColor(2, 10), Qt::blue, 2));
    EXPECT_TRUE(testkit::isNearColor(image.pixelColor(17, 10), Qt::green, 2));
}

TEST(DrawUserPictureTaskTest, TheNameRunsAlongTheBottomEdge)
{
    // This cache is global and may hold captions of other tests; it is emptied so that the
    // contains() check below proves that these drawings filled it.
    CaptionCache::global()->clear();
    for (const double ratio : {1.0, 2.0}) {
        Picture p;
        p.ratio = ratio;
        const QImage plain = draw(p);
        p.options.m_isUserDisplayNameVisible = true;
        const QImage named = draw(p);
        // The caption is the smaller of 16 dip and a sixth of the height: 100 / 6 = 17 at
        // ratio 1 gives 16, 200 / 6 = 33 at ratio 2 gives 32.
        const int captionPixels = qMin(qRound(16 * ratio), qRound(100 * ratio / 6.0));
        // The two drawings differ by the caption alone, so its rows must lie in the bottom strip:
        // 84 to 99 at ratio 1, 168 to 199 at ratio 2.
        const auto [first, last] = differingRows(plain, named);
        EXPECT_GE(first, static_cast<int>(100 * ratio) - captionPixels) << ratio;
        EXPECT_LE(last, static_cast<int>(100 * ratio) - 1) << ratio;
        // The text has to span more than 5 rows at ratio 1 and more than 10 at ratio 2, so a stray
        // line does not pass for a name.
        EXPECT_GT(last - first, captionPixels / 3) << ratio;
        // Captions are kept by text and pixel size, here the full width by the strip height: 100 x
        // 16, then 200 x 32.
        EXPECT_TRUE(CaptionCache::global()->contains(QStringLiteral("Alice Example"),
                                                     QSize(static_cast<int>(100 * ratio), captionPixels)));
    }
}

TEST(DrawUserPictureTaskTest, IntercomCellsStandTopLeftColouredOnlyForMyOwnUser)
{
    for (const double ratio : {1.0, 2.0}) {
        // The side of a cell in pixels, 20 or 40, and so also the x position of the second cell.
        const int g = qRound(20 * ratio);
        const QList<QImage> icons = UserIntercomSummaryDrawer::createAllIcons(20, ratio);
        const struct
        {
            qint64 userId;
            int firstIcon;
            int secondIcon;
        } cases[] = {{Me, 0, 6}, {Other, 1, 7}};
        // The icons are used in pairs, the even index for my own user and the next one for others:
        // 0 and 1 are the headphones, 6 and 7 the video camera.
        for (const auto &c : cases) {
            Picture p;
            p.ratio = ratio;
            p.userId = c.userId;
            p.intercom = intercom(c.userId, true, false, false, true);
            const QImage plain = draw(p);
            p.options.m_isUserIntercomSummaryVisible = true;
            const QImage image = draw(p);
            // Headphones first, the video camera right after it: no gap for the missing two.
            QImage expected = composed(plain, icons.at(c.firstIcon), QPoint(0, 0));
            expected = composed(expected, icons.at(c.secondIcon), QPoint(g, 0));
            EXPECT_TRUE(sameRegion(image, expected, QRect(0, 0, image.width(), image.height())))
                << ratio << " user " << c.userId;
        }
        // A user in no set of the room shows none.
        Picture none;
        none.ratio = ratio;
        none.intercom = intercom(Other, false, false, false, false);
        const QImage plain = draw(none);
        none.options.m_isUserIntercomSummaryVisible = true;
        // The four sets still contain room 99, so this also shows that other rooms do not count.
        EXPECT_EQ(draw(none), plain);
    }
}

TEST(DrawUserPictureTaskTest, PingChartStandsTopRightAndAbsentRowsCacheNothing)
{
    for (const double ratio : {1.0, 2.0}) {
        Picture p;
        p.ratio = ratio;
        p.pingTimes = {{100, 300}, {600}};
        const QImage plain = draw(p);
        p.options.m_isUserPingScoresVisible = true;
        const UserPictureFeederSharedCaches caches = newCaches();
        const QImage image = draw(p, caches);
        // The expected chart is 20 x 10 dip, so its left edge is at 100 - 20 = 80 dip, which is
        // pixel 160 at ratio 2.
        const QImage chart = PingScoresIndicatorDrawer(p.pingTimes).createImage(QSize(20, 10), ratio);
        const QImage expected = composed(plain, chart, QPoint(qRound(80 * ratio), 0));
        EXPECT_TRUE(sameRegion(image, expected, image.rect())) << ratio;
        EXPECT_EQ(caches->pingScores.size(), 1);

        // The option stays on and only the rows go. The earlier plain picture had rows but not the
        // option, so it is the right result here too.
        p.pingTimes.clear();
        const UserPictureFeederSharedCaches empty = newCaches();
        EXPECT_EQ(draw(p, empty), plain) << ratio;
        EXPECT_EQ(empty->pingScores.size(), 0);
    }
}

TEST(DrawUserPictureTaskTest, TagsStandBottomRightStatusThenModeratorThenAdministrator)
{
    for (const double ratio : {1.0, 2.0}) {
        // With m_statusIconSizeInDip left at 0, a picture of 100 dip gets tags of 20 dip.
        const int b = 20;
        // Turns dip into pixels: (80, 65), the status above a name, becomes (160, 130) at ratio 2.
        const auto at = [&](int x, int y) { return QPoint(qRound(x * ratio), qRound(y * ratio)); };
        const struct
        {
            const char *name;
            bool isAdmin;
            bool isModerator;
            UserStatus status;
            bool nameVisible;
        } cases[] = {
            {"status only", false, false, UserStatus::Active, false},
            {"moderator and administrator", true, true, UserStatus::Active, false},
            {"administrator", true, false, UserStatus::Active, false},
            {"suspended", false, false, UserStatus::Suspended, false},
            {"above the name", true, true, UserStatus::Active, true},
        };
        for (const auto &c : cases) {
            Picture p;
            p.ratio = ratio;
            p.isAdmin = c.isAdmin;
            p.isModerator = c.isModerator;
            p.userStatus = c.status;
            p.options.m_isUserDisplayNameVisible = c.nameVisible;
            // A visible name is already part of this drawing, so only the tags have to be added to
            // get the expected picture.
            const QImage plain = draw(p);
            p.options.m_isUserPresenceStatusIndicatorVisible = true;
            p.options.m_isUserRoleIndicatorVisible = true;
            const QImage image = draw(p);

            // 0.75 x 20 = 15 logical pixels higher above the name.
            const int y = 100 - b - (c.nameVisible ? 15 : 0);
            // An active user shows the presence; the suspended one shows the user status in its
            // place.
            const QImage status = c.status == UserStatus::Active
                                      ? UserPresenceIndicatorDrawer::createImage(PresenceStatus::Available, b, ratio)
                                      : UserPresenceIndicatorDrawer::createImage(c.status, b, ratio);
            QImage expected = composed(plain, status, at(80, y));
            // Tags run leftwards from the status at 80: the moderator at 60 and the administrator
            // at 40. Because x moves only when a tag is drawn, an administrator who is no
            // moderator stands at 60, with no gap.
            int x = 80 - b;
            if (c.isModerator) {
                expected = composed(expected, ModeratorRoleIndicatorDrawer().createImage(b, ratio), at(x, y));
                x -= b;
            }
            if (c.isAdmin)
                expected = composed(expected, AdminRoleIndicatorDrawer().createImage(b, ratio), at(x, y));
            EXPECT_TRUE(sameRegion(image, expected, image.rect())) << c.name << " at " << ratio;
        }
    }
}

TEST(DrawUserPictureTaskTest, TheTagSizeOptionOverridesTheDefault)
{
    Picture p;
    const QImage plain = draw(p);
    p.options.m_isUserPresenceStatusIndicatorVisible = true;
    p.options.m_statusIconSizeInDip = 16;
    // A tag of 16 dip starts at 100 - 16 = 84 in both directions, instead of 80 for the default of
    // 20.
    const QImage expected =
        composed(plain, UserPresenceIndicatorDrawer::createImage(PresenceStatus::Available, 16, 1.0), QPoint(84, 84));
    EXPECT_TRUE(sameRegion(draw(p), expected, plain.rect()));
}

TEST(DrawUserPictureTaskTest, StoredPicturesAndSheetsAreMadeOncePerContext)
{
    const UserPictureFeederSharedCaches caches = newCaches();
    Picture p;
    p.options.m_isUserPresenceStatusIndicatorVisible = true;
    p.options.m_isUserRoleIndicatorVisible = true;
    p.options.m_isUserIntercomSummaryVisible = true;
    p.isAdmin = true;
    p.intercom = intercom(Other, true, true, true, true);
    const QImage first = draw(p, caches);
    EXPECT_EQ(caches->decodedPictures.size(), 1);
    EXPECT_EQ(caches->presenceStatuses.size(), 1);
    EXPECT_EQ(caches->userRoles.size(), 1);
    EXPECT_EQ(caches->intercomIndicators.size(), 1);
    // The cached decoded picture is used even when the task's own bytes differ.
    p.bytes = QByteArrayLiteral("not decoded again");
    // Decoding these bytes would end in the placeholder, so an equal picture means that the cached
    // one was drawn.
    EXPECT_EQ(draw(p, caches), first);
    p.ratio = 2.0;
    draw(p, caches);
    // Ratio 2 needs a second sheet of indicators, whereas the decoded picture is kept by user id
    // alone and serves both ratios.
    EXPECT_EQ(caches->presenceStatuses.size(), 2);
    EXPECT_EQ(caches->decodedPictures.size(), 1);
}

TEST(DrawUserPictureTaskTest, LargeStoredPicturesAreKeptReduced)
{
    const UserPictureFeederSharedCaches caches = newCaches();
    Picture p;
    p.bytes = testkit::encodedImage(QSize(3000, 1500), Avatar);
    draw(p, caches);
    const QImage kept = caches->decodedPictures.image(Other);
    // The longer side is brought down to MaxDecodedPictureSide and the shape is kept: 1500 x 1024
    // / 3000 = 512.
    EXPECT_EQ(kept.size(), QSize(1024, 512));
}

TEST(DrawUserPictureTaskTest, ATaskCancelledBeforeItStartsEmitsNothing)
{
    const DrawUserPictureTaskOptions options(QSize(10, 10), DpiInfo(), Room, Other, Me, UserPictureOptions(),
                                             UserIntercomSummary(), {}, UserStatus::Active, PresenceStatus::Available,
                                             false, false);
    DrawUserPictureTask task(1, QString(), UserPicture(), options, newCaches());
    task.setAutoDelete(false);
    QSignalSpy done(&task, &DrawUserPictureTask::done);
    // Cancelling and running happen on one thread, so the order is fixed and the spy's count is
    // final once run() returns.
    task.cancel();
    task.run();
    EXPECT_EQ(done.count(), 0);

    // The counterpart to the case above: the same inputs without cancel() do emit, so the zero
    // count there comes from the cancelling and not from a run() that has nothing to report.
    DrawUserPictureTask running(2, QString(), UserPicture(), options, newCaches());
    running.setAutoDelete(false);
    QSignalSpy runningDone(&running, &DrawUserPictureTask::done);
    running.run();
    ASSERT_EQ(runningDone.count(), 1);
    // A default UserPicture still gives a picture of the full size, not a null one.
    EXPECT_EQ(runningDone.at(0).at(0).value<QImage>().size(), QSize(10, 10));
}

TEST(DrawUserPictureTaskRegistryTest, OnlyTheNewestTaskOfAFeederStaysRegistered)
{
    DrawUserPictureTaskRegistry *registry = DrawUserPictureTaskRegistry::global();
    // The registry is global, so the test compares with the count it found and not with fixed
    // numbers.
    const int before = registry->registeredTaskCount();
    const DrawUserPictureTaskOptions options(QSize(10, 10), DpiInfo(), Room, Other, Me, UserPictureOptions(),
                                             UserIntercomSummary(), {}, UserStatus::Active, PresenceStatus::Available,
                                             false, false);
    auto first = std::make_unique<DrawUserPictureTask>(77, QString(), UserPicture(), options, newCaches());
    auto other = std::make_unique<DrawUserPictureTask>(78, QString(), UserPicture(), options, newCaches());
    EXPECT_EQ(registry->registeredTaskCount(), before + 2);
    // A task registers itself when constructed. This one has the feeder id of first, so it cancels
    // first and takes its place, and the count stays at two more than before; feeder 78 is not
    // touched.
    auto second = std::make_unique<DrawUserPictureTask>(77, QString(), UserPicture(), options, newCaches());
    EXPECT_TRUE(first->isCancelled());
    EXPECT_FALSE(second->isCancelled());
    EXPECT_FALSE(other->isCancelled());
    EXPECT_EQ(registry->registeredTaskCount(), before + 2);
    // The cancelled task is no longer registered: destroying it changes nothing.
    first.reset();
    // The entry of feeder 77 belongs to second by now and must survive the end of first.
    EXPECT_EQ(registry->registeredTaskCount(), before + 2);
    // Cancelling by feeder id also takes the task out of the registry at once, without waiting for
    // its destruction.
    registry->cancelTasksByFeederId(77);
    EXPECT_TRUE(second->isCancelled());
    EXPECT_EQ(registry->registeredTaskCount(), before + 1);
    other.reset();
    second.reset();
    // Only other still had an entry to remove; second lost its own when it was cancelled.
    EXPECT_EQ(registry->registeredTaskCount(), before);
}

TEST(ThreadSafeImageCacheTest, TheFirstImageStoredForAKeyStays)
{
    ThreadSafeImageCache<qint64> cache;
    QImage red(2, 2, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(2, 2, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // A null image is not stored, so a failed result cannot block the key for the real image that
    // follows.
    cache.insertImage(1, QImage());
    EXPECT_EQ(cache.size(), 0);
    EXPECT_TRUE(cache.image(1).isNull());
    cache.insertImage(1, red);
    // This insert has no effect, so tasks that made the same image at the same time all go on with
    // the first one. To replace an image, its key has to be removed before the insert, as below.
    cache.insertImage(1, blue);
    EXPECT_EQ(cache.image(1), red);
    cache.remove(1);
    EXPECT_TRUE(cache.image(1).isNull());
    cache.insertImage(1, blue);
    EXPECT_EQ(cache.image(1), blue);
}

TEST(UserPictureOptionsTest, EqualityFieldByFieldAndDebugText)
{
    const UserPictureOptions defaults;
    EXPECT_EQ(defaults.m_cornerRadiusInDip, 0);
    EXPECT_EQ(defaults.m_paddingInDip, 0);
    EXPECT_EQ(defaults.m_statusIconSizeInDip, 0);
    EXPECT_FALSE(defaults.m_isUserDisplayNameVisible || defaults.m_isUserIntercomSummaryVisible
                 || defaults.m_isUserPingScoresVisible || defaults.m_isUserPresenceStatusIndicatorVisible
                 || defaults.m_isUserRoleIndicatorVisible);
    // Each entry moves one field away from its default, so a comparison that leaves out a field
    // fails for that entry. A new field needs an entry here to be covered.
    const std::function<void(UserPictureOptions &)> changes[] = {
        [](UserPictureOptions &o) { o.m_cornerRadiusInDip = 0.5; },
        [](UserPictureOptions &o) { o.m_paddingInDip = 1; },
        [](UserPictureOptions &o) { o.m_statusIconSizeInDip = 12; },
        [](UserPictureOptions &o) { o.m_isUserDisplayNameVisible = true; },
        [](UserPictureOptions &o) { o.m_isUserIntercomSummaryVisible = true; },
        [](UserPictureOptions &o) { o.m_isUserPingScoresVisible = true; },
        [](UserPictureOptions &o) { o.m_isUserPresenceStatusIndicatorVisible = true; },
        [](UserPictureOptions &o) { o.m_isUserRoleIndicatorVisible = true; },
    };
    for (const auto &change : changes) {
        UserPictureOptions changed;
        change(changed);
        EXPECT_NE(changed, defaults);
        EXPECT_FALSE(changed == defaults);
        // The same change on a second object must give equality, which a comparison that merely
        // reports every changed object as different would not.
        UserPictureOptions same;
        change(same);
        EXPECT_EQ(changed, same);
    }
    UserPictureOptions options;
    options.m_cornerRadiusInDip = 32767;
    options.m_paddingInDip = 2.5;
    options.m_isUserPingScoresVisible = true;
    // The radius and the padding both take fractions, but a whole number is written without
    // decimals: 32767 beside 2.5.
    EXPECT_EQ(options.toString(),
              QStringLiteral("UserPictureOptions[m_cornerRadiusInDip=32767, m_paddingInDip=2.5, "
                             "m_isUserDisplayNameVisible=false, m_isUserIntercomSummaryVisible=false, "
                             "m_isUserPingScoresVisible=true, m_isUserPresenceStatusIndicatorVisible=false, "
                             "m_isUserRoleIndicatorVisible=false]"));
}
