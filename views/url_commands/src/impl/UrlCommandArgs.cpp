/*
 * Defines the query format shared by the commands. Writing starts with the action and adds the
 * optional groups only when they are set, so an absent key stands for a default. Reading starts
 * from a default UrlCommandArgs and replaces just the fields whose keys are present and well
 * formed. Nothing here rejects a query as a whole: whether the result makes a usable command is
 * decided by the command classes, which need the difference between a null and an empty string
 * that itemValue() preserves.
 */
#include "impl/UrlCommandArgs.h"

namespace url_commands_impl {

namespace {

const QString Key_Action = QStringLiteral("action");
const QString Key_Host = QStringLiteral("host");
const QString Key_Port = QStringLiteral("port");
const QString Key_UserName = QStringLiteral("un");
// This key and "xpw" are also spelled out in UrlCommand::maskedText(); renaming either one only
// here would let that password appear in logged text.
const QString Key_Password = QStringLiteral("pw");
const QString Key_ProxyHost = QStringLiteral("xhost");
const QString Key_ProxyPort = QStringLiteral("xport");
const QString Key_ProxyUserName = QStringLiteral("xun");
const QString Key_ProxyPassword = QStringLiteral("xpw");
const QString Key_ProfileName = QStringLiteral("profile");
const QString Key_RoomIdToOpen = QStringLiteral("room");
const QString Key_TextMessageIdToOpen = QStringLiteral("message");
const QString Key_IntercomSetting = QStringLiteral("icom");

// The intercom letters in the order they are written.
struct IntercomLetter
{
    QChar letter;
    bool (IntercomSettings::*isSet)() const;
};

// The order matters for reading as well: fromUrlQuery() uses indexes 0 to 3 for the parameters
// listen, talk, watch and stream of the IntercomSettings constructor.
const IntercomLetter IntercomLetters[] = {
    {QLatin1Char('l'), &IntercomSettings::listen},
    {QLatin1Char('t'), &IntercomSettings::talk},
    {QLatin1Char('w'), &IntercomSettings::watch},
    {QLatin1Char('s'), &IntercomSettings::stream},
};

// A literal "%" is written as "%25", so that a value holding "%41" reads back unchanged
// instead of as "A"; the query encodes the delimiters itself. An empty value is written
// as "key=", never as a bare key.
void addItem(QUrlQuery *query, const QString &key, const QString &value)
{
    QString encoded = value.isNull() ? QString(QLatin1String("")) : value;
    encoded.replace(QLatin1Char('%'), QLatin1String("%25"));
    query->addQueryItem(key, encoded);
}

// The decoded first value of the key; a null string when it is absent.
QString itemValue(const QUrlQuery &query, const QString &key)
{
    if (!query.hasQueryItem(key))
        return QString();
    // QUrlQuery does not treat "+" as a space, so a plus sign in a password stays as it is.
    const QString value = query.queryItemValue(key, QUrl::FullyDecoded);
    // A present key has a non-null value, also when it is empty.
    return value.isNull() ? QString(QLatin1String("")) : value;
}

// Host and port of the two keys, when both are there and the port is 0 to 65535.
bool readHostPort(const QUrlQuery &query, const QString &hostKey, const QString &portKey, QString *host,
                  quint16 *port)
{
    if (!query.hasQueryItem(hostKey) || !query.hasQueryItem(portKey))
        return false;
    bool ok = false;
    const uint number = itemValue(query, portKey).toUInt(&ok, 10);
    // The range is tested before narrowing, as 65536 would become 0 in a quint16; text such as
    // "80a" or an empty port already fails the conversion. The outputs are written only after both
    // checks, so a failure leaves them untouched.
    if (!ok || number > 65535)
        return false;
    *host = itemValue(query, hostKey);
    *port = quint16(number);
    return true;
}

// Leaves the id alone when the key is absent or is not a whole decimal number, so the caller's
// default stays: "room=12x" keeps -1.
void readId(const QUrlQuery &query, const QString &key, qint64 *id)
{
    if (!query.hasQueryItem(key))
        return;
    bool ok = false;
    const qint64 number = itemValue(query, key).toLongLong(&ok, 10);
    if (ok)
        *id = number;
}

} // namespace

QUrlQuery UrlCommandArgs::toUrlQuery() const
{
    return UrlCommandArgsSerializer::toUrlQuery(*this);
}

UrlCommandArgs UrlCommandArgs::fromUrlQuery(const QUrlQuery &urlQuery)
{
    return UrlCommandArgsSerializer::fromUrlQuery(urlQuery);
}

QUrlQuery UrlCommandArgsSerializer::toUrlQuery(const UrlCommandArgs &args)
{
    QUrlQuery query;
    addItem(&query, Key_Action, args.type.name());
    // The four keys are written together. A null user name or password is written as "un=" or
    // "pw=" and therefore reads back as empty, no longer null.
    if (!args.userLoginSettings.isNull()) {
        addItem(&query, Key_Host, args.userLoginSettings.serverHostPort().host());
        addItem(&query, Key_Port, QString::number(args.userLoginSettings.serverHostPort().port()));
        addItem(&query, Key_UserName, args.userLoginSettings.userName());
        addItem(&query, Key_Password, args.userLoginSettings.password());
    }
    if (!args.proxySettings.isNull()) {
        addItem(&query, Key_ProxyHost, args.proxySettings.host());
        addItem(&query, Key_ProxyPort, QString::number(args.proxySettings.port()));
        addItem(&query, Key_ProxyUserName, args.proxySettings.userName());
        addItem(&query, Key_ProxyPassword, args.proxySettings.password());
    }
    if (!args.profileName.isEmpty())
        addItem(&query, Key_ProfileName, args.profileName);
    // -1 means that no room was chosen and is expressed by leaving the key out; 0 is an ordinary
    // id and is written as "room=0".
    if (args.roomIdToOpen != -1)
        addItem(&query, Key_RoomIdToOpen, QString::number(args.roomIdToOpen));
    if (args.textMessageIdToOpen != -1)
        addItem(&query, Key_TextMessageIdToOpen, QString::number(args.textMessageIdToOpen));
    if (!args.intercomSettings.isNull()) {
        QString letters;
        // Calls each getter through its member pointer, so the letters follow the table: listen
        // and watch together give "icom=lw".
        for (const IntercomLetter &l : IntercomLetters) {
            if ((args.intercomSettings.*l.isSet)())
                letters += l.letter;
        }
        addItem(&query, Key_IntercomSetting, letters);
    }
    return query;
}

UrlCommandArgs UrlCommandArgsSerializer::fromUrlQuery(const QUrlQuery &urlQuery)
{
    UrlCommandArgs args;
    // The test for the key keeps a query without an action from reaching fromName(), which would
    // log an error for the empty name; the type simply stays Undefined.
    if (urlQuery.hasQueryItem(Key_Action))
        args.type = UrlCommandType::fromName(itemValue(urlQuery, Key_Action));

    QString host;
    quint16 port = 0;
    // Host and port act as the gate for the group: without both, or with an invalid port, "un" and
    // "pw" are ignored. When they pass, a missing user name or password is handed on as a null
    // string for the command classes to judge.
    if (readHostPort(urlQuery, Key_Host, Key_Port, &host, &port)) {
        args.userLoginSettings = UserLoginSettings(HostPort(host, port), itemValue(urlQuery, Key_UserName),
                                                   itemValue(urlQuery, Key_Password));
    }
    // Host and port are reused from the server group; this works because readHostPort() sets both
    // whenever it returns true.
    if (readHostPort(urlQuery, Key_ProxyHost, Key_ProxyPort, &host, &port)) {
        args.proxySettings = ProxySettings(host, port, itemValue(urlQuery, Key_ProxyUserName),
                                           itemValue(urlQuery, Key_ProxyPassword));
    }
    if (urlQuery.hasQueryItem(Key_ProfileName))
        args.profileName = itemValue(urlQuery, Key_ProfileName);
    readId(urlQuery, Key_RoomIdToOpen, &args.roomIdToOpen);
    readId(urlQuery, Key_TextMessageIdToOpen, &args.textMessageIdToOpen);
    if (urlQuery.hasQueryItem(Key_IntercomSetting)) {
        const QString letters = itemValue(urlQuery, Key_IntercomSetting);
        // Only the presence of a letter counts, not its position or repetition: "wl" and "lwl"
        // both switch on listen and watch. Other letters are ignored, and so are capitals, because
        // the search is case-sensitive.
        auto has = [&letters](int index) { return letters.contains(IntercomLetters[index].letter); };
        args.intercomSettings = IntercomSettings(has(0), has(1), has(2), has(3));
    }
    return args;
}

} // namespace url_commands_impl
