/*
 * Pins down what the placeholder and tag drawers paint and which icon each status gets. Status and
 * role tags are compared pixel by pixel with a reference that TagDrawer paints from the same SVG
 * data, so a change in the height, stroke or shadow derived from size and ratio shows up. Icons
 * are told apart by their SVG bytes, and the pictures for the decoding tests are encoded in
 * memory. Where logging matters, a LogCapture lives in the same scope as the call it observes.
 */
#include "AdminRoleIndicatorDrawer.h"
#include "ModeratorRoleIndicatorDrawer.h"
#include "PlaceholderDrawer.h"
#include "UserPresenceIndicatorDrawer.h"
#include "ViewUtil.h"
#include "ViewUtilResources.h"
#include "dpi/DpiInfo.h"
#include "drawers/TagDrawer.h"

#include "testkit/LogCapture.h"

#include <QBuffer>
#include <QHashSeed>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The twenty tag colours in their order.
const QRgb TagColorTable[20] = {
    0xA695E7, 0x7BC862, 0xFAA774, 0x6EC9CB, 0x65AADD, 0xE17076, 0xEE7AAE, 0xEEBA7A, 0x627BC8, 0x62C8AF,
    0x9865DD, 0x7EB77F, 0x7E9AB7, 0xB77EB6, 0xB79C7E, 0x95969E, 0x9E9D95, 0x1B9AAA, 0xC17767, 0xB1C167,
};

// Looks at alpha alone, so the colour stored in a transparent pixel does not matter. The column
// must lie inside the image; an image without rows counts as transparent.
bool isFullyTransparentColumn(const QImage &image, int x)
{
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(x, y)) != 0)
            return false;
    }
    return true;
}

QImage solidImage(const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// A tag drawn with the given height, stroke and shadow, as the status and role tags
// must come out.
QImage referenceTag(const QByteArray &svgData, int height, int stroke, int shadow)
{
    TagDrawer drawer;
    // A default QColor is invalid, which is not the same as black: the drawer is given no
    // background colour here.
    drawer.m_bgColor = QColor();
    drawer.m_svgData = svgData;
    drawer.setHeight(height);
    drawer.setStrokeSize(stroke);
    drawer.setShadowSize(shadow);
    return drawer.toImage();
}

// QImage's own comparison treats different formats as unequal, so both sides are first brought to
// one format. It leaves the device pixel ratio out, which is why the tests check that separately.
bool samePixels(const QImage &a, const QImage &b)
{
    return a.size() == b.size()
        && a.convertToFormat(QImage::Format_ARGB32_Premultiplied) == b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

TEST(PlaceholderDrawerTest, AbbreviationsTakeCapitalsAndDigitsElseInitials)
{
    // "QA Lab 7" has the capitals and digits Q, A, L, 7 and is cut after three. "design review
    // notes" has none and falls back to its initials. The emoji case gives "pT", not "T": its one
    // capital does not displace the initials, and the emoji supplies no letter. No-break space and
    // tab separate words like a space does, but the hyphen and dot in "a-b c.d" do not, so that
    // gives "ac".
    const struct
    {
        QString name;
        QString abbreviation;
    } cases[] = {
        {QStringLiteral("Sales Team"), QStringLiteral("ST")},
        {QStringLiteral("QA Lab 7"), QStringLiteral("QAL")},
        {QStringLiteral("Room 42"), QStringLiteral("R42")},
        {QStringLiteral("design review notes"), QStringLiteral("drn")},
        {QStringLiteral("team"), QStringLiteral("t")},
        {QStringLiteral("!?.,;-"), QString()},
        {QString(), QString()},
        {QStringLiteral("  alpha\u00A0beta\tgamma delta "), QStringLiteral("abg")},
        {QStringLiteral("ÉCOLE Ünion"), QStringLiteral("ÉCO")},
        {QStringLiteral("\U0001F600 party Time"), QStringLiteral("pT")},
        {QStringLiteral("a-b c.d"), QStringLiteral("ac")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PlaceholderDrawer::abbreviated(c.name), c.abbreviation) << c.name.toStdString();
}

TEST(PlaceholderDrawerTest, TagColourIsTheTableEntryOfTheSeedZeroHash)
{
    // The two spellings of one name show that each is hashed as written, and the empty name shows
    // that it gets a colour too.
    const QString names[] = {QStringLiteral("Sales Team"), QStringLiteral("sales team"), QString(),
                             QStringLiteral("Операции"), QStringLiteral("QA Lab 7")};
    for (const QString &name : names) {
        // The hash is made unsigned before the modulo, so the index stays within 0 to 19. The
        // table entries carry no alpha byte; QColor built from a QRgb ignores it and is opaque,
        // hence the 255 expected below.
        const QColor expected(TagColorTable[quint64(qHash(QStringView(name), 0)) % 20]);
        EXPECT_EQ(PlaceholderDrawer::tagBgColor(name), expected) << name.toStdString();
        // The process's hash seed plays no part: the colour is the same in every run.
        QHashSeed::resetRandomGlobalSeed();
        EXPECT_EQ(PlaceholderDrawer::tagBgColor(name), expected) << name.toStdString();
        EXPECT_EQ(PlaceholderDrawer::tagBgColor(name).alpha(), 255);
    }
    // The seed belongs to the whole process, so the random one set in the loop would otherwise
    // reach the tests that run after this one.
    QHashSeed::setDeterministicGlobalSeed();
}

TEST(PlaceholderDrawerTest, DrawsTheNameColouredTagCentredOnTransparency)
{
    testkit::LogCapture log;
    const QString name = QStringLiteral("Sales Team");
    const QImage image = PlaceholderDrawer::draw(name, QSize(40, 20));
    // Asserted, not just expected, because the pixel reads below need these dimensions.
    ASSERT_EQ(image.size(), QSize(40, 20));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // A two-letter tag is narrower than the image: its sides stay transparent.
    EXPECT_TRUE(isFullyTransparentColumn(image, 0));
    EXPECT_TRUE(isFullyTransparentColumn(image, 39));
    // The flat top of the pill, above the letters, has the name's colour.
    EXPECT_EQ(image.pixelColor(20, 1), PlaceholderDrawer::tagBgColor(name));
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
}

TEST(PlaceholderDrawerTest, APictureReplacesTheColourUnderTheLetters)
{
    const QImage image = PlaceholderDrawer::draw(QStringLiteral("Sales Team"), QSize(40, 40),
                                                 solidImage(QSize(8, 8), QColor(255, 0, 0)));
    ASSERT_EQ(image.size(), QSize(40, 40));
    // Unscaled and centred, the 8 x 8 picture would cover only rows 16 to 23. Red in row 2 shows
    // that it spreads beyond its own size.
    EXPECT_EQ(image.pixelColor(20, 2), QColor(255, 0, 0));
    // The letters are still written over it.
    int whitePixels = 0;
    // Only pure white is counted. Pixels at the letters' edges blend with the red below and do not
    // match, so the check asks for at least one and not for an exact number.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x)
            whitePixels += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    }
    EXPECT_GT(whitePixels, 0);
}

TEST(PlaceholderDrawerTest, EmptySizeIsNoErrorNegativeSizeIs)
{
    {
        testkit::LogCapture log;
        const QImage empty = PlaceholderDrawer::draw(QStringLiteral("x"), QSize(0, 0));
        // A null QImage also reports 0 x 0, so either kind of empty result passes; what matters is
        // that no warning accompanies it.
        EXPECT_EQ(empty.size(), QSize(0, 0));
        EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    }
    // One negative side is enough to be refused, whichever it is. The capture is created anew for
    // each size, so the first message cannot satisfy the second check.
    for (const QSize &size : {QSize(-1, 10), QSize(10, -1)}) {
        testkit::LogCapture log;
        EXPECT_TRUE(PlaceholderDrawer::draw(QStringLiteral("x"), size).isNull());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Wrong imageSize:")));
    }
}

TEST(StatusTagTest, RatioOneAndAHalfAtSizeFifteenGivesTwentyTwoPixelsStrokeOneShadowTwo)
{
    const ViewUtilResources &resources = ViewUtilResources::global();
    const QImage presence = UserPresenceIndicatorDrawer::createImage(PresenceStatus::Available, 15, 1.5);
    // 15 x 1.5 = 22.5 device pixels, cut to 22 and not rounded up.
    EXPECT_EQ(presence.height(), 22);
    EXPECT_EQ(presence.devicePixelRatio(), 1.5);
    EXPECT_TRUE(samePixels(presence, referenceTag(resources.presenceStatusIcon(PresenceStatus::Available).data(), 22, 1, 2)));

    const QImage account = UserPresenceIndicatorDrawer::createImage(UserStatus::Suspended, 15, 1.5);
    EXPECT_EQ(account.height(), 22);
    EXPECT_TRUE(samePixels(account, referenceTag(resources.userStatusIcon(UserStatus::Suspended).data(), 22, 1, 2)));

    // The icon tag works from the unrounded height: 22.5 device pixels.
    const QImage icon = ViewUtil::drawIconTag(15, resources.adminTagIcon, DpiInfo(96, 96, 1.5));
    EXPECT_EQ(icon.height(), 22);
    EXPECT_EQ(icon.devicePixelRatio(), 1.5);
    EXPECT_TRUE(samePixels(icon, referenceTag(resources.adminTagIcon.data(), 22, 1, 2)));
    // At 144 DPI the 15 dip are 23 logical pixels (22.5 rounded away from zero).
    EXPECT_EQ(ViewUtil::drawIconTag(15, resources.adminTagIcon, DpiInfo(144, 144, 1.0)).height(), 23);
}

TEST(StatusTagTest, RoleTagsAreNeverWiderThanHigh)
{
    for (const int size : {8, 15, 16, 20, 24, 31, 64}) {
        for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
            // The cast cuts the fraction off: 15 x 1.25 = 18.75 gives 18, and 31 x 1.5 = 46.5
            // gives 46.
            const int height = static_cast<int>(size * ratio);
            // The braced list keeps both images alive for the whole loop, although the drawers
            // that made them are already gone.
            for (const QImage &tag : {AdminRoleIndicatorDrawer().createImage(size, ratio),
                                      ModeratorRoleIndicatorDrawer().createImage(size, ratio)}) {
                EXPECT_EQ(tag.height(), height) << size << " x " << ratio;
                EXPECT_LE(tag.width(), tag.height()) << size << " x " << ratio;
                // An exact comparison works because each ratio in the list is exactly
                // representable in binary.
                EXPECT_EQ(tag.devicePixelRatio(), ratio);
            }
        }
    }
}

TEST(StatusTagTest, RoleTagsHaveTheirColours)
{
    // Counts exact matches only, so blended edge pixels are left out and the limits below are
    // lower bounds, not areas.
    const auto count = [](const QImage &image, const QColor &color) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == color ? 1 : 0;
        }
        return n;
    };
    const QImage admin = AdminRoleIndicatorDrawer().createImage(64, 1.0);
    EXPECT_GT(count(admin, QColor(0x325400)), 100);
    EXPECT_GT(count(admin, QColor(0xA3FF49)), 10);
    // The moderator tag's main colour must not occur at all, which keeps the two roles
    // distinguishable.
    EXPECT_EQ(count(admin, QColor(0x002898)), 0);
    const QImage moderator = ModeratorRoleIndicatorDrawer().createImage(64, 1.0);
    EXPECT_GT(count(moderator, QColor(0x002898)), 100);
    EXPECT_GT(count(moderator, QColor(Qt::white)), 10);
}

TEST(ViewUtilResourcesTest, EveryStatusHasItsOwnIcon)
{
    const ViewUtilResources &resources = ViewUtilResources::global();
    // One list runs through all three loops, so an account or role icon may not repeat a presence
    // icon either. QByteArray compares by content, so two icon objects with equal SVG data count
    // as a repeat.
    QList<QByteArray> seen;
    for (const PresenceStatus status : PresenceStatus::all()) {
        const SvgIcon &icon = resources.presenceStatusIcon(status);
        EXPECT_FALSE(icon.isNull()) << status.name().toStdString();
        EXPECT_FALSE(seen.contains(icon.data())) << status.name().toStdString();
        seen.append(icon.data());
    }
    // The undefined account status shares its picture with the undefined presence, so this loop
    // can pass only while the two all() lists do not both contain their undefined value.
    for (const UserStatus status : UserStatus::all()) {
        const SvgIcon &icon = resources.userStatusIcon(status);
        EXPECT_FALSE(icon.isNull()) << status.name().toStdString();
        EXPECT_FALSE(seen.contains(icon.data())) << status.name().toStdString();
        seen.append(icon.data());
    }
    for (const SvgIcon *icon : {&resources.adminTagIcon, &resources.roomModeratorTagIcon}) {
        EXPECT_FALSE(icon->isNull());
        EXPECT_FALSE(seen.contains(icon->data()));
        seen.append(icon->data());
    }
}

TEST(ViewUtilResourcesTest, NetworkStatesShareThePresencePicturesWhereTheyMeanTheSame)
{
    const ViewUtilResources &resources = ViewUtilResources::global();
    const SvgIcon &offline = resources.presenceStatusIcon(PresenceStatus::Offline);
    const SvgIcon &available = resources.presenceStatusIcon(PresenceStatus::Available);
    EXPECT_EQ(resources.networkStateIcon(NetworkState::Offline), offline);
    EXPECT_EQ(resources.networkStateIcon(NetworkState::ServerUnreachable), offline);
    EXPECT_EQ(resources.networkStateIcon(NetworkState::LoggedIn), available);
    const NetworkState own[] = {NetworkState::Connecting, NetworkState::Authenticating, NetworkState::LoggingOut};
    // Seeded with the two shared pictures, so the remaining states must differ from these as well
    // as from one another.
    QList<QByteArray> seen{offline.data(), available.data()};
    for (const NetworkState state : own) {
        const SvgIcon &icon = resources.networkStateIcon(state);
        EXPECT_FALSE(icon.isNull()) << state.name().toStdString();
        EXPECT_FALSE(seen.contains(icon.data())) << state.name().toStdString();
        seen.append(icon.data());
    }
}

TEST(ViewUtilResourcesTest, UnexpectedValuesAreLoggedAndGetTheUndefinedPicture)
{
    const ViewUtilResources &resources = ViewUtilResources::global();
    const SvgIcon &undefined = resources.presenceStatusIcon(PresenceStatus::Undefined);
    {
        // Each lookup has a capture of its own, so the message of one cannot stand in for that of
        // another.
        testkit::LogCapture log;
        EXPECT_EQ(resources.presenceStatusIcon(PresenceStatus(static_cast<PresenceStatus::Value>(4))), undefined);
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected presenceStatus:")));
    }
    {
        testkit::LogCapture log;
        // The undefined account status has the same picture as the undefined presence.
        EXPECT_EQ(resources.userStatusIcon(UserStatus(static_cast<UserStatus::Value>(9))).data(), undefined.data());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected UserStatus:")));
    }
    {
        testkit::LogCapture log;
        // Compares the SVG bytes, so a separate icon object with the same picture passes.
        EXPECT_EQ(resources.networkStateIcon(NetworkState(static_cast<NetworkState::Value>(17))).data(), undefined.data());
        EXPECT_TRUE(log.containsSubstring(QStringLiteral("Unexpected networkState:")));
    }
}

TEST(PictureDecodingTest, DeclaredSizesAboveTheLimitAreNotDecoded)
{
    const auto encoded = [](const QSize &size, const char *format) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray bytes;
        // The buffer writes into the array it points to, so the array is declared first and
        // outlives it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    };
    // The limit holds for each side, not for the area: 8192 x 2 is decoded, while 8193 x 2, only
    // two pixels more in all, is refused. The short second side keeps the pictures small in
    // memory.
    const struct
    {
        QSize size;
        const char *format;
        bool decoded;
    } cases[] = {
        {QSize(16, 16), "PNG", true},
        {QSize(16, 12), "JPEG", true},
        {QSize(8192, 2), "PNG", true},
        {QSize(2, 8192), "PNG", true},
        {QSize(8193, 2), "PNG", false},
        {QSize(2, 9000), "PNG", false},
        {QSize(8200, 4), "JPEG", false},
    };
    for (const auto &c : cases) {
        const QImage image = ViewUtil::decodePicture(encoded(c.size, c.format));
        EXPECT_EQ(!image.isNull(), c.decoded) << c.size.width() << " x " << c.size.height() << " " << c.format;
        if (c.decoded) {
            EXPECT_EQ(image.size(), c.size);
        }
    }
    EXPECT_TRUE(ViewUtil::decodePicture(QByteArray()).isNull());
    EXPECT_TRUE(ViewUtil::decodePicture(QByteArrayLiteral("not a picture at all")).isNull());
    QByteArray truncated = encoded(QSize(64, 64), "PNG");
    // Half the data still begins with the PNG signature, so unlike the text above it is
    // recognisable as a picture. It has to give a null image, not one that is partly filled.
    truncated.truncate(truncated.size() / 2);
    EXPECT_TRUE(ViewUtil::decodePicture(truncated).isNull());
}
