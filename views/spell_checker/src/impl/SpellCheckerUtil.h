#pragma once

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

namespace spell_checker_impl {

// Ranking of suggestion lists and character classes of the spell checker.
class SpellCheckerUtil
{
public:
    SpellCheckerUtil() = delete;

    // The suggestions of all lists within maxDistance edits of the word (no limit when
    // negative), nearest first and otherwise in list order, cut to maxCount.
    static QStringList mergeSuggestionLists(const QString &word, const QList<QStringList> &suggestionLists,
                                            int maxCount, int maxDistance);
    static bool containsLetters(const QString &word);
    // Shorter than 6 units, or a lower-case letter among the first 5.
    static bool isWordSafe(const QString &word);
    static bool isArabicChar(QChar c);
};

} // namespace spell_checker_impl
