/*
 * Holds the data needed to send mail through an SMTP server, checks whether it is usable and
 * converts it to and from bytes. toByteArray() and fromByteArray() form a pair that depends on the
 * same field order, and unreadable bytes give a null object after the error is logged. Having
 * settings is separate from having usable ones: the constructor checks nothing, and
 * isValidForEmailing() has to be asked before mail is sent.
 */
#include "SmtpServerOptions.h"

#include "input_validators/EmailAddressInputValidator.h"
#include "input_validators/HostNameInputValidator.h"
#include "input_validators/PasswordInputValidator.h"
#include "input_validators/PortNumberInputValidator.h"
#include "input_validators/UserNameInputValidator.h"
#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

// Host, user name, password, sender address and display name are all QString, so a wrong order at
// a call compiles without complaint.
SmtpServerOptions::SmtpServerOptions(const QString &smtpServerHost, quint16 smtpServerPort, const QString &userName,
                                     const QString &password, const QString &senderEmail,
                                     const QString &senderDisplayName, bool useSmtpsProtocol,
                                     bool isUnencryptedSmtpConnectionAllowed)
    : m_isNull(false)
    , m_smtpServerHost(smtpServerHost)
    , m_smtpServerPort(smtpServerPort)
    , m_userName(userName)
    , m_password(password)
    , m_senderEmail(senderEmail)
    , m_senderDisplayName(senderDisplayName)
    , m_useSmtpsProtocol(useSmtpsProtocol)
    , m_isUnencryptedSmtpConnectionAllowed(isUnencryptedSmtpConnectionAllowed)
{
}

const SmtpServerOptions &SmtpServerOptions::defaultValue()
{
    // A non-null value with port 587 and everything else empty or false. Being static, it is built
    // on the first call and shared by all later ones.
    static const SmtpServerOptions value(QString(), 587, QString(), QString(), QString(), QString(), false, false);
    return value;
}

bool SmtpServerOptions::isValidForEmailing() const
{
    // Checks run from left to right and stop at the first failure, so all five fields must pass.
    // The display name and the two protocol flags do not take part, and neither does m_isNull. The
    // port is turned into text because its validator is given a string: 587 is checked as "587".
    return HostNameInputValidator(nullptr).validate(m_smtpServerHost).isValid()
           && PortNumberInputValidator(nullptr).validate(QString::number(m_smtpServerPort)).isValid()
           && UserNameInputValidator(nullptr).validate(m_userName).isValid()
           && PasswordInputValidator(PasswordInputValidator::ExistingPassword, nullptr).validate(m_password).isValid()
           && EmailAddressInputValidator(nullptr).validate(m_senderEmail).isValid();
}

bool SmtpServerOptions::operator==(const SmtpServerOptions &other) const
{
    // Includes the password, so changing only that makes two objects unequal.
    return m_isNull == other.m_isNull && m_smtpServerHost == other.m_smtpServerHost
           && m_smtpServerPort == other.m_smtpServerPort && m_userName == other.m_userName
           && m_password == other.m_password && m_senderEmail == other.m_senderEmail
           && m_senderDisplayName == other.m_senderDisplayName && m_useSmtpsProtocol == other.m_useSmtpsProtocol
           && m_isUnencryptedSmtpConnectionAllowed == other.m_isUnencryptedSmtpConnectionAllowed;
}

QByteArray SmtpServerOptions::toByteArray() const
{
    // Eight fields in the order in which fromByteArray() reads them. m_isNull is left out, so a
    // null object reads back as a non-null one with the same field values.
    ArgList args;
    args.appendString(m_smtpServerHost);
    args.appendUInt16(m_smtpServerPort);
    args.appendString(m_userName);
    args.appendString(m_password);
    args.appendString(m_senderEmail);
    args.appendString(m_senderDisplayName);
    args.appendBool(m_useSmtpsProtocol);
    args.appendBool(m_isUnencryptedSmtpConnectionAllowed);
    return args.data();
}

SmtpServerOptions SmtpServerOptions::fromByteArray(const QByteArray &bytes)
{
    // Each read takes the next field, so these lines cannot be reordered. Swapping two strings
    // would raise no error and would put, say, the password into the user name.
    ArgReader reader(bytes);
    const QString host = reader.nextString();
    const quint16 port = reader.nextUInt16();
    const QString userName = reader.nextString();
    const QString password = reader.nextString();
    const QString senderEmail = reader.nextString();
    const QString senderDisplayName = reader.nextString();
    const bool useSmtps = reader.nextBool();
    const bool isUnencryptedAllowed = reader.nextBool();
    // One check after the last read covers all eight fields, and on failure none of the values
    // read so far is kept.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return SmtpServerOptions();
    }
    return SmtpServerOptions(host, port, userName, password, senderEmail, senderDisplayName, useSmtps,
                             isUnencryptedAllowed);
}

QString SmtpServerOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_smtpServerHost", m_smtpServerHost);
    helper.append("m_smtpServerPort", QString::number(m_smtpServerPort));
    helper.append("m_userName", m_userName);
    // Only the length of the password is printed, which keeps the password itself out of any log
    // that uses this text.
    helper.append("m_password.size()", QString::number(m_password.size()));
    helper.append("m_senderEmail", m_senderEmail);
    helper.append("m_senderDisplayName", m_senderDisplayName);
    helper.append("m_useSmtpsProtocol", m_useSmtpsProtocol);
    helper.append("m_isUnencryptedSmtpConnectionAllowed", m_isUnencryptedSmtpConnectionAllowed);
    return helper.toString();
}
