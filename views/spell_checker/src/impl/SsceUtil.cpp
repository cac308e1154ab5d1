/*
 * Copies text between QString and 0-terminated 16-bit buffers, splits the engine's suggestion list
 * into strings and turns error codes into log text.
 */
#include "impl/SsceUtil.h"

#include <algorithm>
#include <array>
#include <utility>

namespace spell_checker_impl {

namespace {

constexpr std::array<std::pair<SSCE_S16, const char *>, 19> ErrorNames = {{
    {SSCE_BAD_SESSION_ID_ERR, "SSCE_BAD_SESSION_ID_ERR"},
    {SSCE_WORD_NOT_FOUND_ERR, "SSCE_WORD_NOT_FOUND_ERR"},
    {SSCE_FILE_NOT_FOUND_ERR, "SSCE_FILE_NOT_FOUND_ERR"},
    {SSCE_UNKNOWN_ACTION_ERR, "SSCE_UNKNOWN_ACTION_ERR"},
    {SSCE_BAD_LEXICON_ID_ERR, "SSCE_BAD_LEXICON_ID_ERR"},
    {SSCE_BUFFER_TOO_SMALL_ERR, "SSCE_BUFFER_TOO_SMALL_ERR"},
    {SSCE_READ_ONLY_LEXICON_ERR, "SSCE_READ_ONLY_LEXICON_ERR"},
    {SSCE_OUT_OF_MEMORY_ERR, "SSCE_OUT_OF_MEMORY_ERR"},
    {SSCE_UNSUPPORTED_ACTION_ERR, "SSCE_UNSUPPORTED_ACTION_ERR"},
    {SSCE_LEXICON_EXISTS_ERR, "SSCE_LEXICON_EXISTS_ERR"},
    {SSCE_BAD_BLOCK_ID_ERR, "SSCE_BAD_BLOCK_ID_ERR"},
    {SSCE_CANCEL_ERR, "SSCE_CANCEL_ERR"},
    {SSCE_INVALID_WORD_ERR, "SSCE_INVALID_WORD_ERR"},
    {SSCE_WORD_OUT_OF_SEQUENCE_ERR, "SSCE_WORD_OUT_OF_SEQUENCE_ERR"},
    {SSCE_FILE_READ_ERR, "SSCE_FILE_READ_ERR"},
    {SSCE_FILE_WRITE_ERR, "SSCE_FILE_WRITE_ERR"},
    {SSCE_FILE_OPEN_ERR, "SSCE_FILE_OPEN_ERR"},
    {SSCE_BUSY_ERR, "SSCE_BUSY_ERR"},
    {SSCE_UNKNOWN_LEX_FORMAT_ERR, "SSCE_UNKNOWN_LEX_FORMAT_ERR"},
}};

} // namespace

// An embedded 0 unit is copied too, but readers that stop at the first 0 see only the text before
// it. Empty text gives a buffer holding just the 0.
SSCE_CHAR *SsceUtil::to_SSCE_CHAR_Buffer(const QString &text)
{
    auto *buffer = new SSCE_CHAR[size_t(text.size()) + 1];
    std::copy(text.utf16(), text.utf16() + text.size(), buffer);
    buffer[text.size()] = 0;
    return buffer;
}

QString SsceUtil::from_SSCE_CHAR_Buffer(const SSCE_CHAR *buffer, qsizetype maxUnits)
{
    qsizetype length = 0;
    // The limit is tested before the unit is read, so buffer[maxUnits] is never touched. With a
    // negative limit the buffer must hold a 0.
    while ((maxUnits < 0 || length < maxUnits) && buffer[length] != 0)
        ++length;
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer), length);
}

QStringList SsceUtil::parseSuggestionBuffer(const SSCE_CHAR *buffer, qsizetype bufferSize)
{
    QStringList suggestions;
    qsizetype position = 0;
    while (position < bufferSize) {
        qsizetype end = position;
        while (end < bufferSize && buffer[end] != 0)
            ++end;
        // For "the", 0, "cat", 0, 0 the strings start at 0 and 4; at 8 the end equals the start,
        // which marks the end of the list.
        if (end == position || end == bufferSize)
            break;
        suggestions.append(QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer + position), end - position));
        position = end + 1;
    }
    return suggestions;
}

QString SsceUtil::ssceErrorCodeToString(SSCE_S16 errorCode)
{
    const auto it = std::find_if(ErrorNames.begin(), ErrorNames.end(),
                                 [errorCode](const auto &entry) { return entry.first == errorCode; });
    // A code outside the table still shows its number: -4 gives "(-4) SSCE_FILE_NOT_FOUND_ERR",
    // while -1 gives "(-1) Unknown SSCE Error".
    const char *name = it == ErrorNames.end() ? "Unknown SSCE Error" : it->second;
    return QStringLiteral("(%1) %2").arg(errorCode).arg(QLatin1String(name));
}

} // namespace spell_checker_impl
