// 2,000 key presses (words, emoticon codes, emoji, misspellings corrected with Backspace)
// typed into the message edit control with its undo stack, emoticon substitution and
// spell highlighting over Debian's en_US Hunspell dictionary, against the same keys typed
// into a plain QTextEdit, both offscreen. Reports the mean cost per key as a ratio and the
// slowest single key of each side (counter max_key_ms).
#include "RatioReporter.h"

#include "TextMessageEditor.h"
#include "TextMessageEditorSpellChecker.h"
#include "TextMessageEditorViewConfig.h"
#include "impl/TextEditor.h"
#include "impl/TextMessageEditorImpl.h"

#include "SpellChecker.h"
#include "impl/HunspellDictionary.h"
#include "impl/SpellCheckerConfig.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTextEdit>

#include <memory>
#include <vector>

namespace {

constexpr int kKeyCount = 2000;

// Creates the one QApplication on the first call and keeps it for the rest of the process. run()
// calls this before it builds any widget.
void application()
{
    static QApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Static because QApplication holds references to argc and argv beyond this lambda.
        static int argc = 1;
        static char name[] = "bench_text_message_editor";
        static char *argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    Q_UNUSED(app)
}

// One key press: the Qt key code and the text it carries. Backspace has an empty text.
struct Key
{
    int key;
    QString text;
};

// A deterministic message: words, a code or an emoji every few words, and misspellings
// taken back with Backspace and typed again.
const std::vector<Key> &keys()
{
    // Built once, so every benchmark and every iteration types exactly the same keys.
    static const std::vector<Key> sequence = [] {
        const QStringList words = {"hello", "team", "the", "release", "is", "ready", "please", "review",
                                   "changes", "before", "friday", "thanks", "meeting", "notes", "attached"};
        const QStringList extras = {":)", ";-)", QString::fromUcs4(U"\U0001F642"), ":P",
                                    QString::fromUcs4(U"\U0001F609")};
        std::vector<Key> out;
        const auto typeText = [&](const QString &text) {
            for (const QChar c : text) {
                // Half of a surrogate pair is no character of its own, so it is skipped here.
                // Emoji are added below as one key that holds the whole pair.
                if (c.isHighSurrogate() || c.isLowSurrogate())
                    continue;
                // Apart from the space, the characters have no key code of their own here; the
                // text of the event carries them.
                out.push_back({c == QLatin1Char(' ') ? int(Qt::Key_Space) : int(Qt::Key_unknown), QString(c)});
            }
        };
        // The size is checked once per word, so the sequence can run past 2,000 keys; the resize
        // below cuts it to the exact count, possibly in the middle of a word.
        for (int i = 0; out.size() < size_t(kKeyCount); ++i) {
            if (i % 5 == 4) {
                // Every fifth step types an extra, in turn: i = 4 gives index 0, i = 9 index 1, i
                // = 14 index 2, which is an emoji. This test comes before the misspelling, so i =
                // 34, which fits both, types an extra.
                const QString extra = extras.at((i / 5) % extras.size());
                if (extra.at(0).isHighSurrogate())
                    out.push_back({int(Qt::Key_unknown), extra});
                else
                    typeText(extra);
            } else if (i % 7 == 6) {
                // Four Backspaces turn "mispelt" into "mis", and "spelt" then completes
                // "misspelt". The first such step is i = 6.
                typeText(QStringLiteral("mispelt"));
                for (int b = 0; b < 4; ++b)
                    out.push_back({int(Qt::Key_Backspace), QString()});
                typeText(QStringLiteral("spelt"));
            } else {
                typeText(words.at(i % words.size()));
            }
            typeText(QStringLiteral(" "));
        }
        out.resize(kKeyCount);
        return out;
    }();
    return sequence;
}

// Fixed answers for the edit control, so that no user setting affects the run. The constructor's
// flag is the single difference between the two edit control benchmarks.
class Config : public TextMessageEditorViewConfig
{
public:
    explicit Config(bool symbolic)
        : m_symbolic(symbolic)
    {
    }
    EnterKeyBehavior enterKeyBehavior() const override { return EnterKeyBehavior(); }
    QFont font(const QPaintDevice *) const override { return QApplication::font(); }
    QFont monospacedFont(const QPaintDevice *) const override { return QApplication::font(); }
    Qt::LayoutDirection layoutDirection() const override { return Qt::LeftToRight; }
    void setLayoutDirection(Qt::LayoutDirection) override {}
    bool isSymbolicEmoticonsReplaceEnabled() const override { return m_symbolic; }
    bool isSendFilesAllowed() const override { return true; }

private:
    bool m_symbolic;
};

class Checker : public TextMessageEditorSpellChecker
{
public:
    // key() is static, so it can be called here before any member of the object exists.
    Checker()
        : m_dictionary(key())
    {
    }
    bool isEnabled() const override { return true; }
    bool isWordCorrect(const QString &word) const override { return m_dictionary.isWordValid(word); }
    QStringList suggestionList(const QString &word) const override { return m_dictionary.createSuggestionList(word); }
    void addWordToUserDictionary(const QString &) override {}
    // Copies the tokens of the spell checker's tokenizer into the editor's own token type, with
    // the start index of each within the text. The token kind is converted by its number, so the
    // two enumerations have to keep matching values.
    QList<TextToken> splitTextIntoTokens(const QString &text) const override
    {
        QList<TextToken> tokens;
        SpellCheckerTextTokenizer tokenizer = SpellChecker::tokenizer(text, 0);
        while (tokenizer.hasNextToken()) {
            const SpellCheckerTextToken token = tokenizer.nextToken();
            tokens.append(TextToken(TextToken::Type(token.tokenType()), token.data(),
                                    int(token.charRange().startIndex())));
        }
        return tokens;
    }
    void showSpellCheckerOptions() const override {}
    void setWordIgnored(const QString &) override {}
    bool isSeparator(char16_t unit) const override { return SpellCheckerTextTokenizer::isSeparator(unit); }

private:
    // Describes the dictionary by fixed system paths, so the en_US Hunspell files have to be
    // installed there for the spell checking to be part of the measurement.
    static spell_checker_impl::DictionaryKey key()
    {
        spell_checker_impl::SpellCheckerConfig config;
        return spell_checker_impl::DictionaryKey(
            spell_checker_impl::DictionaryInfo(QStringLiteral("English (USA)"),
                                               QStringLiteral("/usr/share/hunspell/en_US.dic"),
                                               QStringLiteral("/usr/share/hunspell/en_US.aff"),
                                               spell_checker_impl::DictionaryInfo::Hunspell),
            config);
    }

    spell_checker_impl::HunspellDictionary m_dictionary;
};

// Types every key into the widget; returns the slowest key in milliseconds.
double typeAll(QWidget *target)
{
    qint64 slowest = 0;
    QElapsedTimer timer;
    for (const Key &key : keys()) {
        // Restarted for each key, so the time covers one press and its release. sendEvent() runs
        // the handlers directly, and this loop never runs the event loop, so work that a handler
        // merely posts is not counted here.
        timer.start();
        QKeyEvent press(QEvent::KeyPress, key.key, Qt::NoModifier, key.text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, Qt::NoModifier, key.text);
        QCoreApplication::sendEvent(target, &release);
        slowest = qMax(slowest, timer.nsecsElapsed());
    }
    return double(slowest) / 1e6;
}

// make() creates the widget as a child of the given window and returns the one that is to receive
// the keys. Deleting the window therefore deletes everything that make() built.
void run(benchmark::State &state, const std::function<QWidget *(QWidget *window)> &make)
{
    application();
    double slowest = 0;
    for (auto _ : state) {
        // Each iteration gets a new window, so text and undo history start empty. Building it,
        // showing it and tearing it down stay outside the measured time.
        state.PauseTiming();
        auto window = std::make_unique<QWidget>();
        window->resize(500, 400);
        QWidget *target = make(window.get());
        window->show();
        target->setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        // Keeps the slowest key over all iterations of one run, not just the last.
        slowest = qMax(slowest, typeAll(target));
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    // Lets the report give a rate per key and not per message.
    state.SetItemsProcessed(state.iterations() * kKeyCount);
    state.counters["max_key_ms"] = slowest;
}

void BM_PlainTextEdit(benchmark::State &state)
{
    run(state, [](QWidget *window) {
        auto *edit = new QTextEdit(window);
        edit->setAcceptRichText(false);
        // The same size as the edit control, so that lines wrap at a similar width.
        edit->resize(500, 200);
        return edit;
    });
}
// Five repetitions with aggregates yield the name ending in "repeats:5_median" that main() looks
// up, so both have to change together.
BENCHMARK(BM_PlainTextEdit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void editControl(benchmark::State &state, bool symbolic)
{
    // The control gets plain pointers to these two objects. They outlive it, because run() deletes
    // each window before it returns.
    Config config(symbolic);
    Checker checker;
    run(state, [&](QWidget *window) {
        TextMessageEditor *control = TextMessageEditor::createInstance(&config, window);
        control->setSpellChecker(&checker);
        control->resize(500, 200);
        // The keys go to the inner text editor and not to the control around it. The cast relies
        // on createInstance() returning a TextMessageEditorImpl.
        return static_cast<text_message_editor_gui_impl::TextMessageEditorImpl *>(control)->textEditor();
    });
}

void BM_EditControlSymbolic(benchmark::State &state)
{
    editControl(state, true);
}
BENCHMARK(BM_EditControlSymbolic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_EditControlUnicode(benchmark::State &state)
{
    editControl(state, false);
}
BENCHMARK(BM_EditControlUnicode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

// The plain QTextEdit is the second name of both pairs, so the two ratios share one baseline.
int main(int argc, char **argv)
{
    // Medians of five runs each: the machine is shared.
    RatioReporter reporter({
        {"edit control (codes substituted) / plain QTextEdit", "BM_EditControlSymbolic/repeats:5_median",
         "BM_PlainTextEdit/repeats:5_median"},
        {"edit control (emoji substituted) / plain QTextEdit", "BM_EditControlUnicode/repeats:5_median",
         "BM_PlainTextEdit/repeats:5_median"},
    });
    return reporter.run(argc, argv);
}
