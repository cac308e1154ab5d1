// The stored and carried byte forms of text message, user, session and server option values
// over arbitrary bytes: no reader faults, hangs or allocates by a count from the input, and
// what a reader accepts writes back into bytes that read to the same value.
#include "DirectoryServerOptions.h"
#include "SelfSignedSslCertificateOptions.h"
#include "ServerProperty.h"
#include "ServerPushNotificationOptions.h"
#include "SmtpServerOptions.h"
#include "TextMessageProperties.h"
#include "UnreadTextMessagesSummary.h"
#include "UserProperties.h"
#include "UserPushNotificationOptions.h"
#include "UserSelfRegistrationOptions.h"
#include "UserSessionSnapshotProperties.h"
#include "UserToRoomRelationProperties.h"
#include "WebApiAccessTokens.h"
#include "WebClientOptions.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

// Aborts in every build type, unlike assert, which disappears when NDEBUG is defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

void silentMessageHandler(QtMsgType, const QMessageLogContext &, const QString &) {}

// Compares values, not bytes: the written form may differ from the fuzz input as long as it reads
// back to an equal value.
template <typename T>
void checkRoundTrip(const T &value)
{
    check(T::fromByteArray(value.toByteArray()) == value);
    (void)value.toString();
}

// Records whose failed read is the null value, which has a byte form of its own.
template <typename T>
void checkRecord(const QByteArray &bytes)
{
    const T value = T::fromByteArray(bytes);
    // A null value skips the round trip but is still turned into text below, so that path runs for
    // refused input too.
    if (!value.isNull())
        checkRoundTrip(value);
    (void)value.toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The static initialiser installs the handler once, on the first input, and keeps log output
    // from slowing the run.
    static const QtMessageHandler previous = qInstallMessageHandler(silentMessageHandler);
    Q_UNUSED(previous);
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    TextMessageProperties properties = TextMessageProperties::fromByteArray(bytes);
    checkRoundTrip(properties);
    // The timestamps can be extracted directly from the bytes or read with the whole properties;
    // both ways must agree on any input, malformed bytes included.
    check(TextMessageProperties::extractTextMessageReadTimestamps(bytes) == properties.textMessageReadTimestamps());
    checkRoundTrip(TextMessageReadTimestamps::fromByteArray(bytes));

    TextMessageUserReactions reactions = TextMessageUserReactions::fromByteArray(bytes);
    checkRoundTrip(reactions);
    // Changes the reactions that were read, so that adjust() works on more than the reader's own
    // result. The text of group 0 is fetched after the first toggle and without checking the group
    // count.
    reactions.toggleUserReaction(1, QStringLiteral("x"));
    reactions.toggleUserReaction(2, reactions.emoticonUnicodeTextOfGroupAt(0));
    reactions.adjust();
    // After adjust() the groups must be in descending order of count: 3, 3, 1 passes and 1, 3
    // aborts. With no group or just one, the loop does not run.
    for (qint64 i = 1; i < reactions.reactionGroupCount(); ++i)
        check(reactions.reactionGroupAt(i - 1).reactionCount() >= reactions.reactionGroupAt(i).reactionCount());

    // These types get no null check, so whatever their readers return for malformed bytes must
    // round-trip as well.
    checkRoundTrip(UnreadTextMessagesSummary::fromByteArray(bytes));
    checkRoundTrip(UserProperties::fromByteArray(bytes));
    checkRoundTrip(UserToRoomRelationProperties::fromByteArray(bytes));
    checkRoundTrip(UserSessionSnapshotProperties::fromByteArray(bytes));
    checkRoundTrip(UserPushNotificationOptions::fromByteArray(bytes));
    checkRoundTrip(DirectoryFieldMapping::fromByteArray(bytes));

    // The type has to be spelled out because it cannot be deduced from the byte array argument.
    checkRecord<SmtpServerOptions>(bytes);
    checkRecord<DirectoryServerOptions>(bytes);
    checkRecord<ServerPushNotificationOptions>(bytes);
    checkRecord<CustomPushOptionsForAndroid>(bytes);
    checkRecord<UserSelfRegistrationOptions>(bytes);
    checkRecord<WebClientOptions>(bytes);

    // Compared by null state and the two PEM texts, so a null result is held to the same rule as a
    // filled one.
    const SelfSignedSslCertificateOptions certificate = SelfSignedSslCertificateOptions::fromByteArray(bytes);
    const SelfSignedSslCertificateOptions certificateAgain =
        SelfSignedSslCertificateOptions::fromByteArray(certificate.toByteArray());
    check(certificateAgain.isNull() == certificate.isNull()
          && certificateAgain.caCertificateInPem() == certificate.caCertificateInPem()
          && certificateAgain.privateKeyInPem() == certificate.privateKeyInPem());

    WebApiAccessTokens tokens;
    // One token is put in beforehand so that a refused read can be shown to leave the caller's
    // list as it was.
    tokens.insert(WebApiAccessToken(1, 2, "kept"));
    const QByteArray before = tokens.toByteArray();
    // After an accepted read, the list's bytes must be stable: reading and writing them again
    // gives identical bytes.
    if (WebApiAccessTokens::fromByteArray(bytes, &tokens))
        check(WebApiAccessTokens::fromByteArray(tokens.toByteArray()).toByteArray() == tokens.toByteArray());
    else
        check(tokens.toByteArray() == before);

    // The same bytes are read as each type value from 0 to 14, so one input exercises fifteen
    // readings.
    for (int type = 0; type <= 14; ++type) {
        // The check below rebuilds from the property's own type and data, not from the input, so a
        // reader may convert what it was given. A null property is exempt from the comparison.
        const ServerProperty property =
            ServerProperty::fromTypeAndData(ServerPropertyType::Value(quint8(type)), bytes);
        // A rebuilt property is already in its current form.
        check(ServerProperty::fromTypeAndData(property.type(), property.data()) == property || property.isNull());
        (void)property.toString();
    }
    return 0;
}
