/*
 * Accepts or rejects words against shared word lists and ranks replacements for a misspelled one.
 * checkWord() and suggest() take the session mutex once, straighten typographic apostrophes if
 * that option is on, and then use private helpers that read options and lexicons without locking,
 * because a std::mutex must not be locked again by the thread that holds it. A lexicon's position
 * in the list is both its id and a ranking key for suggestions. An option that was never set
 * counts as off.
 */
#include "impl/ssce/SsceSession.h"

#include "impl/ssce/Ssce.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace ssce_impl {

namespace {

constexpr int MinCompoundPartLength = 3;
constexpr int MaxSuggestEdits = 3;
// Phonetic matches may lie a little farther away than typing errors.
constexpr int PhoneticExtraEdits = 2;

bool hasLetter(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
}

bool hasLower(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLower(); });
}

bool hasDigit(const QString &word)
{
    return std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
}

// Also true for words in scripts without case, since only a lower-case letter speaks against it;
// false for "42", which has no letter.
bool isAllCaps(const QString &word)
{
    return hasLetter(word) && !hasLower(word);
}

// The suggestion in the typed word's case pattern: all capitals or a capital first.
QString inCaseOf(const QString &typed, const QString &suggestion)
{
    int letters = 0;
    for (QChar c : typed)
        letters += c.isLetter() ? 1 : 0;
    // A single capital is no all-capitals pattern: "HELO" turns "hello" into "HELLO", but a typed
    // "A" raises only the first letter.
    if (letters >= 2 && !hasLower(typed))
        return suggestion.toUpper();
    if (!typed.isEmpty() && typed.front().isUpper() && !suggestion.isEmpty()) {
        QString result = suggestion;
        result[0] = result.at(0).toUpper();
        return result;
    }
    return suggestion;
}

// A possible suggestion with its sort keys. lexicon is the position in m_lexicons, or their count
// for a split into two words; order is the entry index or the split position.
struct Candidate
{
    QString word;
    int distance;
    bool firstDiffers;
    int lexicon;
    qsizetype order;
};

} // namespace

int SsceSession::addLexicon(std::shared_ptr<const SsceLexicon> lexicon)
{
    std::lock_guard lock(m_mutex);
    if (m_lexicons.size() >= MaxLexicons)
        return SSCE_OUT_OF_MEMORY_ERR;
    m_lexicons.append(std::move(lexicon));
    return int(m_lexicons.size() - 1);
}

void SsceSession::setOption(quint32 option, bool value)
{
    std::lock_guard lock(m_mutex);
    m_options.insert(option, value);
}

bool SsceSession::option(quint32 option) const
{
    std::lock_guard lock(m_mutex);
    return optionLocked(option);
}

// In the loop, before is row i - 2 and previous is row i - 1. For "teh" and "the" the swapped pair
// is met at i = 3, j = 3, where before[1] + 1 gives 0 + 1 = 1.
int SsceSession::boundedDistance(const QString &a, const QString &b, int maxDistance)
{
    const qsizetype n = a.size();
    const qsizetype m = b.size();
    if (std::abs(n - m) > maxDistance)
        return maxDistance + 1;
    // Three rows of the optimal string alignment table.
    std::vector<int> before(m + 1), previous(m + 1), current(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        previous[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        current[0] = int(i);
        int rowMinimum = current[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            int value = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost});
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                value = std::min(value, before[j - 2] + 1);
            current[j] = value;
            rowMinimum = std::min(rowMinimum, value);
        }
        // A row's minimum is at most one above that of the row before. Once it passes the limit,
        // the previous row was already at the limit, so even a transposition starting there ends
        // above it.
        if (rowMinimum > maxDistance)
            return maxDistance + 1;
        std::swap(before, previous);
        std::swap(previous, current);
    }
    return std::min(previous[m], maxDistance + 1);
}

QString SsceSession::normalized(const QString &word) const
{
    if (!optionLocked(SSCE_TYPOGRAPHIC_APOSTROPHE_OPT))
        return word;
    QString result = word;
    result.replace(QChar(0x2019), QLatin1Char('\''));
    return result;
}

bool SsceSession::isKnownFolded(const QString &foldedWord) const
{
    return std::any_of(m_lexicons.begin(), m_lexicons.end(),
                       [&](const auto &lexicon) { return lexicon->containsFolded(foldedWord); });
}

// The word must not be empty, since front() is read below. With case sensitivity on, "Hello" finds
// an entry "hello", but "hello" does not find an entry "Hello", and "HeLlo" needs an exact entry.
bool SsceSession::isKnown(const QString &word) const
{
    if (!optionLocked(SSCE_CASE_SENSITIVE_OPT))
        return isKnownFolded(SsceLexicon::fold(word));
    for (const auto &lexicon : m_lexicons) {
        if (lexicon->contains(word))
            return true;
    }
    // "Hello" for "hello" at the start of a sentence, "HELLO" for "hello" or "Hello".
    if (isAllCaps(word))
        return isKnownFolded(SsceLexicon::fold(word));
    if (word.front().isUpper()) {
        const QString rest = word.mid(1);
        if (std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isUpper(); })) {
            const QString lowered = word.front().toLower() + rest;
            return std::any_of(m_lexicons.begin(), m_lexicons.end(),
                               [&](const auto &lexicon) { return lexicon->contains(lowered); });
        }
    }
    return false;
}

// For "sunflower" with "sun" and "flower" known, splitAt[3] is set from j = 0 and splitAt[9] from
// j = 3. Parts are compared folded even in a case-sensitive session.
bool SsceSession::isCompound(const QString &word) const
{
    const QString folded = SsceLexicon::fold(word);
    const qsizetype n = folded.size();
    if (n < 2 * MinCompoundPartLength)
        return false;
    // splitAt[i]: the first i units split into known parts of MinCompoundPartLength
    // units or more; the whole word as its only part does not count.
    std::vector<bool> splitAt(n + 1, false);
    splitAt[0] = true;
    for (qsizetype i = MinCompoundPartLength; i <= n; ++i) {
        for (qsizetype j = 0; j + MinCompoundPartLength <= i && !splitAt[i]; ++j) {
            if (splitAt[j] && !(j == 0 && i == n) && isKnownFolded(folded.mid(j, i - j)))
                splitAt[i] = true;
        }
    }
    return splitAt[n];
}

// Expects a word that went through normalized(). The length limit precedes the ignore options, so
// an overlong word is rejected even in all capitals, and it bounds the nested loops of
// isCompound().
bool SsceSession::accepts(const QString &word) const
{
    if (word.isEmpty())
        return true;
    if (word.size() > SSCE_MAX_WORD_LEN)
        return false;
    if (optionLocked(SSCE_IGNORE_ALL_CAPS_WORD_OPT) && isAllCaps(word))
        return true;
    if (optionLocked(SSCE_IGNORE_MIXED_DIGITS_OPT) && hasDigit(word))
        return true;
    if (isKnown(word))
        return true;
    if (optionLocked(SSCE_SPLIT_CONTRACTED_WORDS_OPT)) {
        const qsizetype apostrophe = word.indexOf(QLatin1Char('\''));
        // Both sides must be non-empty for isKnown(). "l'homme" passes if "homme" is known
        // together with "l'" or "l"; only the first apostrophe splits.
        if (apostrophe > 0 && apostrophe < word.size() - 1) {
            const QString tail = word.mid(apostrophe + 1);
            if ((isKnown(word.left(apostrophe + 1)) || isKnown(word.left(apostrophe))) && isKnown(tail))
                return true;
        }
    }
    return optionLocked(SSCE_SPLIT_WORDS_OPT) && isCompound(word);
}

bool SsceSession::checkWord(const QString &word) const
{
    std::lock_guard lock(m_mutex);
    return accepts(normalized(word));
}

// Gathers candidates from the enabled sources, sorts them and only then cuts to maxCount. Each 20
// of depth adds an edit up to MaxSuggestEdits, but a third of the folded length caps it: depth 40
// allows 3 edits for nine letters and 1 for "helo".
QList<SsceSession::Suggestion> SsceSession::suggest(const QString &typed, int depth, int maxCount) const
{
    std::lock_guard lock(m_mutex);
    const QString word = normalized(typed);
    if (maxCount <= 0 || word.isEmpty() || word.size() > SSCE_MAX_WORD_LEN)
        return {};
    const QString folded = SsceLexicon::fold(word);
    // Short words get few edits: three edits turn "helo" into "the".
    const int maxEdits = std::min(std::clamp(1 + depth / 20, 1, MaxSuggestEdits),
                                  std::max(1, int(folded.size() / 3)));

    QList<Candidate> candidates;
    auto consider = [&](const SsceLexicon::Entry &entry, int distance, int lexicon, qsizetype order) {
        if (entry.word == word)
            return;
        const bool firstDiffers = entry.folded.isEmpty() || entry.folded.front() != folded.front();
        candidates.append({entry.word, distance, firstDiffers, lexicon, order});
    };

    for (int li = 0; li < m_lexicons.size(); ++li) {
        const SsceLexicon &lexicon = *m_lexicons.at(li);
        if (optionLocked(SSCE_SUGGEST_TYPOGRAPHICAL_OPT)) {
            // Words outside this window differ by more than maxEdits in length alone. The start
            // stays at 0 or above, because maxEdits is at most 1 or a third of the length.
            for (qsizetype length = folded.size() - maxEdits; length <= folded.size() + maxEdits; ++length) {
                for (qsizetype index : lexicon.entriesOfFoldedLength(length)) {
                    const SsceLexicon::Entry &entry = lexicon.entries().at(index);
                    const int distance = boundedDistance(folded, entry.folded, maxEdits);
                    if (distance <= maxEdits)
                        consider(entry, distance, li, index);
                }
            }
        }
        if (optionLocked(SSCE_SUGGEST_PHONETIC_OPT)) {
            const QString key = SsceLexicon::phoneticKey(folded);
            const int limit = maxEdits + PhoneticExtraEdits;
            // A full scan, as entries are indexed by length and not by key. An entry found by both
            // passes is added twice; seen drops the second below.
            for (qsizetype index = 0; index < lexicon.entries().size(); ++index) {
                const SsceLexicon::Entry &entry = lexicon.entries().at(index);
                if (entry.phoneticKey != key)
                    continue;
                const int distance = boundedDistance(folded, entry.folded, limit);
                if (distance <= limit)
                    consider(entry, distance, li, index);
            }
        }
    }
    if (optionLocked(SSCE_SUGGEST_SPLIT_WORDS_OPT)) {
        for (qsizetype i = 1; i < word.size(); ++i) {
            const QString left = word.left(i);
            const QString right = word.mid(i);
            // A split counts as one edit. Its lexicon number, one past the last id, puts it behind
            // words at distance 1 with the same first letter and ahead of those with another.
            if (isKnown(left) && isKnown(right))
                candidates.append({left + QLatin1Char(' ') + right, 1, false, int(m_lexicons.size()), i});
        }
    }

    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        return std::tie(a.distance, a.firstDiffers, a.lexicon, a.order)
               < std::tie(b.distance, b.firstDiffers, b.lexicon, b.order);
    });
    QList<Suggestion> result;
    QSet<QString> seen;
    for (const Candidate &candidate : candidates) {
        const QString shown = inCaseOf(typed, candidate.word);
        // Duplicates are judged after the case change: for "HELO" both "hello" and "Hello" become
        // "HELLO". As the list is sorted, the nearest copy stays.
        if (shown == typed || seen.contains(shown))
            continue;
        seen.insert(shown);
        result.append({shown, candidate.distance});
        if (result.size() >= maxCount)
            break;
    }
    return result;
}

} // namespace ssce_impl
