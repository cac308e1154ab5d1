#pragma once

#include "impl/Dictionary.h"
#include "impl/ssce/Ssce.h"

namespace spell_checker_impl {

// A dictionary over an SSCE engine session with the folder's ".clx" main lexicon and,
// when it opens, its ".tlx" text lexicon. Without a session it accepts no word.
class SsceDictionary : public Dictionary
{
public:
    static constexpr SSCE_S16 NoSession = -1;
    static constexpr SSCE_S32 CheckBufferSize = 81;
    static constexpr SSCE_S16 SuggestDepth = 50;
    static constexpr SSCE_S16 ScoreCount = 20;

    explicit SsceDictionary(const DictionaryKey &key);
    ~SsceDictionary() override;

    bool isWordValid(const QString &word) const override;
    QStringList createSuggestionList(const QString &word) const override;

    SSCE_S16 sessionId() const { return m_sessionId; }

private:
    bool isWordValidNative(const QString &word) const;
    QStringList createSuggestionListNative(const QString &word) const;

    SSCE_S16 m_sessionId = NoSession;
};

} // namespace spell_checker_impl
