#pragma once

#include "UrlCommandType.h"

#include <QSharedPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

// A link that tells a running client what to do: "ombrix://command?action=..." or the
// same query on the web redirect address. Commands are plain values; the passwords they
// may carry are shown as "***" in every text meant for logs.
class UrlCommand
{
public:
    UrlCommand(const UrlCommandType &type, bool isNull);
    virtual ~UrlCommand();

    const UrlCommandType &type() const { return m_type; }
    bool isNull() const { return m_isNull; }

    virtual QUrlQuery toUrlQuery() const = 0;
    // The scheme form, or with isWebRedirect the https form on the web redirect host; an
    // empty URL, logged, when that host is not configured.
    QUrl toUrl(bool isWebRedirect) const;
    // The scheme form with the passwords masked.
    QString toString() const;

    // An activate, login or self-registration command; null for anything else.
    static QSharedPointer<UrlCommand> fromUrlQuery(const QUrlQuery &urlQuery);

    // The URL's text with the values of "pw" and "xpw" replaced by "***".
    static QString maskedText(const QUrl &url);
    static QString maskedText(const QByteArray &encodedUrl);

    // The host of the web redirect form: the deployment's setting "webRedirectHost" of
    // the group "deployment" in the settings file; there is no built-in site.
    static QString webRedirectHost();
    static const QString WebRedirectPath;

protected:
    UrlCommand(const UrlCommand &) = default;
    UrlCommand &operator=(const UrlCommand &) = default;

private:
    UrlCommandType m_type;
    bool m_isNull;
};
