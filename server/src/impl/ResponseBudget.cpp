/*
 * Estimates the bytes that entities take on the wire and how many of one size fit the budget. An
 * entity's size is a fixed overhead plus its variable parts, with text measured as UTF-8 without
 * converting it.
 */
#include "impl/ResponseBudget.h"

namespace ombrix_server_impl {

namespace {
// Type bytes, lengths, ids, times and the list element around each entity.
constexpr qint64 EntityOverhead = 128;
} // namespace

qsizetype ResponseBudget::fittingCount(qsizetype count, qint64 eachSize)
{
    // Rounds down, so an entity that would fit only in part is left out; eachSize must not be
    // zero.
    return qsizetype(qMin<qint64>(count, Bytes / eachSize));
}

qint64 ResponseBudget::utf8Length(QStringView text)
{
    qint64 length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            length += 1;
        else if (c < 0x800)
            length += 2;
        else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // A pair is one character, so its second half is skipped; a lone surrogate counts
            // three.
            length += 4;
            ++i;
        } else
            length += 3;
    }
    return length;
}

qint64 ResponseBudget::encodedSize(const TextMessage &textMessage)
{
    return EntityOverhead + utf8Length(textMessage.text()) + textMessage.properties().toByteArray().size();
}

qint64 ResponseBudget::encodedSize(const Attachment &attachment)
{
    return EntityOverhead + utf8Length(attachment.fileName()) + attachment.fileChecksum().size()
        + attachment.properties().toByteArray().size();
}

} // namespace ombrix_server_impl
