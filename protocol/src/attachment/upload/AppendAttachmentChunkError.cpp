/*
 * Converts chunk outcomes between numbers, enum values and names through one table that both
 * directions search.
 */
#include "attachment/upload/AppendAttachmentChunkError.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// A new enum value needs a row here as well. Without it, fromInt turns the value into UnknownError
// and name returns its digits.
constexpr EnumNameEntry<AppendAttachmentChunkError::Value> names[] = {
    {AppendAttachmentChunkError::NoError, "NoError"},
    {AppendAttachmentChunkError::AttachmentNotFoundByAttachmentIdError, "AttachmentNotFoundByAttachmentIdError"},
    {AppendAttachmentChunkError::WrongAttachmentStateError, "WrongAttachmentStateError"},
    {AppendAttachmentChunkError::WrongChunkOffsetError, "WrongChunkOffsetError"},
    {AppendAttachmentChunkError::ChunkDataTooLongError, "ChunkDataTooLongError"},
    {AppendAttachmentChunkError::FileWriteError, "FileWriteError"},
    {AppendAttachmentChunkError::UnknownError, "UnknownError"},
};

} // namespace

AppendAttachmentChunkError AppendAttachmentChunkError::fromInt(int value)
{
    // For example, 3 finds WrongChunkOffsetError, while 7 has no row, is logged and becomes
    // UnknownError.
    if (const auto *entry = enum_name_table::find(names, value))
        return AppendAttachmentChunkError(entry->value);
    qCritical() << "Unexpected value:" << value;
    return AppendAttachmentChunkError(UnknownError);
}

QString AppendAttachmentChunkError::name() const
{
    if (const auto *entry = enum_name_table::find(names, m_value))
        return QString::fromLatin1(entry->name);
    // An unlisted value still gives readable text, its number, instead of an empty string.
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}
