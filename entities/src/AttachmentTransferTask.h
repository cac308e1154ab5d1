#pragma once

#include "prime/ToStringHelper.h"

#include <QString>

// The fields shared by the local upload and download tasks of an attachment; State is
// the task kind's state class. A task is never changed in place: a changed task is
// built anew from the old one's id and path and the new state.
template <typename State>
class AttachmentTransferTask
{
public:
    AttachmentTransferTask() = default;
    AttachmentTransferTask(long long attachmentId, const QString &filePathName, State state)
        : m_isNull(false)
        , m_attachmentId(attachmentId)
        , m_filePathName(filePathName)
        , m_state(state)
    {
    }

    bool isNull() const { return m_isNull; }
    long long attachmentId() const { return m_attachmentId; }
    const QString &filePathName() const { return m_filePathName; }
    State state() const { return m_state; }

    friend bool operator==(const AttachmentTransferTask &a, const AttachmentTransferTask &b)
    {
        return a.m_isNull == b.m_isNull && a.m_attachmentId == b.m_attachmentId
            && a.m_filePathName == b.m_filePathName && a.m_state == b.m_state;
    }
    friend bool operator!=(const AttachmentTransferTask &a, const AttachmentTransferTask &b) { return !(a == b); }

protected:
    // The debug text under the given class name.
    QString toStringAs(const QString &className) const;

    bool m_isNull = true;
    long long m_attachmentId = 0;
    QString m_filePathName;
    State m_state = State::Active;
};

template <typename State>
QString AttachmentTransferTask<State>::toStringAs(const QString &className) const
{
    ToStringHelper helper(className, QString());
    helper.append(QStringLiteral("m_isNull"), m_isNull);
    helper.append(QStringLiteral("m_attachmentId"), QString::number(m_attachmentId));
    helper.append(QStringLiteral("m_filePathName"), m_filePathName);
    helper.append(QStringLiteral("m_state.name()"), m_state.name());
    return helper.toString();
}
