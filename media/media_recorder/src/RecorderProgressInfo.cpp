/*
 * Builds the log text of a progress value; the class name is cut from Q_FUNC_INFO, while the field
 * labels are literals to be kept in step by hand.
 */
#include "RecorderProgressInfo.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace media_recorder {

QString RecorderProgressInfo::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QString::fromLatin1(Q_FUNC_INFO)), QString());
    helper.append(QStringLiteral("m_durationMillis"), QString::number(m_durationMillis));
    helper.append(QStringLiteral("m_bytesWritten"), QString::number(m_bytesWritten));
    return helper.toString();
}

} // namespace media_recorder
