/*
 * Ignores the bytes it is given, since there is no field to fill; the printed text has no entries.
 */
#include "RoomPictureProperties.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString RoomPictureProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    return helper.toString();
}

RoomPictureProperties RoomPictureProperties::fromByteArray(const QByteArray &)
{
    return RoomPictureProperties();
}
