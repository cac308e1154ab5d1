// Server properties and the queue of read timestamps.
#include "../fixtures/EngineFixture.h"

#include "LocalDataItemEngine.h"
#include "ServerPropertyEngine.h"

namespace engine_test {
namespace {

using SettingsEngineTest = EngineFixture;

// Nothing has been stored yet, so each getter has to supply a usable value by itself.
TEST_F(SettingsEngineTest, AnEmptyDatabaseGivesTheDefaults)
{
    ServerPropertyEngine *properties = m_engine->serverPropertyEngine();
    EXPECT_EQ(properties->basicGlobalPermissions(), GlobalPermissions::allGranted());
    EXPECT_EQ(properties->basicPublicRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(properties->basicPrivateRoomPermissions(), RoomPermissions::allGranted());
    EXPECT_EQ(properties->smtpServerOptions(), SmtpServerOptions::defaultValue());
    EXPECT_EQ(properties->directoryServerOptions(), DirectoryServerOptions::defaultValue());
    EXPECT_EQ(properties->webClientOptions(), WebClientOptions::defaultValue());
    EXPECT_EQ(properties->userSelfRegistrationOptions(), UserSelfRegistrationOptions::defaultValue());
    // These two have no default to fall back on and show their absence as a null or empty value.
    EXPECT_TRUE(properties->selfSignedSslCertificateOptions().isNull());
    EXPECT_TRUE(properties->serverId().isEmpty());
    // Reading a default must not store it, as a write would appear here as a change event.
    EXPECT_EQ(takeEvents(), QStringList());
}

TEST_F(SettingsEngineTest, OnlyAChangeIsWrittenAndAnnounced)
{
    ServerPropertyEngine *properties = m_engine->serverPropertyEngine();
    // Holds a copy of the latest event, because the reference passed to the listener need not be
    // valid after the call.
    std::optional<ServerPropertyChangedEngineEvent> last;
    QObject::connect(m_engine, &Engine::engineEvent, m_engine, [&](const EngineEvent &event) {
        // The static_cast below is unchecked, so the type has to be compared first.
        if (event.type() == EngineEventType::ServerPropertyChanged)
            last.emplace(static_cast<const ServerPropertyChangedEngineEvent &>(event));
    });

    // The default of a type never stored is a change from the null property.
    properties->setWebClientOptions(WebClientOptions::defaultValue());
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->oldServerProperty().isNull());
    EXPECT_EQ(last->serverProperty().type(), ServerPropertyType::WebClientOptions);
    // Without the reset, the event of the first call would hide whether the second call sent one.
    last.reset();
    // The same value is stored by now, so this call is no change.
    properties->setWebClientOptions(WebClientOptions::defaultValue());
    EXPECT_FALSE(last);

    properties->setServerId(QByteArray("abc"));
    EXPECT_EQ(properties->serverId(), QByteArray("abc"));
    properties->resetServerId();
    ASSERT_TRUE(last);
    // Resetting puts a new id of 16 bytes in place of "abc", and the event still carries the
    // replaced one.
    EXPECT_EQ(last->oldServerProperty().data(), QByteArray("abc"));
    EXPECT_EQ(properties->serverId().size(), 16);
    // Four writing calls give three events, since the repeated web client options are skipped.
    EXPECT_EQ(takeEvents(), (QStringList(3, QStringLiteral("ServerPropertyChanged"))));
}

TEST_F(SettingsEngineTest, OnlyTheServerSideCreatesAMissingServerId)
{
    // The fixture opened the engine as a client, which reports the missing id but does not create
    // one.
    EXPECT_TRUE(m_engine->serverPropertyEngine()->serverId().isEmpty());

    openEngine(Engine::Side::Server);
    const QByteArray created = m_engine->serverPropertyEngine()->serverId();
    EXPECT_EQ(created.size(), 16);
    // A second read gives the same bytes, so the id is not generated anew for each call.
    EXPECT_EQ(m_engine->serverPropertyEngine()->serverId(), created);

    // Opening as a client again shows that the server side wrote the id to the database and did
    // not just hold it in memory.
    openEngine(Engine::Side::Client);
    EXPECT_EQ(m_engine->serverPropertyEngine()->serverId(), created);
}

TEST_F(SettingsEngineTest, AnInheritedBasicPermissionReadsAsGranted)
{
    // Left as constructed, the set decides nothing itself, and the getter fills the gap with
    // grants.
    RoomPermissions inherited;
    m_engine->serverPropertyEngine()->setBasicPublicRoomPermissions(inherited);
    EXPECT_EQ(m_engine->serverPropertyEngine()->basicPublicRoomPermissions(), RoomPermissions::allGranted());
}

TEST_F(SettingsEngineTest, ReadTimesAreQueuedInItemsOfAtMostOneHundredMessages)
{
    struct Case
    {
        int count;
        QList<int> itemSizes;
    };
    // The counts cover a remainder, an exact fit, one id too many and no ids: 250 splits into 100,
    // 100 and 50, while 0 must not queue an empty item.
    for (const Case &c : {Case{250, {100, 100, 50}}, Case{100, {100}}, Case{101, {100, 1}}, Case{0, {}}}) {
        LocalDataItemEngine *items = m_engine->localDataItemEngine();
        // Empties the queue left by the previous case. The argument -1 sets no limit, as the three
        // items for 250 ids show.
        for (const LocalDataItem &item :
            items->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1))
            items->deleteLocalDataItemByLocalDataItemId(item.localDataItemId());
        takeEvents();

        QList<qint64> ids;
        // The ids are consecutive from 1000, so the first id of each item can be computed below.
        for (int i = 0; i < c.count; ++i)
            ids.append(1000 + i);
        items->scheduleSendingTextMessagesReadTimestampsToServer(FlatSet<qint64>(ids), 777);

        const QList<LocalDataItem> queued
            = items->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, -1);
        // Stops before itemSizes.at(i) could run past the end of the shorter list.
        ASSERT_EQ(queued.size(), c.itemSizes.size()) << c.count;
        qint64 nextId = 1000;
        QStringList expectedEvents;
        for (int i = 0; i < queued.size(); ++i) {
            const QMap<long long, long long> readTimes = queued.at(i).dataAsTextMessagesReadTimestamps();
            EXPECT_EQ(readTimes.size(), c.itemSizes.at(i));
            // The items keep the order of the ids without gaps or overlaps: for 250 ids they begin
            // at 1000, 1100 and 1200.
            EXPECT_EQ(readTimes.firstKey(), nextId);
            EXPECT_EQ(readTimes.first(), 777);
            nextId += readTimes.size();
            expectedEvents.append(QStringLiteral("LocalDataItemCreated %1").arg(queued.at(i).localDataItemId()));
        }
        EXPECT_EQ(takeEvents(), expectedEvents);
        // The case of 0 ids leaves no first item to compare.
        if (!queued.isEmpty()) {
            EXPECT_EQ(items->localDataItemsByDataType(LocalDataItemDataType::TextMessagesReadTimestamps, 1).first(),
                      queued.first());
        }
    }
    // Deleting an id that is not stored sends no event.
    m_engine->localDataItemEngine()->deleteLocalDataItemByLocalDataItemId(123456);
    EXPECT_EQ(takeEvents(), QStringList());
}

} // namespace
} // namespace engine_test
