/*
 * Turns the error part of a response into bytes, back again, and into a text for logs. Both the
 * one-argument fromByteArray and fromResponseElement rest on the fromByteArray with the ok flag,
 * which alone tells "no error" from "unreadable". The first drops that difference, while the
 * second turns unreadable bytes into an error, so that a damaged element is not taken for success.
 */
#include "core/ResponseError.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgReader.h"

#include <QDebug>

namespace client_server_protocol {

ResponseError::ResponseError(const QString &errorText) : m_errorCode(1), m_errorText(errorText) {}

ResponseError::ResponseError(signed char errorCode, const QString &errorText)
    : m_errorCode(errorCode), m_errorText(errorText)
{
}

QString ResponseError::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_errorCode", QString::number(m_errorCode));
    helper.append("m_errorText", m_errorText);
    return helper.toString();
}

QByteArray ResponseError::toByteArray() const
{
    // Code 0 drops the text too: ResponseError(0, "x") becomes empty bytes and reads back as a
    // default object, which is not equal to the original.
    if (m_errorCode == 0)
        return QByteArray();
    ArgList args;
    args.appendInt8(m_errorCode);
    args.appendString(m_errorText);
    return args.data();
}

ResponseError ResponseError::fromByteArray(const QByteArray &serializedResponseError)
{
    return fromByteArray(serializedResponseError, nullptr);
}

ResponseError ResponseError::fromByteArray(const QByteArray &serializedResponseError, bool *ok)
{
    if (ok)
        *ok = true;
    if (serializedResponseError.isEmpty())
        return ResponseError();
    ArgList args;
    if (!ArgList::fromByteArray(serializedResponseError, &args)) {
        qCritical() << "Invalid serializedResponseError";
        if (ok)
            *ok = false;
        return ResponseError();
    }
    ArgReader it(args);
    // The reads must keep the order in which toByteArray appends, code first and then text. One
    // hasError() check after both covers either read.
    const signed char errorCode = it.nextInt8();
    const QString errorText = it.nextString();
    if (it.hasError()) {
        qCritical() << "Wrong args; it=" << it.toString();
        if (ok)
            *ok = false;
        return ResponseError();
    }
    // An explicitly sent code 0 loses its text here, so that it equals the result for empty bytes.
    if (errorCode == 0)
        return ResponseError();
    return ResponseError(errorCode, errorText);
}

ResponseError ResponseError::fromResponseElement(const QByteArray &serializedResponseError)
{
    bool ok = false;
    const ResponseError error = fromByteArray(serializedResponseError, &ok);
    if (!ok)
        return ResponseError(QStringLiteral("The server sent an error that cannot be read"));
    return error;
}

} // namespace client_server_protocol
