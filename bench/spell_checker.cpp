// Spell checking: every word of a 10,000-word English text through a checking session
// with all rules on, against bare Hunspell::spell calls on the same words; and
// suggestions for 200 misspelt words through the session, against bare
// Hunspell::suggest. Both sides use Debian's en_US dictionary in the same run.
#include "RatioReporter.h"

#include "SpellChecker.h"
#include "impl/DictionaryPool.h"
#include "impl/DummyDictionary.h"
#include "impl/SpellCheckerConfig.h"
#include "impl/SpellCheckerSession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <hunspell.hxx>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace spell_checker_impl;

namespace {

const char *const Aff = "/usr/share/hunspell/en_US.aff";
const char *const Dic = "/usr/share/hunspell/en_US.dic";

// Besides plain words the list holds hyphenated forms, capitals, mixed case, digits and
// apostrophes, so the text contains input for the rules switched on in setUp.
const char *const CommonWords[] = {
    "the", "of", "and", "to", "in", "is", "you", "that", "it", "he", "was", "for", "on", "are", "as", "with",
    "his", "they", "at", "be", "this", "have", "from", "or", "one", "had", "by", "word", "but", "not", "what",
    "all", "were", "we", "when", "your", "can", "said", "there", "use", "an", "each", "which", "she", "do",
    "how", "their", "if", "will", "up", "other", "about", "out", "many", "then", "them", "these", "so", "some",
    "her", "would", "make", "like", "him", "into", "time", "has", "look", "two", "more", "write", "go", "see",
    "number", "no", "way", "could", "people", "my", "than", "first", "water", "been", "call", "who", "oil",
    "its", "now", "find", "long", "down", "day", "did", "get", "come", "made", "may", "part", "meeting",
    "message", "server", "profile", "attachment", "schedule", "question", "answer", "colleague", "project",
    "release", "tomorrow", "yesterday", "afternoon", "morning", "document", "picture", "screen", "sharing",
    "recording", "quarterly", "budget", "customer", "feedback", "development", "testing", "deployment",
    "network", "connection", "password", "security", "important", "interesting", "beautiful", "necessary",
    "government", "environment", "experience", "information", "knowledge", "language", "building", "weather",
    "well-known", "up-to-date", "NASA", "Paris", "Monday", "London", "USB", "Win98", "PrintScreen", "McIntosh",
    "John's", "company's", "isn't", "don't", "we're", "they've",
};

// A fixed pseudo-random sequence, the same in every run.
class Sequence
{
public:
    // The state wraps modulo 2^32 through unsigned arithmetic. The shift drops the low eight bits,
    // which repeat with short periods in such a generator, and leaves a value from 0 to 16777215.
    // From the starting state 12345 the first result is 342300.
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8;
    }
    // n must be positive, because zero would make the remainder a division by zero.
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint32 m_state = 12345;
};

// Makes one random edit: a swap, a removal or an insertion. The word must not be empty, since the
// position is drawn with below(size). The result can still be a correct word: swapping the two l's
// of "all" changes nothing, so a caller that needs a real error has to check.
QString misspell(const QString &word, Sequence &random)
{
    QString result = word;
    const int at = random.below(int(result.size()));
    switch (random.below(3)) {
    case 0:
        // A swap needs a right-hand neighbour. For "the", position 0 gives "hte", while position 2
        // is the last letter and gives "thex" instead.
        if (result.size() > 1 && at + 1 < result.size())
            std::swap(result[at], result[at + 1]);
        else
            result.append(u'x');
        break;
    case 1:
        // A one-character word, such as a single-digit number from makeText, becomes empty here.
        result.remove(at, 1);
        break;
    default:
        result.insert(at, QChar(u'a' + random.below(26)));
        break;
    }
    return result;
}

// About 10,000 words of sentences: capitals at sentence starts, commas, numbers and
// one word in twenty-five misspelt.
QString makeText(int wordCount)
{
    Sequence random;
    const int common = int(std::size(CommonWords));
    QString text;
    bool sentenceStart = true;
    for (int i = 0; i < wordCount; ++i) {
        // Positions 0, 97, 194 and so on become numbers below 100000, which makes 104 of them in
        // 10,000 words. Only the chosen branch draws from the sequence, so changing this condition
        // shifts all later random choices.
        QString word = i % 97 == 0 ? QString::number(random.next() % 100000)
                                   : QString::fromLatin1(CommonWords[random.below(common)]);
        if (random.below(25) == 0)
            word = misspell(word, random);
        // The word may have lost its only character in misspell, and an empty string has no first
        // character to change.
        if (sentenceStart && !word.isEmpty())
            word[0] = word[0].toUpper();
        text += word;
        // One draw out of twelve values decides the separator: 0 ends the sentence and capitalises
        // the next word, 1 adds a comma, and the other ten give a plain space.
        const int end = random.below(12);
        sentenceStart = end == 0;
        text += end == 0 ? QStringLiteral(". ") : end == 1 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return text;
}

// words and wordBytes hold the same words in the same order, as do misspelt and misspeltBytes.
// Converting them beforehand keeps the conversion out of the timed loops. The temporary folder is
// declared first, so it is removed only after the session and Hunspell are destroyed.
struct Fixture
{
    QTemporaryDir home;
    std::unique_ptr<SpellCheckerSession> session;
    std::unique_ptr<Hunspell> hunspell;
    QStringList words;
    std::vector<std::string> wordBytes;
    QStringList misspelt;
    std::vector<std::string> misspeltBytes;
};

Fixture *fixture = nullptr;

// Needs the application name to be set already, because it is part of the dictionary folder's
// path. The environment and the copied files must be in place before the session is created and
// the pool is asked for dictionaries.
void setUp()
{
    fixture = new Fixture;
    // The program's folders under a temporary home: resources with "lex", and data.
    qputenv("HOME", QFile::encodeName(fixture->home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(fixture->home.path() + QStringLiteral("/data")));
    const QString lex = fixture->home.path() + QStringLiteral("/.") + QCoreApplication::applicationName()
                        + QStringLiteral("/lex/English (USA)");
    QDir().mkpath(lex);
    QFile::copy(QString::fromLatin1(Aff), lex + QStringLiteral("/en_US.aff"));
    QFile::copy(QString::fromLatin1(Dic), lex + QStringLiteral("/en_US.dic"));

    SpellCheckerConfig config;
    config.m_bSplitHyphenatedWords = true;
    config.m_bStripPossessives = true;
    config.m_bCheckRepeatedWords = true;
    config.m_bIgnoreAllCapsWord = true;
    config.m_bIgnoreCappedWord = true;
    config.m_bIgnoreMixedCase = true;
    config.m_bIgnoreMixedDigits = true;
    config.m_maxSuggestCount = 6;
    fixture->session = std::make_unique<SpellCheckerSession>(config, nullptr);
    // The returned dictionaries are not used; the calls make the pool deal with the session's keys
    // now, before anything is timed.
    for (const DictionaryKey &key : fixture->session->dictionaryKeys())
        DictionaryPool::global()->find(key);
    // Work on the global thread pool has to finish first. No event loop is running yet, so events
    // posted to this thread are then delivered by hand; in the reverse order, those from
    // unfinished work would be missed.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::sendPostedEvents();
    fixture->hunspell = std::make_unique<Hunspell>(Aff, Dic);

    // Both sides get the tokenizer's word tokens, so the splitting of the text is not part of
    // either measurement.
    SpellCheckerTextTokenizer tokenizer = SpellChecker::tokenizer(makeText(10000), 0);
    while (tokenizer.hasNextToken()) {
        const SpellCheckerTextToken token = tokenizer.nextToken();
        if (token.tokenType() == SpellCheckerTextToken::TokenTypeWord) {
            fixture->words.append(token.data());
            fixture->wordBytes.push_back(token.data().toStdString());
        }
    }
    // A new sequence starts from the same seed, so these words do not depend on how many numbers
    // makeText drew.
    Sequence random;
    const int common = int(std::size(CommonWords));
    while (fixture->misspelt.size() < 200) {
        const QString word = misspell(QString::fromLatin1(CommonWords[random.below(common)]).toLower(), random);
        const std::string bytes = word.toStdString();
        // Keeps only edits that bare Hunspell rejects, and drops results of one or two letters,
        // such as "f" from "of". The same misspelling may be kept more than once.
        if (word.size() > 2 && !fixture->hunspell->spell(bytes)) {
            fixture->misspelt.append(word);
            fixture->misspeltBytes.push_back(bytes);
        }
    }
}

bool dictionariesLoaded()
{
    for (const DictionaryKey &key : fixture->session->dictionaryKeys()) {
        if (dynamic_cast<DummyDictionary *>(DictionaryPool::global()->find(key)))
            return false;
    }
    // Without keys the loop above checks nothing, so an empty list has to count as not loaded.
    return !fixture->session->dictionaryKeys().isEmpty();
}

void BM_SessionCheckText(benchmark::State &state)
{
    int wrong = 0;
    for (auto _ : state) {
        // Resetting the count on each pass makes the reported figure that of one pass, however
        // many iterations run.
        wrong = 0;
        for (const QString &word : std::as_const(fixture->words))
            wrong += fixture->session->isWordCorrect(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
    }
    // The total is words per pass times passes, and kIsRate divides it by the elapsed time.
    state.counters["words_per_second"] =
        benchmark::Counter(double(fixture->words.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["misspelt"] = wrong;
}

// The baseline applies none of the session's rules, so its misspelt count can differ from the
// session's on the same words.
void BM_BareHunspellSpellText(benchmark::State &state)
{
    int wrong = 0;
    for (auto _ : state) {
        wrong = 0;
        for (const std::string &word : fixture->wordBytes)
            wrong += fixture->hunspell->spell(word) ? 0 : 1;
        benchmark::DoNotOptimize(wrong);
    }
    state.counters["words_per_second"] =
        benchmark::Counter(double(fixture->wordBytes.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["misspelt"] = wrong;
}

// Adds up the sizes of the returned lists, so the counter shows how many suggestions one pass over
// the misspelt words produced.
void BM_SessionSuggest(benchmark::State &state)
{
    qsizetype suggestions = 0;
    for (auto _ : state) {
        suggestions = 0;
        for (const QString &word : std::as_const(fixture->misspelt))
            suggestions += fixture->session->suggestionList(word).size();
        benchmark::DoNotOptimize(suggestions);
    }
    state.counters["words_per_second"] =
        benchmark::Counter(double(fixture->misspelt.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["suggestions"] = double(suggestions);
}

void BM_BareHunspellSuggest(benchmark::State &state)
{
    size_t suggestions = 0;
    for (auto _ : state) {
        suggestions = 0;
        for (const std::string &word : fixture->misspeltBytes)
            suggestions += fixture->hunspell->suggest(word).size();
        benchmark::DoNotOptimize(suggestions);
    }
    state.counters["words_per_second"] = benchmark::Counter(
        double(fixture->misspeltBytes.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["suggestions"] = double(suggestions);
}

} // namespace

BENCHMARK(BM_SessionCheckText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHunspellSpellText)->Unit(benchmark::kMillisecond);
// Fixing the iteration count adds "/iterations:3" to the benchmark's reported name, and the
// reporter's pairs in main must use that full name.
BENCHMARK(BM_SessionSuggest)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareHunspellSuggest)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("OmbrixSpellBench"));
    if (!QFile::exists(QString::fromLatin1(Dic))) {
        std::fprintf(stderr, "%s is missing (package hunspell-en-us)\n", Dic);
        return 1;
    }
    // The benchmarks read the global fixture, so it must be filled before the reporter runs them.
    setUp();
    if (!dictionariesLoaded()) {
        std::fprintf(stderr, "the en_US dictionary did not load\n");
        return 1;
    }
    RatioReporter reporter({{"session check / bare spell", "BM_SessionCheckText", "BM_BareHunspellSpellText"},
                            {"session suggest / bare suggest", "BM_SessionSuggest/iterations:3",
                             "BM_BareHunspellSuggest/iterations:3"}});
    const int result = reporter.run(argc, argv);
    // Deleted by hand while the application object still exists, since application is destroyed
    // only when main returns.
    delete fixture;
    return result;
}
