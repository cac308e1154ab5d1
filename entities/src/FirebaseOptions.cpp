/*
 * Stores three credential strings, compares them and describes them as text. The strings are not
 * validated, so empty ones are accepted.
 */
#include "FirebaseOptions.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

FirebaseOptions::FirebaseOptions(const QString &projectId, const QString &applicationId, const QString &apiKey)
    : m_projectId(projectId)
    , m_applicationId(applicationId)
    , m_apiKey(apiKey)
{
}

bool FirebaseOptions::operator==(const FirebaseOptions &other) const
{
    // The whole key is compared, so two objects whose toString texts match can still be unequal.
    return m_projectId == other.m_projectId && m_applicationId == other.m_applicationId && m_apiKey == other.m_apiKey;
}

QString FirebaseOptions::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_projectId", m_projectId);
    helper.append("m_applicationId", m_applicationId);
    helper.append("m_apiKey.size()", QString::number(m_apiKey.size()));
    return helper.toString();
}
