/*
 * Pins the table of message type ids and the facts derived from it: names, kinds, families,
 * request and response pairs, and which types are worth compressing. Most tests walk
 * NetworkMessageType::all() and compare totals, so adding or removing an id means updating several
 * numbers here together. Turning an int into a type goes through fromInt, which logs unknown
 * values and maps them to Unknown.
 */
#include "TestSupport.h"

#include "core/NetworkMessageType.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

using client_server_protocol::NetworkMessageType;
using Kind = NetworkMessageType::Kind;
using Family = NetworkMessageType::Family;

TEST(NetworkMessageTypeTest, FromIntAcceptsTableIdsOnly)
{
    testkit::LogCapture log;
    EXPECT_EQ(NetworkMessageType::fromInt(0), NetworkMessageType::Unknown);
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(NetworkMessageType::fromInt(119), NetworkMessageType::TextMessageCreatedEvent);
    EXPECT_EQ(NetworkMessageType::fromInt(32512), NetworkMessageType::NetworkMessageWithCompressedArgsDataMark);

    // 5 and 356 are numbers without a type between used ones, and 430 and 32511 lie just outside
    // used ones. 65535 would become -1 if cut to a short, so the log has to show the full int.
    for (int value : {5, -1, 430, 65535, 356, 32511}) {
        log.clear();
        EXPECT_EQ(NetworkMessageType::fromInt(value), NetworkMessageType::Unknown) << value;
        EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QStringLiteral("Unexpected value: %1").arg(value)});
    }
}

TEST(NetworkMessageTypeTest, Names)
{
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::Unknown).name(), "Unknown");
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::NetworkMessageWithCompressedArgsDataMark).name(),
              "NetworkMessageWithCompressedArgsDataMark");
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::TextMessageCreatedEvent).name(), "TextMessageCreatedEvent");
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::CancelOutgoingDialingResponse).name(),
              "CancelOutgoingDialingResponse");

    testkit::LogCapture log;
    // The cast goes around fromInt and makes a type that is not in the table. name() then falls
    // back to the number as text and logs it.
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::Value(5)).name(), "5");
    EXPECT_TRUE(log.contains("Unexpected m_value: 5"));
}

TEST(NetworkMessageTypeTest, AllHoldsEveryValue)
{
    const FlatSet<short> &all = NetworkMessageType::all();
    // Equal addresses show that one shared set is returned and not a new one for each call.
    EXPECT_EQ(&all, &NetworkMessageType::all());
    ASSERT_EQ(all.size(), 326);
    EXPECT_EQ(all.values().mid(0, 6), (QList<short>{0, 1, 2, 3, 4, 6}));
    // With 326 sorted values, position 324 leaves exactly the last two.
    EXPECT_EQ(all.values().mid(324), (QList<short>{429, 32512}));
}

TEST(NetworkMessageTypeTest, AllAsOf_2024_08_17)
{
    const FlatSet<short> &ids = NetworkMessageType::allAsOf_2024_08_17();
    EXPECT_EQ(&ids, &NetworkMessageType::allAsOf_2024_08_17());
    EXPECT_EQ(ids.size(), 277);
    // 357 is the highest of the ids checked as present and 358 is already absent; the compression
    // mark is left out as well.
    for (short id : {0, 204, 205, 214, 222, 324, 328, 355, 356, 357})
        EXPECT_TRUE(ids.contains(id)) << id;
    for (short id : {358, 360, 429, 32512})
        EXPECT_FALSE(ids.contains(id)) << id;
}

TEST(NetworkMessageTypeTest, CompressionRule)
{
    // Checked in both directions: an id listed here must report false and any other id true, so
    // the final count of 15 equals the size of this set.
    const QSet<int> never{20, 51, 132, 161, 162, 163, 165, 176, 209, 245, 247, 378, 380, 394, 395};
    int notWorthIt = 0;
    for (short id : NetworkMessageType::all()) {
        const bool worthIt = NetworkMessageType::fromInt(id).isCompressionWorthIt();
        EXPECT_EQ(worthIt, !never.contains(id)) << id;
        notWorthIt += worthIt ? 0 : 1;
    }
    EXPECT_EQ(notWorthIt, 15);
}

TEST(NetworkMessageTypeTest, KindsFamiliesAndPairs)
{
    QMap<Kind, int> kinds;
    QMap<Family, int> families;
    int errorResponses = 0;
    for (short id : NetworkMessageType::all()) {
        const NetworkMessageType type = NetworkMessageType::fromInt(id);
        // operator[] starts a new key at 0, so kinds and families need no setup before counting.
        ++kinds[type.kind()];
        ++families[type.family()];
        if (type.hasErrorResponse()) {
            ++errorResponses;
            EXPECT_EQ(type.kind(), Kind::Request) << id;
        }
        if (type.kind() == Kind::Request) {
            const NetworkMessageType response = type.responseType();
            EXPECT_EQ(response.kind(), Kind::Response) << id;
            EXPECT_EQ(response.requestType(), type) << id;
            // chopped(7) removes the word Request, so InitConnectionRequest has to pair with
            // InitConnectionResponse.
            EXPECT_EQ(response.name(), type.name().chopped(7) + "Response") << id;
        } else {
            EXPECT_EQ(type.responseType(), NetworkMessageType::Unknown) << id;
        }
    }
    // The kinds add up to the 326 ids of the table. The four families add up to 324, which leaves
    // two ids outside them.
    EXPECT_EQ(kinds[Kind::Request], 137);
    EXPECT_EQ(kinds[Kind::Response], 137);
    EXPECT_EQ(kinds[Kind::Event], 43);
    EXPECT_EQ(kinds[Kind::Command], 4);
    EXPECT_EQ(kinds[Kind::Broadcast], 3);
    EXPECT_EQ(kinds[Kind::None], 2);
    EXPECT_EQ(families[Family::SessionAndUsers], 93);
    EXPECT_EQ(families[Family::RoomsAndPermissions], 64);
    EXPECT_EQ(families[Family::TextMessagesAndAttachments], 74);
    EXPECT_EQ(families[Family::CallsMediaAndAdministration], 93);
    EXPECT_EQ(errorResponses, 59);

    EXPECT_EQ(NetworkMessageType(NetworkMessageType::InitConnectionRequest).responseType(),
              NetworkMessageType::InitConnectionResponse);
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::CreateUserRequest).hasErrorResponse(), false);
    EXPECT_EQ(NetworkMessageType(NetworkMessageType::EndCallRequest).hasErrorResponse(), true);
}
