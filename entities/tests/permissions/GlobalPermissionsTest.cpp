/*
 * Checks how a set of seven global permissions is written to bytes, read back, printed and
 * resolved through a chain of levels. Two byte forms are read: the current keyed map, and an older
 * list that starts with two Bools. Tests that read into a target choose a starting value that
 * tells a write from no write. Each LogCapture is created before the calls whose messages it
 * checks.
 */
#include "GlobalPermissions.h"
#include "GlobalPermissionsChain.h"

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

constexpr auto D = PermissionState::Denied;
constexpr auto G = PermissionState::Granted;
constexpr auto I = PermissionState::Inherited;

const char kAllDeniedHex[] =
    "04010018020000000200040200180200000002000403001802000000020004040018020000000200040500180200000002"
    "000406001802000000020004070018020000000200";

} // namespace

TEST(GlobalPermissionKeyTest, Names)
{
    EXPECT_EQ(GlobalPermissionKey(GlobalPermissionKey::CanRenewWebApiAccessToken).name(), "CanRenewWebApiAccessToken");
    EXPECT_EQ(GlobalPermissionKey(GlobalPermissionKey::CanSeeOtherUsersPropertiesPersonalDetails).name(),
              "CanSeeOtherUsersPropertiesPersonalDetails");
    testkit::LogCapture log;
    // 8 lies just past the seven keys, so name() falls back to the number as text and logs it.
    EXPECT_EQ(GlobalPermissionKey(static_cast<GlobalPermissionKey::Value>(8)).name(), "8");
    EXPECT_TRUE(log.contains("Unexpected m_value: 8"));
}

TEST(GlobalPermissionsTest, AllDeniedByteFormIsGolden)
{
    EXPECT_EQ(GlobalPermissions::allDenied().toByteArray().toHex(), QByteArray(kAllDeniedHex));
    GlobalPermissions read;
    ASSERT_TRUE(GlobalPermissions::fromByteArray(QByteArray::fromHex(kAllDeniedHex), &read));
    EXPECT_EQ(read, GlobalPermissions::allDenied());
}

TEST(GlobalPermissionsTest, RandomValuesRoundTrip)
{
    // The fixed seed gives the same 100 sets on every run, so a failure can be repeated.
    QRandomGenerator random(99);
    for (int i = 0; i < 100; ++i) {
        GlobalPermissions permissions;
        // Keys start at 1, so the loop includes Count. bounded(3) yields 0, 1 or 2, the numbers of
        // Denied, Granted and Inherited.
        for (int key = 1; key <= GlobalPermissionKey::Count; ++key)
            permissions.setState(static_cast<GlobalPermissionKey::Value>(key), PermissionState::fromInt(random.bounded(3)));
        EXPECT_EQ(GlobalPermissions::fromByteArray(permissions.toByteArray()), permissions);
    }
}

TEST(GlobalPermissionsTest, OlderFormIsRead)
{
    ArgList old;
    old.appendBool(true);
    old.appendBool(false);
    old.appendInt32(77); // further elements are not looked at
    GlobalPermissions read;
    ASSERT_TRUE(GlobalPermissions::fromByteArray(old.data(), &read));
    // The two Bools become Granted and Denied; the five permissions the older form does not carry
    // come out Granted, not Inherited.
    EXPECT_EQ(read, GlobalPermissions(G, D, G, G, G, G, G));

    // The current form never passes as the older one.
    GlobalPermissions untouched = GlobalPermissions::allDenied();
    EXPECT_FALSE(GlobalPermissions::tryFromOldByteArrayFormat(GlobalPermissions().toByteArray(), &untouched));
    EXPECT_EQ(untouched, GlobalPermissions::allDenied());
}

TEST(GlobalPermissionsTest, BytesOfNeitherFormAreRefused)
{
    ArgList single;
    single.appendBool(true);
    const QByteArray good = GlobalPermissions::allGranted().toByteArray();
    for (const QByteArray &bytes : {single.data(), good.left(good.size() - 1), QByteArray("\x7f", 1)}) {
        testkit::LogCapture log;
        // All-denied differs from both the default and the all-granted source, so a reset or a
        // partial write would be noticed.
        GlobalPermissions target = GlobalPermissions::allDenied();
        EXPECT_FALSE(GlobalPermissions::fromByteArray(bytes, &target));
        EXPECT_EQ(target, GlobalPermissions::allDenied());
        EXPECT_TRUE(log.contains("ArgMap::fromByteArray failed"));
        EXPECT_EQ(GlobalPermissions::fromByteArray(bytes), GlobalPermissions());
    }
}

TEST(GlobalPermissionsTest, EmptyBytesAndPartialMaps)
{
    testkit::LogCapture log;
    GlobalPermissions read = GlobalPermissions::allDenied();
    EXPECT_TRUE(GlobalPermissions::fromByteArray(QByteArray(), &read));
    // Empty bytes count as a map without entries: the read succeeds and turns the all-denied
    // target into Inherited throughout.
    EXPECT_EQ(read, GlobalPermissions());
    EXPECT_TRUE(log.messages().isEmpty());

    ArgMap map;
    map.insertInt8(4, 0);
    // Key 4 with the number 0 denies the fourth permission; the absent keys stay Inherited.
    EXPECT_EQ(GlobalPermissions::fromByteArray(map.toByteArray()), GlobalPermissions(I, I, I, D, I, I, I));
}

TEST(GlobalPermissionsTest, ToStringShowsStateNames)
{
    EXPECT_EQ(GlobalPermissions::allGranted().toString(),
              "QString GlobalPermissions[m_canCreatePrivateRoom.name()=Granted, m_canCreatePublicRoom.name()=Granted, "
              "m_canSeeOtherUsersPropertiesPersonalDetails.name()=Granted, m_canChangePassword.name()=Granted, "
              "m_uiCanSeeTaskBoard.name()=Granted, m_uiCanSeeMeetingBoard.name()=Granted, "
              "m_canRenewWebApiAccessToken.name()=Granted]");
}

TEST(GlobalPermissionsChainTest, ResolvesKeyByKey)
{
    GlobalPermissionsChain chain;
    chain.append(GlobalPermissions::allGranted());
    chain.append(GlobalPermissions(I, I, I, I, D, I, I));
    // The fifth permission sees Granted, then Denied, and the later level wins. The other six see
    // Granted, then Inherited, which lets the first level through.
    EXPECT_EQ(chain.derivative(), GlobalPermissions(G, G, G, G, D, G, G));
    const PermissionStateChain taskBoard = chain.uiCanSeeTaskBoard();
    EXPECT_EQ(taskBoard.states(), (QList<PermissionState>{G, D}));
    EXPECT_EQ(taskBoard.validSelectedStates(), (QList<PermissionState>{D, G, I}));
    EXPECT_EQ(GlobalPermissionsChain().derivative(), GlobalPermissions());
}
