/*
 * Renders an encoded video frame as text for diagnostics, giving its format by name and its two
 * byte buffers by size only.
 */
#include "video_frame/OmbrixVideoFrame.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString OmbrixVideoFrame::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    // The null flag is not part of the text. A default frame can be recognised by format
    // "Undefined", stream index -1 and both timestamps at -1.
    helper.append(QStringLiteral("m_videoCodingFormat.name()"), m_videoCodingFormat.name());
    helper.append(QStringLiteral("m_encodedData.size()"), QString::number(m_encodedData.size()));
    helper.append(QStringLiteral("m_streamIndex"), QString::number(m_streamIndex));
    helper.append(QStringLiteral("m_isKeyFrame"), m_isKeyFrame);
    helper.append(QStringLiteral("m_duration"), QString::number(m_duration));
    helper.append(QStringLiteral("m_presentationTimestamp"), QString::number(m_presentationTimestamp));
    helper.append(QStringLiteral("m_decompressionTimestamp"), QString::number(m_decompressionTimestamp));
    // Passed as a QSize, so the numerator appears as the width and the denominator as the height.
    helper.append(QStringLiteral("m_timestampsTimeBase"), m_timestampsTimeBase);
    helper.append(QStringLiteral("m_auxiliaryData.size()"), QString::number(m_auxiliaryData.size()));
    return helper.toString();
}
