/*
 * Builds the debug texts of the events that write out their fields, and the one event constructor
 * that computes a field. Most texts go through ToStringHelper, with the class name cut out of a
 * method signature; the remote control event uses its type's name instead. The signatures are
 * plain literals, so renaming a class does not change them.
 */
#include "ModelEvents.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

// Shared by the events whose only field is an id. The caller supplies the signature of its own
// toString(), as the class name is taken from that text and not from the object.
QString idText(const QString &signature, const char *fieldName, qint64 id)
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(signature), QString());
    helper.append(QString::fromLatin1(fieldName), QString::number(id));
    return helper.toString();
}

} // namespace

QString CameraSnapshotChangedModelEvent::toString() const
{
    // Uses the accessor, since m_userId is private to the base template.
    return idText(QStringLiteral("virtual QString CameraSnapshotChangedModelEvent::toString() const"), "m_userId",
                  userId());
}

QString VideoFrameChangedModelEvent::toString() const
{
    return idText(QStringLiteral("virtual QString VideoFrameChangedModelEvent::toString() const"), "m_userId",
                  userId());
}

QString RoomIntercomSummaryChangedModelEvent::toString() const
{
    return idText(QStringLiteral("virtual QString RoomIntercomSummaryChangedModelEvent::toString() const"),
                  "m_roomId", roomId());
}

QString RoomRemoteControlSummaryChangedModelEvent::toString() const
{
    // For room 7 this gives "RoomRemoteControlSummaryChangedModelEvent[m_roomId=7]".
    return type().name() + QStringLiteral("[m_roomId=%1]").arg(roomId());
}

// Compares the two summaries once, at construction, so receivers share the result. Note the order:
// affectedRoomIds() takes the old summary first, while this constructor takes the new one first.
UserIntercomSummaryChangedModelEvent::UserIntercomSummaryChangedModelEvent(
    qint64 userId, const UserIntercomSummary &userIntercomSummary, const UserIntercomSummary &oldUserIntercomSummary)
    : ModelEvent(ModelEventType::UserIntercomSummaryChanged)
    , m_userId(userId)
    , m_userIntercomSummary(userIntercomSummary)
    , m_oldUserIntercomSummary(oldUserIntercomSummary)
    , m_affectedRoomIds(UserIntercomSummary::affectedRoomIds(oldUserIntercomSummary, userIntercomSummary))
{
}

QString UserIntercomSummaryChangedModelEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(
                              QStringLiteral("virtual QString UserIntercomSummaryChangedModelEvent::toString() const")),
                          QString());
    helper.append(QStringLiteral("m_userId"), QString::number(m_userId));
    helper.append(QStringLiteral("m_userIntercomSummary"), m_userIntercomSummary.toString());
    helper.append(QStringLiteral("m_oldUserIntercomSummary"), m_oldUserIntercomSummary.toString());
    QStringList ids;
    for (const long long id : m_affectedRoomIds)
        ids.append(QString::number(id));
    // Ids are joined without spaces: 3 followed by 8 reads "{3,8}", and an empty set reads "{}".
    helper.append(QStringLiteral("m_affectedRoomIds"), QLatin1Char('{') + ids.join(QLatin1Char(',')) + QLatin1Char('}'));
    return helper.toString();
}

QString OpenAttachmentFileRequestedModelEvent::toString() const
{
    ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(
                              QStringLiteral("virtual QString OpenAttachmentFileRequestedModelEvent::toString() const")),
                          QString());
    // The label is the expression itself, not just the field name, so the output shows
    // "m_attachmentDownloadTask.toString()".
    helper.append(QStringLiteral("m_attachmentDownloadTask.toString()"), m_attachmentDownloadTask.toString());
    return helper.toString();
}
