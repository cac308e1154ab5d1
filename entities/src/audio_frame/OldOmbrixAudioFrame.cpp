/*
 * Prints a frame for logs.
 */
#include "audio_frame/OldOmbrixAudioFrame.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// Shows the size of the encoded data, not its bytes. A default-constructed frame prints size 0 and
// -1 for both numbers.
QString OldOmbrixAudioFrame::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_encodedData.size()"), QString::number(m_encodedData.size()));
    helper.append(QStringLiteral("m_sequenceNumber"), QString::number(m_sequenceNumber));
    helper.append(QStringLiteral("m_timestampUtcMillis"), QString::number(m_timestampUtcMillis));
    return helper.toString();
}
