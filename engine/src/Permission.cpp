/*
 * Turns a permission decision into a sentence or into a listing of its fields.
 */
#include "Permission.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString Permission::displayText() const
{
    QString text = QStringLiteral("Permission ") + (m_isGranted ? QStringLiteral("granted") : QStringLiteral("denied"));
    // A reason attached to a granted permission is left out here, though toString() still lists
    // it.
    if (!m_isGranted && !m_denialReason.isEmpty())
        text += QStringLiteral(": ") + m_denialReason;
    // A reason such as "Not a member." brings its own full stop.
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString Permission::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QStringLiteral("QString Permission::toString() const")),
                          QString());
    helper.append(QStringLiteral("m_isGranted"), m_isGranted);
    helper.append(QStringLiteral("m_denialReason"), m_denialReason);
    return helper.toString();
}
