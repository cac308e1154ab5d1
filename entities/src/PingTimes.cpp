/*
 * Prints one entry per list, labelled with its user id, so an id with several lists appears
 * several times.
 */
#include "PingTimes.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString PingTimes::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    for (auto it = cbegin(); it != cend(); ++it)
        helper.append(QString::number(it.key()), it.value());
    return helper.toString();
}
