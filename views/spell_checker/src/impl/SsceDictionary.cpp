/*
 * Ties one engine session to the lifetime of a dictionary object. The constructor opens the
 * session, loads the two lexicons and sets the options from the key; the destructor closes it.
 * Checks and suggestions first test m_sessionId, then copy the word into a 0-terminated buffer and
 * pass it to the engine. A failed set-up is logged and shows later only as rejected words and
 * empty suggestion lists.
 */
#include "impl/SsceDictionary.h"

#include "impl/SsceUtil.h"

#include <QDebug>
#include <QFile>

#include <array>
#include <memory>
#include <utility>

namespace spell_checker_impl {

namespace {

std::unique_ptr<SSCE_CHAR[]> toUnits(const QString &text)
{
    // The array form of unique_ptr takes over the buffer and frees it with delete[], as its
    // allocation requires.
    return std::unique_ptr<SSCE_CHAR[]>(SsceUtil::to_SSCE_CHAR_Buffer(text));
}

SSCE_S16 openLex(SSCE_S16 sessionId, const QString &pathName)
{
    // The encoded path is a temporary that lives until the call returns, so the pointer must not
    // be kept beyond it.
    return SSCE_OpenLex(sessionId, QFile::encodeName(pathName).constData(), 0);
}

} // namespace

SsceDictionary::SsceDictionary(const DictionaryKey &key)
    : Dictionary(key)
{
    const SSCE_S16 sessionId = SSCE_OpenSession();
    if (sessionId < 0) {
        qCritical().noquote() << QStringLiteral("SSCE_OpenSession() failed; %1").arg(SsceUtil::ssceErrorCodeToString(sessionId));
        return;
    }
    m_sessionId = sessionId;

    // The text lexicon is optional.
    const QString &textLexicon = key.info().additionalFilePathName();
    const SSCE_S16 textResult = openLex(m_sessionId, textLexicon);
    if (textResult < 0) {
        qWarning().noquote() << QStringLiteral("Can't load text lexicon file: %1; error: %2")
                                    .arg(textLexicon, SsceUtil::ssceErrorCodeToString(textResult));
    }
    const QString &mainLexicon = key.info().dictFilePathName();
    const SSCE_S16 mainResult = openLex(m_sessionId, mainLexicon);
    if (mainResult < 0) {
        qCritical().noquote() << QStringLiteral("Can't load dict file: %1; error: %2")
                                     .arg(mainLexicon, SsceUtil::ssceErrorCodeToString(mainResult));
        // Without the main lexicon the session is given up, even if the text lexicon opened.
        // Resetting the id makes later checks fail early and keeps the destructor from closing the
        // session twice.
        SSCE_CloseSession(m_sessionId);
        m_sessionId = NoSession;
    }

    // Phonetic and typographical suggestions are set from the same flag, so exactly one of them is
    // on.
    const std::array<std::pair<SSCE_U32, bool>, 9> options = {{
        {SSCE_CASE_SENSITIVE_OPT, key.isCaseSensitive()},
        {SSCE_IGNORE_ALL_CAPS_WORD_OPT, false},
        {SSCE_IGNORE_MIXED_DIGITS_OPT, false},
        {SSCE_TYPOGRAPHIC_APOSTROPHE_OPT, true},
        {SSCE_SUGGEST_TYPOGRAPHICAL_OPT, !key.isSuggestPhonetic()},
        {SSCE_SUGGEST_PHONETIC_OPT, key.isSuggestPhonetic()},
        {SSCE_SUGGEST_SPLIT_WORDS_OPT, key.isSuggestSplitWords()},
        {SSCE_SPLIT_CONTRACTED_WORDS_OPT, key.isSplitContractedWords()},
        {SSCE_SPLIT_WORDS_OPT, key.isSplitWords()},
    }};
    // After a failed main lexicon this still runs with NoSession; the engine then answers
    // SSCE_BAD_SESSION_ID_ERR and the result is ignored.
    for (const auto &[option, value] : options)
        SSCE_SetOption(m_sessionId, option, value ? 1 : 0);
}

SsceDictionary::~SsceDictionary()
{
    if (m_sessionId != NoSession)
        SSCE_CloseSession(m_sessionId);
}

bool SsceDictionary::isWordValid(const QString &word) const
{
    return m_sessionId != NoSession && isWordValidNative(word);
}

QStringList SsceDictionary::createSuggestionList(const QString &word) const
{
    return m_sessionId == NoSession ? QStringList() : createSuggestionListNative(word);
}

bool SsceDictionary::isWordValidNative(const QString &word) const
{
    const std::unique_ptr<SSCE_CHAR[]> units = toUnits(word);
    std::array<SSCE_CHAR, CheckBufferSize> replacement{};
    // Only 0 accepts the word: a misspelling (1) and a negative error code both give false. The
    // replacement buffer is required by the call but its content is not used.
    return SSCE_CheckWord(m_sessionId, units.get(), replacement.data(), CheckBufferSize) == 0;
}

QStringList SsceDictionary::createSuggestionListNative(const QString &word) const
{
    const std::unique_ptr<SSCE_CHAR[]> units = toUnits(word);
    // Zero-filled, so that a failing SSCE_Suggest leaves an empty list to parse; its return value
    // is not needed.
    std::array<SSCE_CHAR, SsceUtil::SuggestionBufferSize> suggestions{};
    std::array<SSCE_S16, ScoreCount> scores{};
    SSCE_Suggest(m_sessionId, units.get(), SuggestDepth, suggestions.data(), SsceUtil::SuggestionBufferSize,
                 scores.data(), ScoreCount);
    // Whatever the engine wrote, the list ends inside the buffer.
    suggestions[SsceUtil::SuggestionBufferSize - 2] = 0;
    suggestions[SsceUtil::SuggestionBufferSize - 1] = 0;
    return SsceUtil::parseSuggestionBuffer(suggestions.data(), SsceUtil::SuggestionBufferSize);
}

} // namespace spell_checker_impl
