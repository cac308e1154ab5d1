/*
 * Ranks suggestions from several lists by their edit distance to a word, and classifies words and
 * characters by scanning their UTF-16 units.
 */
#include "impl/SpellCheckerUtil.h"

#include "prime/StringUtil.h"

#include <algorithm>
#include <utility>

namespace spell_checker_impl {

QStringList SpellCheckerUtil::mergeSuggestionLists(const QString &word, const QList<QStringList> &suggestionLists,
                                                   int maxCount, int maxDistance)
{
    if (maxCount <= 0)
        return {};
    QList<std::pair<int, QString>> ranked;
    for (const QStringList &list : suggestionLists) {
        for (const QString &suggestion : list) {
            const int distance = StringUtil::damerauLevenshteinDistance(word, suggestion);
            if (maxDistance < 0 || distance <= maxDistance)
                ranked.append({distance, suggestion});
        }
    }
    // The stable sort keeps list order among equal distances, so lists passed first win ties when
    // the result is cut to maxCount.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QStringList result;
    for (qsizetype i = 0; i < ranked.size() && i < maxCount; ++i)
        result.append(ranked.at(i).second);
    return result;
}

bool SpellCheckerUtil::containsLetters(const QString &word)
{
    // An empty word gives false.
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

bool SpellCheckerUtil::isWordSafe(const QString &word)
{
    // This test also keeps begin() + 5 inside the word. "HELLOs" has 6 units but its only
    // lower-case letter is the sixth, so it gives false; "HeLLOS" gives true.
    if (word.size() < 6)
        return true;
    return std::any_of(word.begin(), word.begin() + 5, [](QChar c) { return c.isLower(); });
}

bool SpellCheckerUtil::isArabicChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0600 && u <= 0x06FF) || (u >= 0x0750 && u <= 0x077F) || (u >= 0x08A0 && u <= 0x08FF)
           || (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
}

} // namespace spell_checker_impl
