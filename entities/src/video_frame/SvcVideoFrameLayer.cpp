/*
 * Renders one layer as text for diagnostics, with the encoded data reduced to its size in bytes.
 */
#include "video_frame/SvcVideoFrameLayer.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

QString SvcVideoFrameLayer::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_resolution"), m_resolution);
    helper.append(QStringLiteral("m_bitrate"), QString::number(m_bitrate));
    helper.append(QStringLiteral("m_data.size()"), QString::number(m_data.size()));
    return helper.toString();
}
