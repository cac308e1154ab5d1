/*
 * Converts the properties to and from a keyed byte form, and to debug text.
 */
#include "AttachmentProperties.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"
#include "serialization/ArgMap.h"

namespace {

// Part of the serialized form: writer and reader must share this number, and after a change blobs
// already written would read as having no thumbnail.
constexpr short HasThumbnailKey = 1;

} // namespace

QString AttachmentProperties::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO), QString());
    helper.append(QStringLiteral("m_hasThumbnail"), m_hasThumbnail);
    return helper.toString();
}

QByteArray AttachmentProperties::toByteArray() const
{
    ArgMap map;
    map.insertBool(HasThumbnailKey, m_hasThumbnail);
    return map.toByteArray();
}

AttachmentProperties AttachmentProperties::fromByteArray(const QByteArray &serializedForm)
{
    ArgMap map;
    if (!ArgMap::fromByteArray(serializedForm, &map))
        return AttachmentProperties();
    // A valid map that lacks the key also gives false, the same as the default object.
    return AttachmentProperties(map.getBool(HasThumbnailKey, false));
}
