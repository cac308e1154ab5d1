/*
 * Checks the exact results of a few small classes: an exception's text, constants fixed for the
 * build, the naming and matching of media devices, and the filtering of events before they reach
 * their receiver. The default device takes its name from the global Tr display language, so the
 * device tests share a fixture that puts the language back to English. In the event test, a
 * watcher stands in front of a counting receiver, and the signal handler decides through a bool
 * pointer whether an event goes further.
 */
#include "internationalization/Tr.h"
#include "misc/ApnsEnvironment.h"
#include "misc/DataLayerException.h"
#include "misc/DistributionChannel.h"
#include "misc/EventWatcher.h"
#include "misc/MediaDeviceInfo.h"
#include "misc/MediaDeviceInfoList.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(DataLayerExceptionTest, TextAndWhat)
{
    // what() carries the bare message, while toString() adds the throw location in front of it.
    const DataLayerException e(QStringLiteral("f:1"), QStringLiteral("boom"));
    EXPECT_STREQ(e.what(), "boom");
    EXPECT_EQ(e.toString(), QStringLiteral("QString DataLayerException at f:1 - boom"));
    // Non-ASCII text shows that what() holds UTF-8, since decoding it as UTF-8 must give the same
    // string back.
    const QString message = QString::fromUtf8("disk full; INSERT INTO räume — 部屋");
    try {
        throw DataLayerException(QStringLiteral("void Storage::save():42"), message);
    } catch (const std::runtime_error &caught) {
        // The cast finds the full object because the exception was caught by reference; a copy to
        // the base type would have lost it.
        const auto *dle = dynamic_cast<const DataLayerException *>(&caught);
        ASSERT_NE(dle, nullptr);
        EXPECT_TRUE(dle->toString().endsWith(QStringLiteral(" at void Storage::save():42 - ") + message));
        EXPECT_EQ(QString::fromUtf8(dle->what()), message);
    }
}

TEST(BuildConstantsTest, ChannelAndApns)
{
    // These expectations describe a build set up for the web channel and production APNs, so a
    // test build with other settings fails here.
    EXPECT_EQ(DistributionChannel::channelType(), DistributionChannel::Web);
    EXPECT_EQ(DistributionChannel::channelName(), QStringLiteral("Web"));
    EXPECT_TRUE(DistributionChannel::isWeb());
    EXPECT_FALSE(DistributionChannel::isAppStore());
    EXPECT_FALSE(DistributionChannel::isGooglePlay());
    EXPECT_TRUE(ApnsEnvironment::isProduction());
    EXPECT_FALSE(ApnsEnvironment::isDevelopment());
    EXPECT_EQ(int(ApnsEnvironment::type()), 0);
}

class MediaDeviceInfoTest : public ::testing::Test
{
protected:
    // Runs even when a test stops early on a fatal assertion, so later tests do not inherit a
    // foreign display language.
    void TearDown() override { Tr::setDisplayLanguage(Tr::English); }
};

TEST_F(MediaDeviceInfoTest, DefaultDeviceDisplayName)
{
    struct Case
    {
        Tr::LanguageId language;
        const char16_t *name;
    };
    // Romanian and Vietnamese expect the English text, which is the fallback for this string.
    const Case cases[] = {
        {Tr::German, u"Systemeinstellung verwenden"},
        {Tr::English, u"Use System Setting"},
        {Tr::Spanish, u"Usar la configuración del sistema"},
        {Tr::French, u"Utiliser le paramètre système"},
        {Tr::Hungarian, u"Rendszerbeállítás használata"},
        {Tr::Romanian, u"Use System Setting"},
        {Tr::Russian, u"Использовать системную настройку"},
        {Tr::Turkish, u"Sistem ayarını kullan"},
        {Tr::Ukrainian, u"Використовувати системне налаштування"},
        {Tr::Vietnamese, u"Use System Setting"},
        {Tr::Chinese, u"使用系统设置"},
    };
    for (const Case &c : cases) {
        Tr::setDisplayLanguage(c.language);
        EXPECT_EQ(MediaDeviceInfo().displayName(), QString::fromUtf16(c.name));
    }
    // toString() includes the translated display name, so the language must be fixed before
    // comparing it.
    Tr::setDisplayLanguage(Tr::English);
    EXPECT_EQ(MediaDeviceInfo().toString(),
              QStringLiteral("MediaDeviceInfo[m_id=, m_name=, m_displayName=Use System Setting]"));

    // A name without an id is enough to make a device non-default, and the name is then shown
    // untranslated.
    const MediaDeviceInfo named(QString(), QStringLiteral("USB Mic"));
    EXPECT_FALSE(named.isDefault());
    EXPECT_EQ(named.displayName(), QStringLiteral("USB Mic"));
    EXPECT_EQ(MediaDeviceInfo(QStringLiteral("hw:1"), QStringLiteral("Mic")).toString(),
              QStringLiteral("MediaDeviceInfo[m_id=hw:1, m_name=Mic, m_displayName=Mic]"));
}

TEST_F(MediaDeviceInfoTest, NearestDevice)
{
    const MediaDeviceInfo a(QStringLiteral("id-a"), QStringLiteral("Alpha"));
    const MediaDeviceInfo b(QStringLiteral("id-b"), QStringLiteral("Beta"));
    const MediaDeviceInfo b2(QStringLiteral("id-b2"), QStringLiteral("Beta"));
    // The order matters: a is the fallback as the first entry, and b comes before b2, which has
    // the same name.
    const MediaDeviceInfoList list{a, b, b2};
    struct Case
    {
        MediaDeviceInfo wanted;
        MediaDeviceInfo expected;
    };
    // A full match wins, so b2 finds itself although b shares its name. With an unknown id, the
    // first equal name is taken, here b. A known id with a different name falls back to a, as does
    // "beta", because names are compared case-sensitively.
    const Case cases[] = {
        {MediaDeviceInfo(), a},
        {b2, b2},
        {MediaDeviceInfo(QStringLiteral("renumbered"), QStringLiteral("Beta")), b},
        {MediaDeviceInfo(QStringLiteral("id-b"), QStringLiteral("gone")), a},
        {MediaDeviceInfo(QStringLiteral("x"), QStringLiteral("beta")), a},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.findNearestMediaDeviceInfoTo(c.wanted), c.expected) << c.wanted.toString().toStdString();
    // An empty list has no first entry to fall back to, so the result is the default device.
    EXPECT_TRUE(MediaDeviceInfoList().findNearestMediaDeviceInfoTo(a).isDefault());
    EXPECT_TRUE(MediaDeviceInfoList().findNearestMediaDeviceInfoTo(MediaDeviceInfo()).isDefault());
}

// Counts the events that get past the event filters. Types below QEvent::User are left out so that
// Qt's own events cannot disturb the count.
class EventCounter : public QObject
{
public:
    int received = 0;
    bool event(QEvent *e) override
    {
        if (e->type() >= QEvent::User)
            ++received;
        return QObject::event(e);
    }
};

TEST(EventWatcherTest, ReceiverDecides)
{
    const auto watchedType = static_cast<QEvent::Type>(QEvent::User + 1);
    const auto otherType = static_cast<QEvent::Type>(QEvent::User + 2);
    EventCounter target;
    // Declared after the target, so the watcher is destroyed first and the target outlives it.
    EventWatcher watcher(&target, {watchedType}, nullptr);
    // The handler captures this by reference, so changing it later alters the answer without
    // reconnecting.
    bool stop = false;
    int signals_ = 0;
    QObject::connect(&watcher, &EventWatcher::eventReceived, [&](QEvent *event, bool *isStopBeingHandled) {
        ++signals_;
        EXPECT_EQ(event->type(), watchedType);
        EXPECT_FALSE(*isStopBeingHandled);
        *isStopBeingHandled = stop;
    });

    QEvent watched(watchedType);
    // sendEvent() delivers synchronously and does not take ownership, so a stack event works and
    // the counters can be checked at once.
    QCoreApplication::sendEvent(&target, &watched);
    EXPECT_EQ(signals_, 1);
    EXPECT_EQ(target.received, 1);

    stop = true;
    // The signal still fires, but the handler's true keeps the event from the target: signals go
    // to 2, received stays at 1.
    QCoreApplication::sendEvent(&target, &watched);
    EXPECT_EQ(signals_, 2);
    EXPECT_EQ(target.received, 1);

    // stop is still true here, yet the unwatched type reaches the target without a signal.
    QEvent other(otherType);
    QCoreApplication::sendEvent(&target, &other);
    EXPECT_EQ(signals_, 2);
    EXPECT_EQ(target.received, 2);
}

} // namespace
