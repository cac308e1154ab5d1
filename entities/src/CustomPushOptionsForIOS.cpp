/*
 * Prints the class name alone, as no field is appended.
 */
#include "CustomPushOptionsForIOS.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString CustomPushOptionsForIOS::toString() const
{
    return ToStringHelper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString()).toString();
}
