/*
 * Covers the set of 25 room permissions: its keyed byte form, its tolerance for odd entries, its
 * refusal of malformed bytes, its text form and its resolution through levels. Bytes go through
 * ArgMap first, and a failure there leaves the target untouched, while a readable map with missing
 * or unusable entries still gives a result with Inherited in those places. The chain tests append
 * the general level first, then a room level that may be restricting, then a personal one. Helpers
 * build sets that differ from a uniform one in a single key, so expected values stay short.
 */
#include "RoomPermissions.h"
#include "RoomPermissionsChain.h"

#include "serialization/ArgList.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

constexpr auto D = PermissionState::Denied;
constexpr auto G = PermissionState::Granted;
constexpr auto I = PermissionState::Inherited;

// All 25 keys Inherited: 25 ArgMap entries of an Int8 2.
const char kDefaultBytesHex[] =
    "040100180200000002020402001802000000020204030018020000000202040400180200000002020405001802000000"
    "020204060018020000000202040700180200000002020408001802000000020204090018020000000202040a00180200"
    "00000202040b0018020000000202040c0018020000000202040d0018020000000202040e0018020000000202040f0018"
    "02000000020204100018020000000202041100180200000002020412001802000000020204130018020000000202041400"
    "180200000002020415001802000000020204160018020000000202041700180200000002020418001802000000020204"
    "190018020000000202";

// Starts from the uniform set that matches others, then overwrites the one key. For example,
// withKey(CanRecordMeetings, D, G) denies that key and grants the other 24.
RoomPermissions withKey(RoomPermissionKey key, PermissionState state, PermissionState others = I)
{
    RoomPermissions result = others == PermissionState(D) ? RoomPermissions::allDenied()
                             : others == PermissionState(G) ? RoomPermissions::allGranted()
                                                            : RoomPermissions();
    result.setState(key, state);
    return result;
}

// Takes the generator by pointer so that successive calls continue one sequence; working on a copy
// would produce the same set each time.
RoomPermissions randomPermissions(QRandomGenerator *random)
{
    RoomPermissions result;
    for (int key = 1; key <= RoomPermissionKey::Count; ++key)
        result.setState(static_cast<RoomPermissionKey::Value>(key), PermissionState::fromInt(random->bounded(3)));
    return result;
}

} // namespace

TEST(RoomPermissionKeyTest, Names)
{
    EXPECT_EQ(RoomPermissionKey(RoomPermissionKey::CanSendTextMessagesInMainThread).name(),
              "CanSendTextMessagesInMainThread");
    EXPECT_EQ(RoomPermissionKey(RoomPermissionKey::UiCanSeeUserPresenceStatuses).name(), "UiCanSeeUserPresenceStatuses");
    EXPECT_EQ(int(RoomPermissionKey::UiCanSeeUserPresenceStatuses), 25);
    testkit::LogCapture log;
    // 26 is one past the last key, so the number itself comes back as the name and is logged.
    EXPECT_EQ(RoomPermissionKey(static_cast<RoomPermissionKey::Value>(26)).name(), "26");
    EXPECT_TRUE(log.contains("Unexpected m_value: 26"));
}

TEST(RoomPermissionsTest, DefaultByteFormIsGolden)
{
    const RoomPermissions permissions;
    EXPECT_EQ(permissions.toByteArray().toHex(), QByteArray(kDefaultBytesHex));
    // Starts all-granted so that the read has to change every key to reach the expected
    // all-inherited set.
    RoomPermissions read = RoomPermissions::allGranted();
    ASSERT_TRUE(RoomPermissions::fromByteArray(QByteArray::fromHex(kDefaultBytesHex), &read));
    EXPECT_EQ(read, RoomPermissions());
}

TEST(RoomPermissionsTest, RandomValuesRoundTrip)
{
    // A fixed seed makes the 200 sets repeatable. Both readers are tried on each: one reports
    // success and fills a target, the other returns the value.
    QRandomGenerator random(1234);
    for (int i = 0; i < 200; ++i) {
        const RoomPermissions permissions = randomPermissions(&random);
        RoomPermissions read;
        ASSERT_TRUE(RoomPermissions::fromByteArray(permissions.toByteArray(), &read));
        EXPECT_EQ(read, permissions);
        EXPECT_EQ(RoomPermissions::fromByteArray(permissions.toByteArray()), permissions);
    }
}

TEST(RoomPermissionsTest, MissingWrongTypedAndOutOfRangeKeysAreInherited)
{
    ArgMap map;
    map.insertInt8(7, 1);
    map.insertInt32(8, 0);  // not an Int8
    map.insertInt8(99, 0); // unknown key, ignored
    const RoomPermissions read = RoomPermissions::fromByteArray(map.toByteArray());
    // Key 7 holds 1, which is Granted. Key 8 would be Denied if its 0 were accepted in spite of
    // the type, but the comparison expects Inherited there.
    EXPECT_EQ(read, withKey(RoomPermissionKey::CanSendFilesIntoRoomInMainThread, G));

    ArgMap outOfRange;
    outOfRange.insertInt8(3, 5);
    testkit::LogCapture log;
    const RoomPermissions readOutOfRange = RoomPermissions::fromByteArray(outOfRange.toByteArray());
    // The entry has the right type but 5 is no state number, so it is logged and becomes
    // Inherited.
    EXPECT_EQ(readOutOfRange.canEditOrDeleteOwnTextMessagesInMainThread(), PermissionState(I));
    EXPECT_TRUE(log.contains("Unexpected intValue: 5"));
}

TEST(RoomPermissionsTest, MalformedBytesAreRefusedWithTheTargetUnchanged)
{
    const QByteArray good = RoomPermissions::allDenied().toByteArray();
    QList<QByteArray> malformed = {QByteArray("\x01", 1), QByteArray::fromHex("0601000000"), good + '\x00'};
    ArgList single;
    single.appendBool(true);
    malformed.append(single.data()); // odd number of elements
    // Cuts inside an entry (every entry takes 10 bytes); a cut between entries is a shorter map.
    for (qsizetype length = 1; length < good.size(); length += 3) {
        // The 25 entries make 250 bytes. Starting at 1 in steps of 3, the loop meets 10, 40, 70
        // and so on up to 220, which are whole entries and would be read without an error.
        if (length % 10 != 0)
            malformed.append(good.left(length));
    }
    for (const QByteArray &bytes : malformed) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        testkit::LogCapture log;
        // The bytes derive mostly from an all-denied set and the default is all-inherited, so an
        // all-granted target shows up both a partial write and a reset.
        RoomPermissions target = RoomPermissions::allGranted();
        EXPECT_FALSE(RoomPermissions::fromByteArray(bytes, &target));
        EXPECT_EQ(target, RoomPermissions::allGranted());
        EXPECT_TRUE(log.contains("ArgMap::fromByteArray failed"));
        // The reader without a target has no way to report failure, so its caller gets the
        // all-inherited default.
        EXPECT_EQ(RoomPermissions::fromByteArray(bytes), RoomPermissions());
    }
    testkit::LogCapture log;
    RoomPermissions target = RoomPermissions::allGranted();
    // Empty input is not malformed: it succeeds, resets the target to Inherited and logs nothing.
    EXPECT_TRUE(RoomPermissions::fromByteArray(QByteArray(), &target));
    EXPECT_EQ(target, RoomPermissions());
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(RoomPermissionsTest, PairedQueries)
{
    // Arguments follow key order. The first ten are main thread and discussion pairs, Denied then
    // Granted, and places 20 and 21 form one more such pair, so the argument false must give
    // Denied and true Granted.
    const RoomPermissions p(D, G, D, G, D, G, D, G, D, G, I, I, I, I, I, I, I, I, I, D, G, I, I, I, I);
    EXPECT_EQ(p.canSendTextMessages(false), PermissionState(D));
    EXPECT_EQ(p.canSendTextMessages(true), PermissionState(G));
    EXPECT_EQ(p.canEditOrDeleteOwnTextMessages(true), PermissionState(G));
    EXPECT_EQ(p.canAttachOrDeleteFilesInOwnTextMessages(false), PermissionState(D));
    EXPECT_EQ(p.canSendFilesIntoRoom(false), p.canSendFilesIntoRoomInMainThread());
    EXPECT_EQ(p.canSendFilesIntoRoom(true), p.canSendFilesIntoRoomInDiscussion());
    EXPECT_EQ(p.canReactToTextMessagesWithEmoji(true), PermissionState(G));
    EXPECT_EQ(p.uiCanSeeWhoReadTextMessage(false), PermissionState(D));
    EXPECT_EQ(p.uiCanSeeWhoReadTextMessage(true), PermissionState(G));
}

TEST(RoomPermissionsTest, ToStringShowsNumbersUnderMemberNames)
{
    const QString text = RoomPermissions::allDenied().toString();
    EXPECT_TRUE(text.startsWith("QString RoomPermissions[m_canSendTextMessagesInMainThread=0, "
                                "m_canSendTextMessagesInDiscussion=0, "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("m_canCreateMeetings=0, m_uiCanSeeUserPresenceStatuses=0]")) << text.toStdString();
    // One match per key: Denied prints as 0 here, and Inherited as 2 in the next check.
    EXPECT_EQ(text.count("=0"), 25);
    EXPECT_EQ(RoomPermissions().toString().count("=2"), 25);
}

TEST(RoomPermissionsChainTest, GrantedBaseWithOneDeniedKey)
{
    RoomPermissionsChain chain;
    chain.append(RoomPermissions::allGranted(), false);
    chain.append(withKey(RoomPermissionKey::CanRecordMeetings, D), false);
    // The second level is Inherited except for one key, so the other 24 grants come from the first
    // level.
    EXPECT_EQ(chain.derivative(), withKey(RoomPermissionKey::CanRecordMeetings, D, G));
    EXPECT_EQ(RoomPermissionsChain().derivative(), RoomPermissions());
    EXPECT_EQ(RoomPermissionsChain().canShareScreen(), PermissionStateChain());
}

TEST(RoomPermissionsChainTest, PublicRoomCannotGrantWhatTheBasicLevelDenies)
{
    RoomPermissionsChain chain;
    chain.append(withKey(RoomPermissionKey::CanShareScreen, D), false);
    chain.append(withKey(RoomPermissionKey::CanShareScreen, G), true);
    chain.append(withKey(RoomPermissionKey::CanShareScreen, G), false);
    EXPECT_EQ(chain.derivative().canShareScreen(), PermissionState(D));
    // The restricting grant is stored as Inherited, and so is the personal grant above it, because
    // the basic level denies. The flags are kept as they were appended.
    EXPECT_EQ(chain.canShareScreen().states(), (QList<PermissionState>{D, I, I}));
    EXPECT_EQ(chain.canShareScreen().restrictingFlags(), (QList<bool>{false, true, false}));
    // Keys other than 18 are Inherited on every level.
    EXPECT_EQ(chain.derivative().canSendNudge(), PermissionState(I));
}

TEST(RoomPermissionsChainTest, PersonalGrantOverridesARoomDenialWhenTheBaseGrants)
{
    RoomPermissionsChain chain;
    chain.append(RoomPermissions::allGranted(), false);
    chain.append(RoomPermissions::allDenied(), true);
    chain.append(withKey(RoomPermissionKey::CanUseIntercom, G), false);
    const RoomPermissions resolved = chain.derivative();
    // The three levels for this key are Granted, restricting Denied, Granted. Since the base
    // grants, the personal grant is kept and wins.
    EXPECT_EQ(resolved.canUseIntercom(), PermissionState(G));
    // The personal level leaves this key Inherited, so the room's denial stands.
    EXPECT_EQ(resolved.canIntercomTalk(), PermissionState(D));
    EXPECT_EQ(chain.canUseIntercom().validSelectedStates(), (QList<PermissionState>{D, G, I}));
}
