#pragma once

#include <QByteArray>
#include <QString>

namespace client_server_protocol {

// The common error of responses: a signed 8-bit code (0 means no error) and a text for
// the user. The client itself only makes code 1; other codes come from the server.
class ResponseError
{
public:
    ResponseError() = default;
    explicit ResponseError(const QString &errorText);
    ResponseError(signed char errorCode, const QString &errorText);

    bool hasError() const { return m_errorCode != 0; }
    signed char errorCode() const { return m_errorCode; }
    const QString &errorText() const { return m_errorText; }

    QString toString() const;

    // Empty when there is no error, else an ArgList of Int8 code and String text.
    QByteArray toByteArray() const;
    // Never fails: undecodable bytes are logged and give no error.
    static ResponseError fromByteArray(const QByteArray &serializedResponseError);
    // As above; *ok tells whether the bytes were empty or decoded.
    static ResponseError fromByteArray(const QByteArray &serializedResponseError, bool *ok);
    // The error element of a received response: empty bytes mean no error, bytes that
    // do not decode become an error of code 1 with a generic text.
    static ResponseError fromResponseElement(const QByteArray &serializedResponseError);

    friend bool operator==(const ResponseError &a, const ResponseError &b)
    {
        return a.m_errorCode == b.m_errorCode && a.m_errorText == b.m_errorText;
    }
    friend bool operator!=(const ResponseError &a, const ResponseError &b) { return !(a == b); }

private:
    signed char m_errorCode = 0;
    QString m_errorText;
};

} // namespace client_server_protocol
