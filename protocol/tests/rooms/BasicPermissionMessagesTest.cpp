/*
 * Checks how the messages that fetch, set and announce basic permissions are written, read and
 * printed, for the global, public room and private room variants alike. A Family instance binds
 * one variant's message classes to its permission layer, and its methods build tables of cases
 * from them. The table tests go through forEachFamily and hand the rows to checkRoundTrip or
 * checkReceived, so a case added to the template runs for all three variants. The last test calls
 * fromArgs and the getters directly, for values the tables give only as arguments and text.
 */
#include "PermissionTestSupport.h"
#include "RoomsTestSupport.h"

#include "permissions/basic_global/BasicGlobalPermissionsChangedEvent.h"
#include "permissions/basic_global/BasicGlobalPermissionsRequest.h"
#include "permissions/basic_global/BasicGlobalPermissionsResponse.h"
#include "permissions/basic_global/SetBasicGlobalPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsChangedEvent.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsRequest.h"
#include "permissions/private_room/BasicPrivateRoomPermissionsResponse.h"
#include "permissions/private_room/SetBasicPrivateRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsChangedEvent.h"
#include "permissions/public_room/BasicPublicRoomPermissionsRequest.h"
#include "permissions/public_room/BasicPublicRoomPermissionsResponse.h"
#include "permissions/public_room/SetBasicPublicRoomPermissionsRequest.h"

using namespace client_server_protocol;
using namespace rooms_test;

namespace {

// The text of a ResponseError without an error. The fetch responses print it although their
// arguments hold no error element, so it belongs in their expected texts but has no counterpart in
// their expected arguments.
const QString kNoError = QStringLiteral("m_error=ResponseError[m_errorCode=0, m_errorText=]");

// The five classes of one family and the name of its permissions member.
template <typename Layer, typename FetchRequest, typename FetchResponse, typename SetRequest, typename SetResponse,
          typename ChangedEvent>
struct Family
{
    using LayerType = Layer;
    // Has to match the member's printed name exactly, since the expected texts are built from it,
    // an equals sign and the layer's own text. Only the pointer is kept, so the string must
    // outlive the instance, as a literal does.
    const char *member;

    static QString name(NetworkMessageType::Value type) { return NetworkMessageType(type).name(); }

    // Each row pairs a message with its type, arguments and text. The set request prints its layer
    // but not its id, so only the arguments show the 6. The set response built from just "Denied"
    // carries error code 1, and there the error does travel, after the id.
    QList<RoundTrip> roundTrips() const
    {
        const Layer layer = somePermissions<Layer>();
        const QString entry = QString::fromLatin1(member) + "=" + layer.toString();
        // A default layer is still sent: default-constructed responses and events are expected to
        // write permissionBytes(Layer()) rather than leave the element out.
        const QString inheritedEntry = QString::fromLatin1(member) + "=" + Layer().toString();
        return {
            // Sent default-constructed, as the controller does: an ordinary request with id 0.
            {std::make_shared<FetchRequest>(), FetchRequest::kType, Args().i32(0),
             name(FetchRequest::kType) + "[requestId()=0]"},
            {std::make_shared<FetchRequest>(5), FetchRequest::kType, Args().i32(5),
             name(FetchRequest::kType) + "[requestId()=5]"},
            {std::make_shared<FetchResponse>(5, layer), FetchResponse::kType,
             Args().i32(5).bytes(permissionBytes(layer)),
             name(FetchResponse::kType) + "[m_requestId=5, " + kNoError + ", " + entry + "]"},
            {std::make_shared<FetchResponse>(), FetchResponse::kType, Args().i32(0).bytes(permissionBytes(Layer())),
             name(FetchResponse::kType) + "[m_requestId=0, " + kNoError + ", " + inheritedEntry + "]"},
            {std::make_shared<SetRequest>(6, layer), SetRequest::kType, Args().i32(6).bytes(permissionBytes(layer)),
             name(SetRequest::kType) + "[" + entry + "]"},
            {std::make_shared<SetResponse>(6, ResponseError("Denied")), SetResponse::kType,
             Args().i32(6).error(1, "Denied"),
             name(SetResponse::kType) + "[m_requestId=6, m_error=ResponseError[m_errorCode=1, m_errorText=Denied]]"},
            {std::make_shared<ChangedEvent>(layer), ChangedEvent::kType, Args().bytes(permissionBytes(layer)),
             name(ChangedEvent::kType) + "[" + entry + "]"},
            {std::make_shared<ChangedEvent>(), ChangedEvent::kType, Args().bytes(permissionBytes(Layer())),
             name(ChangedEvent::kType) + "[" + inheritedEntry + "]"},
        };
    }

    // Bytes that hold only key 1, Granted: the other states read as Inherited.
    QList<Received> partialLayers() const
    {
        // The same layer in two encodings: partial is a map with the single entry 1 to Granted,
        // full is what permissionBytes makes of the whole layer. A message read from the first
        // must write the second, so a short map is filled up, not kept as it came.
        Layer onlyFirst;
        onlyFirst.setState(typename PermissionKeyOf<Layer>::Value(1), PermissionState::Granted);
        const QByteArray partial = permissionBytes({{1, PermissionState::Granted}});
        const QString entry = QString::fromLatin1(member) + "=" + onlyFirst.toString();
        const QByteArray full = permissionBytes(onlyFirst);
        // Surplus arguments are dropped here: the event is read from its layer and an extra i32 1,
        // the fetch request from 5 and 6, and both are written back without the last element.
        // Missing elements are refused instead, as malformed() shows.
        return {
            accepted(FetchResponse::kType, Args().i32(5).bytes(partial), Args().i32(5).bytes(full),
                     name(FetchResponse::kType) + "[m_requestId=5, " + kNoError + ", " + entry + "]"),
            accepted(SetRequest::kType, Args().i32(6).bytes(partial), Args().i32(6).bytes(full),
                     name(SetRequest::kType) + "[" + entry + "]"),
            accepted(ChangedEvent::kType, Args().bytes(partial).i32(1), Args().bytes(full),
                     name(ChangedEvent::kType) + "[" + entry + "]"),
            accepted(FetchRequest::kType, Args().i32(5).i32(6), Args().i32(5),
                     name(FetchRequest::kType) + "[requestId()=5]"),
        };
    }

    // For a missing element or one of another type, such as an i64 in place of the i32 id, the row
    // lists no messages. Where a byte array is present but can't be read as a map, it names two:
    // the map failure, then wrongArgs with the arguments in question.
    QList<Received> malformed() const
    {
        const QByteArray oddMap = Args().i16(1).list().data();
        const QByteArray notAList("\x42\x01");
        return {
            refused(FetchRequest::kType, Args()),
            refused(FetchRequest::kType, Args().i64(0)),
            // The permissions are required, and there is no error element before them.
            refused(FetchResponse::kType, Args().i32(5)),
            refused(FetchResponse::kType, Args().i32(5).str("")),
            refused(FetchResponse::kType, Args().i32(5).bytes(oddMap),
                    {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(5).bytes(oddMap))}),
            refused(SetRequest::kType, Args().i32(6)),
            refused(SetRequest::kType, Args().i32(6).bytes(notAList),
                    {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(6).bytes(notAList))}),
            refused(SetResponse::kType, Args().i32(6)),
            refused(ChangedEvent::kType, Args()),
            refused(ChangedEvent::kType, Args().i64(5)),
            refused(ChangedEvent::kType, Args().bytes(oddMap),
                    {"ArgMap::fromByteArray failed", wrongArgs(Args().bytes(oddMap))}),
        };
    }

    // The older form of the global layer, two Bools: accepted only by the global family.
    QList<Received> olderForm() const
    {
        // Both branches take these bytes, and the layer type picks the outcome at compile time, so
        // the two room families, which share RoomPermissions, both get the refusing rows. The
        // expected global value comes from GlobalPermissions::fromByteArray itself: the rows show
        // that the messages agree with that function and write the present form back, not which
        // permission each Bool sets.
        const QByteArray older = Args().b(true).b(false).list().data();
        if constexpr (std::is_same_v<Layer, GlobalPermissions>) {
            const GlobalPermissions value = GlobalPermissions::fromByteArray(older);
            const QString entry = QString::fromLatin1(member) + "=" + value.toString();
            return {
                accepted(FetchResponse::kType, Args().i32(5).bytes(older), Args().i32(5).bytes(permissionBytes(value)),
                         name(FetchResponse::kType) + "[m_requestId=5, " + kNoError + ", " + entry + "]"),
                accepted(SetRequest::kType, Args().i32(6).bytes(older), Args().i32(6).bytes(permissionBytes(value)),
                         name(SetRequest::kType) + "[" + entry + "]"),
                accepted(ChangedEvent::kType, Args().bytes(older), Args().bytes(permissionBytes(value)),
                         name(ChangedEvent::kType) + "[" + entry + "]"),
            };
        } else {
            return {
                refused(FetchResponse::kType, Args().i32(5).bytes(older),
                        {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(5).bytes(older))}),
                refused(SetRequest::kType, Args().i32(6).bytes(older),
                        {"ArgMap::fromByteArray failed", wrongArgs(Args().i32(6).bytes(older))}),
                refused(ChangedEvent::kType, Args().bytes(older),
                        {"ArgMap::fromByteArray failed", wrongArgs(Args().bytes(older))}),
            };
        }
    }
};

const Family<GlobalPermissions, BasicGlobalPermissionsRequest, BasicGlobalPermissionsResponse,
             SetBasicGlobalPermissionsRequest, SetBasicGlobalPermissionsResponse, BasicGlobalPermissionsChangedEvent>
    kGlobal{"m_basicGlobalPermissions"};
const Family<RoomPermissions, BasicPublicRoomPermissionsRequest, BasicPublicRoomPermissionsResponse,
             SetBasicPublicRoomPermissionsRequest, SetBasicPublicRoomPermissionsResponse,
             BasicPublicRoomPermissionsChangedEvent>
    kPublicRoom{"m_basicPublicRoomPermissions"};
// Has the same layer type as the public room family, so a public room class slipped in here could
// still compile; the member name in the expected texts is what would give it away.
const Family<RoomPermissions, BasicPrivateRoomPermissionsRequest, BasicPrivateRoomPermissionsResponse,
             SetBasicPrivateRoomPermissionsRequest, SetBasicPrivateRoomPermissionsResponse,
             BasicPrivateRoomPermissionsChangedEvent>
    kPrivateRoom{"m_basicPrivateRoomPermissions"};

// The instances have different types without a common base, so they can't share an array, and
// check has to accept each of them, as a generic lambda does. A new family needs its own call
// here, or the table tests pass it by.
template <typename Check> void forEachFamily(Check check)
{
    check(kGlobal);
    check(kPublicRoom);
    check(kPrivateRoom);
}

} // namespace

TEST(BasicPermissionMessagesTest, RoundTrip)
{
    forEachFamily([](const auto &family) {
        for (const RoundTrip &c : family.roundTrips())
            checkRoundTrip(c);
    });
}

TEST(BasicPermissionMessagesTest, PartialAndOlderLayers)
{
    forEachFamily([](const auto &family) {
        for (const Received &c : family.partialLayers() + family.olderForm())
            checkReceived(c);
    });
}

TEST(BasicPermissionMessagesTest, MalformedInput)
{
    forEachFamily([](const auto &family) {
        for (const Received &c : family.malformed())
            checkReceived(c);
    });
}

// Tells null messages from ones whose fields merely hold zeros. A default-constructed fetch
// request prints [Null] here, yet roundTrips() expects [requestId()=0] for it, because that is the
// text of the message once read back from its arguments.
TEST(BasicPermissionMessagesTest, ReadKeepsFieldsAndNullTexts)
{
    const GlobalPermissions global = somePermissions<GlobalPermissions>();
    const RoomPermissions room = somePermissions<RoomPermissions>();

    const BasicGlobalPermissionsResponse response =
        BasicGlobalPermissionsResponse::fromArgs(Args().i32(0).bytes(permissionBytes(global)));
    EXPECT_FALSE(response.isNull());
    EXPECT_EQ(response.requestId(), 0);
    EXPECT_FALSE(response.error().hasError());
    EXPECT_EQ(response.basicGlobalPermissions(), global);
    EXPECT_EQ(SetBasicPublicRoomPermissionsRequest::fromArgs(Args().i32(3).bytes(permissionBytes(room)))
                  .basicPublicRoomPermissions(),
              room);
    EXPECT_EQ(BasicPrivateRoomPermissionsChangedEvent::fromArgs(Args().bytes(permissionBytes(room)))
                  .basicPrivateRoomPermissions(),
              room);

    // The null messages hold all states Inherited; the events show no null entry.
    EXPECT_EQ(BasicGlobalPermissionsResponse().basicGlobalPermissions(), GlobalPermissions());
    EXPECT_EQ(BasicPublicRoomPermissionsChangedEvent().basicPublicRoomPermissions(), RoomPermissions());
    EXPECT_TRUE(BasicPrivateRoomPermissionsChangedEvent().isNull());
    EXPECT_EQ(BasicPrivateRoomPermissionsChangedEvent().toString(),
              "BasicPrivateRoomPermissionsChangedEvent[m_basicPrivateRoomPermissions=" + RoomPermissions().toString() +
                  "]");
    EXPECT_EQ(BasicGlobalPermissionsRequest().toString(), "BasicGlobalPermissionsRequest[Null]");
    EXPECT_EQ(SetBasicPrivateRoomPermissionsRequest().toString(), "SetBasicPrivateRoomPermissionsRequest[Null]");
    EXPECT_EQ(SetBasicPrivateRoomPermissionsRequest(4, room).toString(),
              "SetBasicPrivateRoomPermissionsRequest[m_basicPrivateRoomPermissions=" + room.toString() + "]");
}
