/*
 * Builds a filled user picture and describes it as text for diagnostics. The constructor is the
 * one place that clears the null flag, whatever values it is given.
 */
#include "UserPicture.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

UserPicture::UserPicture(qint64 userId, const QByteArray &imageData, const UserPictureProperties &properties,
                         qint64 createdUtcMillis, qint64 lastModifiedUtcMillis)
    : m_isNull(false)
    , m_userId(userId)
    , m_imageData(imageData)
    , m_properties(properties)
    , m_createdUtcMillis(createdUtcMillis)
    , m_lastModifiedUtcMillis(lastModifiedUtcMillis)
{
}

QString UserPicture::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append("m_isNull", m_isNull);
    helper.append("m_userId", QString::number(m_userId));
    // The image is given by its byte count alone, which keeps the text short however large the
    // picture is.
    helper.append("m_imageData.length()", QString::number(m_imageData.length()));
    helper.append("m_properties.toString()", m_properties.toString());
    helper.append("m_createdUtcMillis", QString::number(m_createdUtcMillis));
    helper.append("m_lastModifiedUtcMillis", QString::number(m_lastModifiedUtcMillis));
    return helper.toString();
}
