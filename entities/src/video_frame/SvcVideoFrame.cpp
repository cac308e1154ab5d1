/*
 * Renders a scalable frame as one line of text for diagnostics, giving the number of layers
 * instead of their contents.
 */
#include "video_frame/SvcVideoFrame.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString SvcVideoFrame::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_sequenceNumber"), QString::number(m_sequenceNumber));
    helper.append(QStringLiteral("m_isKeyFrame"), m_isKeyFrame);
    // Layer details are left to SvcVideoFrameLayer::toString().
    helper.append(QStringLiteral("m_layers.size()"), QString::number(m_layers.size()));
    helper.append(QStringLiteral("m_originalSize"), m_originalSize);
    return helper.toString();
}
