/*
 * Converts upload task states from numbers and to names by looking both up in the same table,
 * which must list every enum value.
 */
#include "AttachmentUploadTaskState.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<AttachmentUploadTaskState::Value> kNames[] = {
    {AttachmentUploadTaskState::Active, "Active"},
    {AttachmentUploadTaskState::Paused, "Paused"},
};

} // namespace

AttachmentUploadTaskState AttachmentUploadTaskState::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    // An unknown number is logged and read as Active. That includes 3, which is Completed for
    // downloads but has no upload counterpart.
    return Active;
}

QString AttachmentUploadTaskState::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
