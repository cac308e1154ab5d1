/*
 * Carries the host, port, login, sender identity and connection flags for outgoing mail as one
 * value. Apart from assignment nothing changes it after construction: there are getters but no
 * setters, so a new configuration is a new object. It can be compared, turned into bytes and back,
 * and printed for logs.
 */
#pragma once

#include <QByteArray>
#include <QString>

// The server's settings for sending e-mail.
class SmtpServerOptions
{
public:
    SmtpServerOptions() = default;
    SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort, const QString &userName,
                      const QString &password, const QString &senderEmail, const QString &senderDisplayName,
                      bool useSmtpsProtocol, bool isUnencryptedSmtpConnectionAllowed);

    static const SmtpServerOptions &defaultValue();

    bool isNull() const { return m_isNull; }
    // The string getters return references into this object, so copy the QString if it has to
    // outlive the options.
    const QString &smtpServerHost() const { return m_smtpServerHost; }
    quint16 smtpServerPort() const { return m_smtpServerPort; }
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    const QString &senderEmail() const { return m_senderEmail; }
    const QString &senderDisplayName() const { return m_senderDisplayName; }
    bool useSmtpsProtocol() const { return m_useSmtpsProtocol; }
    bool isUnencryptedSmtpConnectionAllowed() const { return m_isUnencryptedSmtpConnectionAllowed; }

    bool isValidForEmailing() const;

    bool operator==(const SmtpServerOptions &other) const;
    bool operator!=(const SmtpServerOptions &other) const { return !(*this == other); }

    QByteArray toByteArray() const;
    static SmtpServerOptions fromByteArray(const QByteArray &bytes);

    // The password appears by its length only.
    QString toString() const;

private:
    // Stays true in a default-constructed object, whose strings are null and whose port is 0;
    // isNull() lets callers tell that state from real settings.
    bool m_isNull = true;
    QString m_smtpServerHost;
    quint16 m_smtpServerPort = 0;
    QString m_userName;
    QString m_password;
    QString m_senderEmail;
    QString m_senderDisplayName;
    bool m_useSmtpsProtocol = false;
    // Starts false, so default options do not permit a plain connection.
    bool m_isUnencryptedSmtpConnectionAllowed = false;
};
