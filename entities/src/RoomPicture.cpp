/*
 * Builds a non-null picture from its values and prints it for diagnostics. The image bytes are
 * stored as given, without being decoded or checked.
 */
#include "RoomPicture.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

// Clears the null flag even when imageData is empty, so a picture without bytes is still not a
// null one.
RoomPicture::RoomPicture(long long roomId, const QByteArray &imageData,
                         const RoomPictureProperties &properties, long long createdUtcMillis,
                         long long lastModifiedUtcMillis)
    : m_isNull(false)
    , m_roomId(roomId)
    , m_imageData(imageData)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString RoomPicture::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_roomId"), QString::number(m_roomId));
    // Only the byte count is printed, which keeps the text short however large the image is.
    helper.append(QStringLiteral("m_imageData.size()"), QString::number(m_imageData.size()));
    helper.append(QStringLiteral("m_properties.toString()"), m_properties.toString());
    helper.append(QStringLiteral("m_createdUtcMillis"), QString::number(m_createdUtcMillis));
    helper.append(QStringLiteral("m_lastModifiedUtcMillis"), QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
