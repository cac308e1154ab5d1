#pragma once

#include "impl/ssce/Ssce.h"

#include <QString>
#include <QStringList>

namespace spell_checker_impl {

// Conversions between QString and the SSCE engine's 16-bit strings, and its error names.
class SsceUtil
{
public:
    SsceUtil() = delete;

    // The size of the suggestion buffer that SSCE_Suggest fills.
    static constexpr int SuggestionBufferSize = 1620;

    // The string's UTF-16 units and a terminating 0; the caller frees it with delete[].
    static SSCE_CHAR *to_SSCE_CHAR_Buffer(const QString &text);
    // The units before the first 0, reading at most maxUnits (no limit when negative).
    static QString from_SSCE_CHAR_Buffer(const SSCE_CHAR *buffer, qsizetype maxUnits = -1);
    // The 0-terminated strings of a suggestion buffer up to the first empty one, read
    // within bufferSize units; a string cut by the buffer's end is left out.
    static QStringList parseSuggestionBuffer(const SSCE_CHAR *buffer, qsizetype bufferSize = SuggestionBufferSize);
    // "(<code>) <name>".
    static QString ssceErrorCodeToString(SSCE_S16 errorCode);
};

} // namespace spell_checker_impl
