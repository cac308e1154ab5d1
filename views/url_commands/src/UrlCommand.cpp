/*
 * Builds the links for commands, picks the command class for an incoming query, and masks
 * passwords for logging. Writing starts in toUrl(), which chooses the address and takes the query
 * from the subclass's toUrlQuery(). Reading goes through fromUrlQuery(), which looks at the action
 * and hands the same query to the matching subclass.
 */
#include "UrlCommand.h"

#include "ActivateUrlCommand.h"
#include "LoginUrlCommand.h"
#include "SelfRegistrationUrlCommand.h"
#include "impl/UrlCommandArgs.h"

#include <QDebug>
#include <QSettings>

const QString UrlCommand::WebRedirectPath = QStringLiteral("/redirect-to-client");

namespace {

// Takes the concrete type because the copy on the heap must keep the subclass's data, and
// UrlCommand's own copy constructor is protected.
template <typename Command>
QSharedPointer<UrlCommand> sharedIfValid(const Command &command)
{
    if (command.isNull())
        return {};
    return QSharedPointer<UrlCommand>(new Command(command));
}

} // namespace

UrlCommand::UrlCommand(const UrlCommandType &type, bool isNull)
    : m_type(type)
    , m_isNull(isNull)
{
}

UrlCommand::~UrlCommand() = default;

QUrl UrlCommand::toUrl(bool isWebRedirect) const
{
    QUrl url;
    if (isWebRedirect) {
        const QString host = webRedirectHost();
        if (host.isEmpty()) {
            qWarning() << "No web redirect host is configured";
            return QUrl();
        }
        url.setScheme(QStringLiteral("https"));
        url.setHost(host);
        url.setPath(WebRedirectPath);
    } else {
        url.setScheme(QStringLiteral("ombrix"));
        url.setHost(QStringLiteral("command"));
    }
    url.setQuery(toUrlQuery());
    return url;
}

QString UrlCommand::toString() const
{
    return maskedText(toUrl(false));
}

QSharedPointer<UrlCommand> UrlCommand::fromUrlQuery(const QUrlQuery &urlQuery)
{
    // The query is parsed here only for its type; the chosen class parses it again and applies its
    // own validity rules. A missing or unknown action arrives as Undefined and ends in a null
    // pointer.
    switch (url_commands_impl::UrlCommandArgs::fromUrlQuery(urlQuery).type.value()) {
    case UrlCommandType::Login:
        return sharedIfValid(LoginUrlCommand::fromUrlQuery(urlQuery));
    case UrlCommandType::Activate:
        return sharedIfValid(ActivateUrlCommand::fromUrlQuery(urlQuery));
    case UrlCommandType::SelfRegistration:
        return sharedIfValid(SelfRegistrationUrlCommand::fromUrlQuery(urlQuery));
    case UrlCommandType::Undefined:
        break;
    }
    return {};
}

QString UrlCommand::maskedText(const QUrl &url)
{
    // The items are read in encoded form so that escapes such as "%25" in the other values survive
    // being set back into the URL.
    QList<QPair<QString, QString>> items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    for (auto &item : items) {
        // Only the key is decoded, so that an escaped spelling such as "p%77" is still recognised
        // as "pw". The loop visits repeated keys too, so each occurrence is masked.
        const QString key = QUrl::fromPercentEncoding(item.first.toUtf8());
        if (key == QLatin1String("pw") || key == QLatin1String("xpw"))
            item.second = QStringLiteral("***");
    }
    QUrlQuery query;
    query.setQueryItems(items);
    QUrl masked = url;
    masked.setQuery(query);
    return masked.toString(QUrl::FullyEncoded);
}

QString UrlCommand::maskedText(const QByteArray &encodedUrl)
{
    return maskedText(QUrl::fromEncoded(encodedUrl));
}

QString UrlCommand::webRedirectHost()
{
    // A default-constructed QSettings depends on the application's organisation and application
    // names, which must be set before this is called. Trimming makes a value of only spaces count
    // as not configured.
    QSettings settings;
    return settings.value(QStringLiteral("deployment/webRedirectHost")).toString().trimmed();
}
