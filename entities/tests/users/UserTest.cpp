/*
 * Covers the user entity and the types built around it: status, property bag, picture, set, list
 * and phrase search. The display name ties several of them together, since a user derives it from
 * its properties, falling back to the user name, and the list sorts by it. Properties travel as a
 * keyed map in which a missing or mistyped entry costs just that field. Null users may stand in a
 * list, and sorting and clearing have to cope with them. Password hashes count for equality but
 * must stay out of the text form.
 */
#include "User.h"
#include "UserList.h"
#include "UserPicture.h"
#include "UserPropertyKey.h"
#include "UserSearchFilter.h"
#include "UserSet.h"
#include "serialization/ArgMap.h"
#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

namespace {

UserProperties names(const QString &nickname, const QString &firstName, const QString &lastName)
{
    UserProperties properties;
    properties.setNickname(nickname);
    properties.setFirstName(firstName);
    properties.setLastName(lastName);
    return properties;
}

// The fixed hash contains the word that the text test searches for. Status and both times are
// fixed as well, so two users built here differ just in the arguments given.
User user(qint64 id, const QString &userName, const UserProperties &properties = UserProperties(),
          bool isAdmin = false)
{
    return User(id, userName, QStringLiteral("$argon2id$secret-hash"), UserStatus::Active, isAdmin, properties, 1, 2);
}

// Keeps the order of the list, which is what the ranking checks compare.
QList<qint64> idsOf(const QList<User> &users)
{
    QList<qint64> ids;
    for (const User &u : users)
        ids.append(u.userId());
    return ids;
}

TEST(User, DisplayNameTable)
{
    // One row of the table, where the first field labels the row in failure output.
    struct Case
    {
        const char *what;
        QString userName;
        UserProperties properties;
        QString displayName;
        QString withUserName;
    };
    // A nickname that is not blank wins, then first and last name joined and trimmed, then the
    // user name exactly as stored, spaces included. The longer form appends the user name in
    // parentheses unless both are equal, and that comparison respects case: "Bob" with user name
    // "bob" gives "Bob (bob)".
    const Case cases[] = {
        {"blank nickname, no names", QStringLiteral(" bob "), names(QStringLiteral("   "), QString(), QString()),
         QStringLiteral(" bob "), QStringLiteral(" bob ")},
        {"nickname wins", QStringLiteral("b1"), names(QStringLiteral("Bob"), QStringLiteral("Ann"), QString()),
         QStringLiteral("Bob"), QStringLiteral("Bob (b1)")},
        {"first name only, trimmed", QStringLiteral("a1"), names(QString(), QStringLiteral("  Ann "), QString()),
         QStringLiteral("Ann"), QStringLiteral("Ann (a1)")},
        {"last name only", QStringLiteral("l1"), names(QString(), QString(), QStringLiteral("Lee")),
         QStringLiteral("Lee"), QStringLiteral("Lee (l1)")},
        {"first and last", QStringLiteral("x"), names(QString(), QStringLiteral("Ann"), QStringLiteral("Lee")),
         QStringLiteral("Ann Lee"), QStringLiteral("Ann Lee (x)")},
        {"display name equals user name", QStringLiteral("Bob"), names(QStringLiteral("Bob"), QString(), QString()),
         QStringLiteral("Bob"), QStringLiteral("Bob")},
        {"differs only in case", QStringLiteral("bob"), names(QStringLiteral("Bob"), QString(), QString()),
         QStringLiteral("Bob"), QStringLiteral("Bob (bob)")},
    };
    for (const Case &c : cases) {
        // Title and middle name are set in each row though no expected text has them, which shows
        // they are left out: "Ann Lee", not "Dr. Ann M Lee".
        UserProperties properties = c.properties;
        properties.setTitle(QStringLiteral("Dr."));
        properties.setMiddleName(QStringLiteral("M"));
        const User u = user(1, c.userName, properties);
        EXPECT_EQ(u.displayName(), c.displayName) << c.what;
        EXPECT_EQ(u.displayNameWithUserName(), c.withUserName) << c.what;
    }
}

TEST(User, EqualityAndTextNeverShowThePasswordHash)
{
    // Two users that differ only in the hash, or only in the last time, are unequal. As the text
    // hides the hash, unequal users can print the same text.
    const User a = user(1, QStringLiteral("ann"));
    const User otherHash(1, QStringLiteral("ann"), QStringLiteral("other"), UserStatus::Active, false,
                         UserProperties(), 1, 2);
    const User otherTime(1, QStringLiteral("ann"), a.passwordHash(), UserStatus::Active, false, UserProperties(), 1,
                         3);
    EXPECT_NE(a, otherHash);
    EXPECT_NE(a, otherTime);
    EXPECT_EQ(User(), User());
    EXPECT_EQ(User().toString(), "QString User[Null]");
    EXPECT_FALSE(a.toString().contains("secret-hash"));
    EXPECT_TRUE(a.toString().startsWith("QString User[m_userId=1, m_userName=ann, m_status.name()=Active, "
                                        "m_isAdmin=false, m_properties=QString UserProperties["));
}

TEST(UserStatus, TransitionTable)
{
    const UserStatus::Value values[] = {UserStatus::Active, UserStatus::Suspended, UserStatus::DeletionInProgress};
    // Rows are the current status and columns the new one, both in the order of the array above.
    // The diagonal is false, so staying in a status is no transition. From DeletionInProgress the
    // one way out is Suspended: row 2 is false, true, false.
    const bool allowed[3][3] = {{false, true, true}, {true, false, true}, {false, true, false}};
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to)
            EXPECT_EQ(UserStatus(values[from]).isTransitionAllowed(values[to]), allowed[from][to]) << from << "->" << to;
    }
    testkit::LogCapture log;
    // The cast makes a status outside the three known ones. It is refused and logged instead of
    // being looked up.
    EXPECT_FALSE(UserStatus(UserStatus::Active).isTransitionAllowed(UserStatus::Value(7)));
    EXPECT_TRUE(log.contains("Unexpected newValue: 7"));
}

TEST(UserStatus, FromIntNameAndAll)
{
    testkit::LogCapture log;
    // Unknown numbers become Suspended and not Active, so a damaged stored status does not turn
    // into an active account. The known number 2 is read as it is.
    EXPECT_EQ(UserStatus::fromInt(3), UserStatus::Suspended);
    EXPECT_EQ(UserStatus::fromInt(-1), UserStatus::Suspended);
    EXPECT_EQ(UserStatus::fromInt(2), UserStatus::DeletionInProgress);
    EXPECT_TRUE(log.contains("Unexpected intValue: 3"));
    EXPECT_TRUE(log.contains("Unexpected intValue: -1"));
    // The constructor takes the cast value as given. The name then falls back to the digits and
    // logs the number.
    EXPECT_EQ(UserStatus(UserStatus::Value(9)).name(), "9");
    EXPECT_TRUE(log.contains("Unexpected m_value: 9"));
    EXPECT_EQ(UserStatus::all().size(), 3);
}

TEST(UserProperties, RoundTripAndDefaults)
{
    // Fills text, date, lists, nested permissions and a flag, so that each kind of value makes the
    // trip through the bag at least once.
    UserProperties properties = names(QStringLiteral("Nick"), QStringLiteral("Ann"), QStringLiteral("Lee"));
    properties.setDateOfBirth(QDate(1990, 2, 28));
    properties.setPhoneNumbers({QStringLiteral("+1 555"), QStringLiteral("+1 556")});
    properties.setPostalAddresses({QStringLiteral("Main St. 1")});
    GlobalPermissions permissions;
    permissions.setState(GlobalPermissionKey::CanChangePassword, PermissionState::Denied);
    properties.setPersonalGlobalPermissions(permissions);
    properties.setUserFromDirectoryServer(true);
    EXPECT_EQ(UserProperties::fromByteArray(properties.toByteArray()), properties);
    EXPECT_EQ(UserProperties::fromByteArray(properties.toByteArray()).dateOfBirth(), QDate(1990, 2, 28));

    const UserProperties defaults;
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(defaults.toByteArray(), &map));
    // Unset properties are written as well, 16 entries in all. Under key 6 the default is -1, and
    // the fallback 0 passed below would expose a missing entry.
    EXPECT_EQ(map.size(), 16);
    EXPECT_EQ(map.getInt32(6, 0), -1);
    EXPECT_EQ(UserProperties::fromByteArray(defaults.toByteArray()), defaults);
    // Neither empty input nor bytes that are not a bag make reading fail: both give defaults, and
    // the default date of birth is an invalid QDate.
    EXPECT_FALSE(UserProperties::fromByteArray(QByteArray()).dateOfBirth().isValid());
    EXPECT_EQ(UserProperties::fromByteArray(QByteArray::fromHex("ff00")), defaults);

    // Key 15 holds text where a flag is expected. Just that flag falls back to false, the first
    // name from key 2 is still read, and the absent phone numbers are an empty list.
    ArgMap partial;
    partial.insertString(2, QStringLiteral("Ann"));
    partial.insertString(15, QStringLiteral("not a bool"));
    const UserProperties read = UserProperties::fromByteArray(partial.toByteArray());
    EXPECT_EQ(read.firstName(), "Ann");
    EXPECT_FALSE(read.isUserForcedToChangeItsPassword());
    EXPECT_TRUE(read.phoneNumbers().isEmpty());
}

TEST(UserProperties, EmailAndSimplified)
{
    UserProperties properties;
    EXPECT_TRUE(properties.emailAddress().isNull());
    // Setting a null address does not empty the list but leaves one null entry in it, and the bag
    // stores it that way under key 11. A list size of 1 therefore does not prove that there is an
    // address.
    properties.setEmailAddress(QString());
    EXPECT_EQ(properties.emailAddresses().size(), 1);
    EXPECT_TRUE(properties.emailAddress().isEmpty());
    ArgMap map;
    ASSERT_TRUE(ArgMap::fromByteArray(properties.toByteArray(), &map));
    EXPECT_EQ(map.getStringList(11, {}), QList<QString>{QString()});

    // Text made of white space becomes a null string and not merely an empty one. Otherwise the
    // ends are trimmed and inner runs shrink to one space.
    EXPECT_TRUE(UserProperties::simplified(QStringLiteral(" \t ")).isNull());
    EXPECT_EQ(UserProperties::simplified(QStringLiteral("  a   b ")), "a b");
    // Entries are simplified before blanks and repeats are dropped. "x  y" and " x y" both become
    // "x y", so the first one stays, with "z" after it.
    EXPECT_EQ(UserProperties::simplified(QList<QString>{QStringLiteral(" "), QStringLiteral("x  y"),
                                                        QStringLiteral("z"), QStringLiteral(" x y")}),
              (QList<QString>{QStringLiteral("x y"), QStringLiteral("z")}));
}

TEST(UserPropertyKey, NamesAndDisplayNames)
{
    testkit::LogCapture log;
    // A number that is no key becomes Undefined, with a log message.
    EXPECT_EQ(UserPropertyKey::fromInt(18), UserPropertyKey::Undefined);
    EXPECT_TRUE(log.contains("Unexpected intValue: 18"));
    const UserPropertyKey key(UserPropertyKey::IsUserFromDirectoryServer);
    EXPECT_EQ(key.name(), "IsUserFromDirectoryServer");
    // The display name is the plain name with a space before each inner capital letter.
    EXPECT_EQ(key.displayName(), "Is User From Directory Server");
    EXPECT_EQ(UserPropertyKey(UserPropertyKey::SocialProfileUrls).displayName(), "Social Profile Urls");
    EXPECT_EQ(UserPropertyKey::all().size(), 18);
    EXPECT_EQ(UserPropertyKey::all().first(), UserPropertyKey::Undefined);
}

TEST(UserPicture, TextShowsTheSizeOnly)
{
    // A large image makes the point: the text gives its length, so printing a picture does not
    // dump a million bytes.
    const UserPicture picture(4, QByteArray(1000000, 'x'), UserPictureProperties(), 1, 2);
    EXPECT_EQ(picture.toString(), "QString UserPicture[m_userId=4, m_imageData.length()=1000000, "
                                  "m_properties=QString UserPictureProperties[], m_createdUtcMillis=1, "
                                  "m_lastModifiedUtcMillis=2]");
    // Picture properties write no bytes, and reading "abc" still gives an object equal to the
    // default one.
    EXPECT_TRUE(UserPictureProperties().toByteArray().isEmpty());
    EXPECT_EQ(UserPictureProperties::fromByteArray("abc"), UserPictureProperties());
    EXPECT_EQ(UserPicture().toString(), "QString UserPicture[Null]");
}

TEST(UserSet, FindInsertRemoveSelect)
{
    // Id 5 is given twice but counted once, and ids come out sorted. Which of the two users is
    // kept is not checked here.
    UserSet set({user(5, "e"), user(2, "b", {}, true), user(5, "e2"), user(9, "i")});
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.userIds(), (FlatSet<long long>{2, 5, 9}));
    EXPECT_TRUE(UserSet().findByUserId(1).isNull());
    EXPECT_TRUE(set.findByUserId(3).isNull());
    // Inserting a known id replaces that user, so the count stays at 3 while the name changes.
    set.insert(user(5, "changed"));
    EXPECT_EQ(set.count(), 3);
    EXPECT_EQ(set.findByUserId(5).userName(), "changed");
    // Id 4 is absent, so removing it leaves the set as it was.
    set.removeByUserId(4);
    EXPECT_EQ(set.count(), 3);
    set.removeByUserId(9);
    EXPECT_EQ(set.userIds(), (FlatSet<long long>{2, 5}));
    EXPECT_EQ(set.usersByAdminRole(true).userIds(), (FlatSet<long long>{2}));
    EXPECT_TRUE(UserSet({user(1, "a")}).usersByAdminRole(true).isEmpty());
    EXPECT_TRUE(set.usersByUserIds({}).isEmpty());
    // Ids without a user, such as 77, are skipped, and no null users are put in their place.
    EXPECT_EQ(set.usersByUserIds({5, 77}).userIds(), (FlatSet<long long>{5}));
    EXPECT_EQ(set.toString(), "QString UserSet[2, 5]");
}

TEST(UserList, SortAndClearing)
{
    // Unlike the set, the list keeps the given order and accepts a null user, which reports id 0.
    UserList list(QList<User>{user(1, "zed"), user(2, "b", names(QStringLiteral("Amy"), {}, {})), User(),
                              user(3, "c", names({}, QStringLiteral("Ann"), QStringLiteral("Lee")))});
    EXPECT_EQ(list.userIds(), (QList<qint64>{1, 2, 0, 3}));
    // User 1 has no names and so sorts by its user name "zed". The null user has an empty display
    // name and moves to the front.
    list.sortByUserDisplayName();
    EXPECT_EQ(list.userIds(), (QList<qint64>{0, 2, 3, 1})); // "", "Amy", "Ann Lee", "zed"

    UserList withDetails(QList<User>{user(1, "a", names(QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("L"))),
                                     user(2, "b", names(QStringLiteral("M"), {}, {})), User()});
    // User 1 gets telling values on both sides: an e-mail address that clearing must drop, and a
    // forced password change, suspended status, admin role and hash that it must keep.
    UserProperties rich = withDetails[0].properties();
    rich.setEmailAddresses({QStringLiteral("a@x.org")});
    rich.setUserForcedToChangeItsPassword(true);
    withDetails[0] = User(1, "a", "h", UserStatus::Suspended, true, rich, 1, 2);
    // Clearing changes the list in place, so it runs on a copy and the original stays available
    // for comparison.
    UserList cleared = withDetails;
    // The argument names the users to spare, not the ones to clear: user 2 stays equal to the
    // original and user 1 loses its personal details.
    cleared.clearPersonalDetailsForAllUsers({2});
    EXPECT_EQ(cleared[1], withDetails[1]);
    const User &c = cleared[0];
    EXPECT_TRUE(c.properties().nickname().isNull());
    EXPECT_TRUE(c.properties().firstName().isNull());
    // The cleared address is a list with one null entry, the same form that setEmailAddress gives
    // for a null string, so code that tests for an empty list would not see it as cleared.
    EXPECT_EQ(c.properties().emailAddresses(), QList<QString>{QString()});
    EXPECT_TRUE(c.properties().isUserForcedToChangeItsPassword());
    EXPECT_EQ(c.status(), UserStatus::Suspended);
    EXPECT_TRUE(c.isAdmin());
    EXPECT_EQ(c.passwordHash(), "h");
    // A null user is not in the spared set either, yet it must stay null and not turn into a user
    // with cleared properties.
    EXPECT_TRUE(cleared[2].isNull());

    UserList hashes = withDetails;
    hashes.clearPasswordHashesForAllUsers();
    // Here the hash alone goes, and names and address stay as they were, the reverse of the
    // clearing above.
    EXPECT_TRUE(hashes[0].passwordHash().isNull());
    EXPECT_EQ(hashes[0].properties(), withDetails[0].properties());
    EXPECT_TRUE(hashes[2].isNull());
}

TEST(UserSearchFilter, DistanceAndRanking)
{
    const User johan = user(1, "johan", names({}, QStringLiteral("Anna"), QStringLiteral("Berg")));
    const User anton = user(2, "anton");
    const User other = user(3, "zz", names(QStringLiteral("Dan"), {}, {}));
    const User none = user(4, "qq");
    // The distance is the position of the first match, without regard to case. The user name goes
    // first: "an" is at 3 in "johan", and that counts although "Anna" would give 0. For the user
    // "zz" the nickname "Dan" supplies the 1, and -1 means no match anywhere.
    EXPECT_EQ(UserSearchFilter::distance(johan, QStringLiteral("an")), 3);
    EXPECT_EQ(UserSearchFilter::distance(anton, QStringLiteral("AN")), 0);
    EXPECT_EQ(UserSearchFilter::distance(other, QStringLiteral("an")), 1);
    EXPECT_EQ(UserSearchFilter::distance(none, QStringLiteral("an")), -1);

    // The distances in list order are 3, -1, 1 and 0, so user 4 drops out and the others come back
    // as 2, 3, 1. Spaces around the phrase do not count.
    const QList<User> users{johan, none, other, anton};
    EXPECT_EQ(idsOf(UserSearchFilter::filteredAndSortedBySearchPhrase(users, QStringLiteral("  an "), 10)),
              (QList<qint64>{2, 3, 1}));
    // The limit applies after sorting. Cutting first would have returned user 1, which stands
    // first in the input but is the farthest match.
    EXPECT_EQ(idsOf(UserSearchFilter::filteredAndSortedBySearchPhrase(users, QStringLiteral("an"), 2)),
              (QList<qint64>{2, 3}));
    for (int maxCount : {0, -5})
        EXPECT_TRUE(UserSearchFilter::filteredAndSortedBySearchPhrase(users, QStringLiteral("an"), maxCount).isEmpty());
    // A blank phrase finds nobody, and does not act as a filter that lets everybody through.
    EXPECT_TRUE(UserSearchFilter::filteredAndSortedBySearchPhrase(users, QStringLiteral("   "), 5).isEmpty());
    EXPECT_TRUE(UserSearchFilter::filteredAndSortedBySearchPhrase(users, QStringLiteral("xyz"), 5).isEmpty());
}

} // namespace
