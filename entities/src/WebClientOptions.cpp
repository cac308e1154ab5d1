/*
 * Compares, serializes and prints the two switches for the web API and the web client. Null
 * options are a state of their own, and they survive a round trip because they are written as
 * empty bytes and read back from them.
 */
#include "WebClientOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

WebClientOptions::WebClientOptions(bool isWebApiEnabled, bool isWebClientEnabled)
    : m_isNull(false)
    , m_isWebApiEnabled(isWebApiEnabled)
    , m_isWebClientEnabled(isWebClientEnabled)
{
}

// Both switches on and not null, unlike a default-constructed object, which is null with both off.
const WebClientOptions &WebClientOptions::defaultValue()
{
    static const WebClientOptions value(true, true);
    return value;
}

// Null options differ from options built with (false, false), though both report the switches as
// off.
bool WebClientOptions::operator==(const WebClientOptions &other) const
{
    return m_isNull == other.m_isNull && m_isWebApiEnabled == other.m_isWebApiEnabled
           && m_isWebClientEnabled == other.m_isWebClientEnabled;
}

QByteArray WebClientOptions::toByteArray() const
{
    if (m_isNull)
        return QByteArray();
    ArgList args;
    args.appendBool(m_isWebApiEnabled);
    args.appendBool(m_isWebClientEnabled);
    return args.data();
}

WebClientOptions WebClientOptions::fromByteArray(const QByteArray &bytes)
{
    // Empty bytes are the form of null options, so they are not logged as an error.
    if (bytes.isEmpty())
        return WebClientOptions();
    ArgReader reader(bytes);
    // Must read in the order toByteArray() writes. Errors are checked once, after both reads and
    // before either value is used.
    const bool isWebApiEnabled = reader.nextBool();
    const bool isWebClientEnabled = reader.nextBool();
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return WebClientOptions();
    }
    return WebClientOptions(isWebApiEnabled, isWebClientEnabled);
}

QString WebClientOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_isWebApiEnabled", m_isWebApiEnabled);
    helper.append("m_isWebClientEnabled", m_isWebClientEnabled);
    return helper.toString();
}
