/*
 * Writes the three echo switches as Bools and reads them back in the same order, accepting a form
 * that ends after two. The null flag isn't written, so a successful read gives non-null settings.
 */
#include "UserSessionDiagnosticSettings.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgList.h"
#include "serialization/ArgReader.h"

#include <QDebug>

QByteArray UserSessionDiagnosticSettings::toByteArray() const
{
    ArgList args;
    args.appendBool(m_isVoiceEchoEnabled);
    args.appendBool(m_isScreenSharingEchoEnabled);
    args.appendBool(m_isVideoEchoEnabled);
    return args.data();
}

UserSessionDiagnosticSettings UserSessionDiagnosticSettings::fromByteArray(const QByteArray &serializedForm)
{
    ArgReader reader(serializedForm);
    const bool isVoiceEchoEnabled = reader.nextBool();
    const bool isScreenSharingEchoEnabled = reader.nextBool();
    // Older peers send two switches only.
    const bool isVideoEchoEnabled = reader.hasNext() ? reader.nextBool() : false;
    // Checked after the optional read, so a damaged third value also discards the first two.
    if (reader.hasError()) {
        qCritical() << reader.errorText();
        return UserSessionDiagnosticSettings();
    }
    return UserSessionDiagnosticSettings(isVoiceEchoEnabled, isScreenSharingEchoEnabled, isVideoEchoEnabled);
}

QString UserSessionDiagnosticSettings::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_isVoiceEchoEnabled"), m_isVoiceEchoEnabled);
    helper.append(QStringLiteral("m_isScreenSharingEchoEnabled"), m_isScreenSharingEchoEnabled);
    helper.append(QStringLiteral("m_isVideoEchoEnabled"), m_isVideoEchoEnabled);
    return helper.toString();
}
