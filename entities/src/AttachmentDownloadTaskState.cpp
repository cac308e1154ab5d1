/*
 * Converts download task states from numbers and to names through one table. A value added to the
 * enum also needs a row here, or both conversions treat it as unexpected.
 */
#include "AttachmentDownloadTaskState.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

constexpr EnumNameEntry<AttachmentDownloadTaskState::Value> kNames[] = {
    {AttachmentDownloadTaskState::Active, "Active"},
    {AttachmentDownloadTaskState::Paused, "Paused"},
    {AttachmentDownloadTaskState::Completed, "Completed"},
};

} // namespace

AttachmentDownloadTaskState AttachmentDownloadTaskState::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    // An unknown number is logged and read as Active: 2 gives Paused, but 4 ends up here.
    return Active;
}

QString AttachmentDownloadTaskState::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
