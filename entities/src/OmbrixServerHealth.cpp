/*
 * Prints a health sample by expanding the field list into one append call per field.
 */
#include "OmbrixServerHealth.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

QString toText(long long value)
{
    return QString::number(value);
}

QString toText(int value)
{
    return QString::number(value);
}

// Six significant digits: 12.3456789 becomes "12.3457".
QString toText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

QString OmbrixServerHealth::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
// The type of the field selects the toText() overload; a field of a new type may need another one.
#define OMBRIX_X(type, name) helper.append(QStringLiteral("m_" #name), toText(m_##name));
    OMBRIX_SERVER_HEALTH_FIELDS(OMBRIX_X)
#undef OMBRIX_X
    return helper.toString();
}
