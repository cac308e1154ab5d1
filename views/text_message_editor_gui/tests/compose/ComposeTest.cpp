/*
 * Checks how key events become accented and composed characters, first on LinuxKeyCompose alone
 * and then by pressing keys in the editor. A ComposeTree writes Compose files under a temporary
 * root and answers the layout query, so the tests choose both the table and the reported layout.
 * The queries count into the tree, which therefore has to outlive a LinuxKeyCompose using its
 * runner. Loading can run in the background, so tests that depend on its result wait for
 * isLoading() to turn false.
 */
#include "../fixtures/EditorFixture.h"

#include "impl/platforms/linux/LinuxKeyCompose.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThreadPool>

#include <atomic>

using editor_test::EditorFixture;
using text_message_editor_gui_impl::LinuxKeyCompose;

namespace {

// A locale tree of Compose files under a temporary root, and a layout query that answers
// what the test says, counting its runs.
class ComposeTree
{
public:
    QString root() const { return m_dir.path(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    // The file is closed when out goes out of scope, so it is complete on return. A failed
    // ASSERT_TRUE leaves only this helper, not the calling test.
    void write(const QString &relative, const QString &text) const
    {
        const QString file = path(relative);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

    // Captures this, so the returned function must not be called after the tree is gone. It reads
    // answer on every run, which lets a test change the reported layout between queries; nullopt
    // plays a query that failed.
    LinuxKeyCompose::ProcessRunner runner()
    {
        return [this](const QString &program, const QStringList &arguments, int timeoutMs)
                   -> std::optional<QByteArray> {
            ++runs;
            lastCall = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
            lastTimeout = timeoutMs;
            if (!answer)
                return std::nullopt;
            return *answer;
        };
    }

    // Shaped like the output of setxkbmap -print: "us" gives a symbols line including
    // "pc+us+inet(evdev)", from which the layout name has to be cut out.
    static QByteArray layoutOutput(const char *layout)
    {
        return QByteArray("xkb_keymap {\n\txkb_keycodes  { include \"evdev+aliases(qwerty)\"\t};\n"
                          "\txkb_symbols   { include \"pc+")
               + layout + "+inet(evdev)\"\t};\n};\n";
    }

    std::optional<QByteArray> answer = layoutOutput("us");
    // Atomic because a query may run on a pool thread while the test reads the count.
    std::atomic<int> runs{0};
    QString lastCall;
    int lastTimeout = 0;

private:
    QTemporaryDir m_dir;
};

QKeyEvent keyEvent(int key, const QString &text = QString())
{
    return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text);
}

// Keys with text are named by their character or its glyph name, and the text wins over the key
// code, as é on Key_E shows. Dead keys and Multi_key have no text and are named by their code; a
// bare modifier adds nothing.
TEST(LinuxKeyComposeTest, KeysAreDescribedInComposeNotation)
{
    ComposeTree tree;
    const LinuxKeyCompose compose(tree.root(), tree.runner());
    const struct
    {
        int key;
        QString text;
        const char *description;
    } cases[] = {
        {Qt::Key_A, "a", "<a>"},
        {Qt::Key_5, "5", "<5>"},
        {Qt::Key_Question, "?", "<question>"},
        {Qt::Key_Space, " ", "<space>"},
        {Qt::Key_E, QString::fromUtf8("é"), "<é>"},
        {Qt::Key_unknown, QString::fromUtf8("€"), "<Euro>"},
        {Qt::Key_Dead_Acute, "", "<dead_acute>"},
        {Qt::Key_Dead_Horn, "", "<dead_horn>"},
        {Qt::Key_Multi_key, "", "<Multi_key>"},
        {Qt::Key_Shift, "", ""},
        // Missing from the glyph list: an empty pair of brackets, which matches nothing.
        {Qt::Key_unknown, QString::fromUtf8("☃"), "<>"},
    };
    for (const auto &c : cases) {
        QString buffer;
        const QKeyEvent event = keyEvent(c.key, c.text);
        compose.startProcessingKeyEventToBuffer(&event, &buffer);
        EXPECT_EQ(buffer, QString::fromUtf8(c.description)) << c.description;
    }
    EXPECT_EQ(compose.getAliasNameForChar(QLatin1Char('!')), QStringLiteral("exclam"));
    EXPECT_EQ(compose.getAliasNameForDeadKeys(Qt::Key_A), QString());
    EXPECT_EQ(tree.runs, 0) << "describing asks nothing";
}

// Only layouts with a directory in the tree can be chosen: de finds de_DE.UTF-8, while fr, output
// without a layout and a failed query all fall back to en_US.UTF-8.
TEST(LinuxKeyComposeTest, TheLayoutChoosesTheLocaleDirectory)
{
    ComposeTree tree;
    tree.write(QStringLiteral("en_US.UTF-8/Compose"), QString());
    tree.write(QStringLiteral("de_DE.UTF-8/Compose"), QString());
    tree.write(QStringLiteral("C/Compose"), QString());
    LinuxKeyCompose compose(tree.root(), tree.runner());
    const struct
    {
        std::optional<QByteArray> answer;
        const char *language;
    } cases[] = {
        {ComposeTree::layoutOutput("us"), "en_US.UTF-8"},
        {ComposeTree::layoutOutput("de"), "de_DE.UTF-8"},
        {ComposeTree::layoutOutput("fr"), "en_US.UTF-8"},
        {QByteArray("no layout in here"), "en_US.UTF-8"},
        {std::nullopt, "en_US.UTF-8"},
    };
    for (const auto &c : cases) {
        tree.answer = c.answer;
        EXPECT_EQ(compose.getCurrentInputLanguage(), QString::fromLatin1(c.language));
    }
    EXPECT_EQ(tree.lastCall, QStringLiteral("setxkbmap -print"));
    EXPECT_EQ(tree.lastTimeout, 1000);
}

// The files are expected in the order main, common, more, missing, each once despite the cycles.
// The sequence <Multi_key> <o> <c> is defined in main and again in more; the later definition
// replaces the first, so the lookup gives "more".
TEST(LinuxKeyComposeTest, IncludesAreFollowedOnceAndLaterFilesWin)
{
    ComposeTree tree;
    const QString common = tree.path(QStringLiteral("common/Compose"));
    const QString more = tree.path(QStringLiteral("common/more"));
    const QString main = tree.path(QStringLiteral("de_DE.UTF-8/Compose"));
    // The includes with %L and %S must add nothing to composeFiles(). A missing file is still
    // listed there, as missing/Compose is, so their absence shows that they were skipped and not
    // merely not found.
    tree.write(QStringLiteral("de_DE.UTF-8/Compose"),
               QStringLiteral("include \"%L\"\ninclude \"%S/en_US.UTF-8/Compose\"\ninclude \"%1\"\n"
                              "<dead_acute> <e> : \"é\" eacute\n<Multi_key> <o> <c> : \"main\"\n"
                              "<dead_acute>   <a>\t:  \"á\"\n")
                   .arg(common));
    tree.write(QStringLiteral("common/Compose"),
               QStringLiteral("# <Multi_key> <o> <c> : \"\u00a9\" copyright (a comment, taken as well)\n"
                              "include \"%1\"\ninclude \"%2\"\n<Multi_key> <question> <question> : \"¿\"\n")
                   .arg(more, tree.path(QStringLiteral("missing/Compose"))));
    // A cycle back to the main file and a file including itself.
    tree.write(QStringLiteral("common/more"),
               QStringLiteral("include \"%1\"\ninclude \"%2\"\n<Multi_key> <o> <c> : \"more\"\n").arg(main, more));
    tree.answer = ComposeTree::layoutOutput("de");

    LinuxKeyCompose compose(tree.root(), tree.runner());
    testkit::LogCapture log;
    compose.initCharMapsForCurrentLanguage();
    EXPECT_EQ(compose.currentLanguage(), QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(compose.composeFiles(), (QStringList{main, common, more, tree.path(QStringLiteral("missing/Compose"))}));
    EXPECT_TRUE(log.contains(QStringLiteral("File %1 not exist!").arg(tree.path(QStringLiteral("missing/Compose")))));

    // Sequences are matched with their blanks as written: "<dead_acute>   <a>" has three spaces in
    // the file, so the form with one space finds nothing. An unknown sequence or an empty string
    // gives an empty result.
    const struct
    {
        const char *description;
        const char *value;
    } lookups[] = {
        {"<dead_acute> <e>", "é"},
        {"<dead_acute>   <a>", "á"},
        {"<dead_acute> <a>", ""},
        {"<Multi_key> <o> <c>", "more"},
        {"<Multi_key> <question> <question>", "¿"},
        // The first key name is dropped until the rest is a sequence.
        {"<b> <dead_acute> <e>", "é"},
        {"<b> <c>", ""},
        {"", ""},
    };
    for (const auto &l : lookups)
        EXPECT_EQ(compose.getValueByShortcutString(QString::fromUtf8(l.description)), QString::fromUtf8(l.value))
            << l.description;
}

TEST(LinuxKeyComposeTest, TheLayoutIsAskedInTheBackgroundOnceUntilItMayHaveChanged)
{
    ComposeTree tree;
    tree.write(QStringLiteral("en_US.UTF-8/Compose"), QStringLiteral("<dead_acute> <e> : \"é\"\n"));
    tree.write(QStringLiteral("de_DE.UTF-8/Compose"), QStringLiteral("<dead_acute> <e> : \"É\"\n"));
    LinuxKeyCompose compose(tree.root(), tree.runner());

    // The result is not checked, since the table may still be loading; the call is there to set
    // the load off.
    compose.getValueByShortcutString(QStringLiteral("<x>"));
    ASSERT_TRUE(testkit::waitUntil([&] { return !compose.isLoading(); }));
    EXPECT_EQ(compose.getValueByShortcutString(QStringLiteral("<dead_acute> <e>")), QString::fromUtf8("é"));
    for (int i = 0; i < 5; ++i)
        compose.getValueByShortcutString(QStringLiteral("<a>"));
    testkit::processEventsFor(20);
    EXPECT_EQ(tree.runs, 1) << "typing does not ask again";

    tree.answer = ComposeTree::layoutOutput("de");
    compose.invalidateInputLanguage();
    ASSERT_TRUE(testkit::waitUntil([&] { return !compose.isLoading(); }));
    EXPECT_EQ(tree.runs, 2);
    EXPECT_EQ(compose.currentLanguage(), QStringLiteral("de_DE.UTF-8"));
    EXPECT_EQ(compose.getValueByShortcutString(QStringLiteral("<dead_acute> <e>")), QString::fromUtf8("É"));

    // A failing query gives the fallback language.
    tree.answer = std::nullopt;
    compose.invalidateInputLanguage();
    ASSERT_TRUE(testkit::waitUntil([&] { return !compose.isLoading(); }));
    EXPECT_EQ(compose.currentLanguage(), QStringLiteral("en_US.UTF-8"));
}

// There is no value to expect: the test passes if a late result does not touch the deleted
// instance. Waiting for the pool keeps tree alive until the runner, which points into it, has
// returned, and the last processEvents() delivers a result queued after the first round.
TEST(LinuxKeyComposeTest, AnInstanceGoneBeforeItsQueryEndsIsLeftAlone)
{
    ComposeTree tree;
    testkit::LogCapture log;
    auto compose = std::make_unique<LinuxKeyCompose>(tree.root(), tree.runner());
    compose->invalidateInputLanguage();
    compose.reset();
    testkit::processEventsFor(50);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

// The editor with the process-wide Compose table replaced by a fixture.
class KeyInputTest : public EditorFixture
{
protected:
    // The replacement table is made global before the base SetUp runs, and it is loaded directly
    // so that the sequences exist at once. Focusing an editor can start another query, hence the
    // wait before a key is pressed.
    void SetUp() override
    {
        m_tree = std::make_unique<ComposeTree>();
        m_tree->write(QStringLiteral("en_US.UTF-8/Compose"),
                      QStringLiteral("<dead_circumflex> : \"^\"\n<dead_acute> <e> : \"é\"\n"));
        auto compose = std::make_unique<LinuxKeyCompose>(m_tree->root(), m_tree->runner());
        compose->initCharMapsForCurrentLanguage();
        LinuxKeyCompose::setGlobalInstance(std::move(compose));
        EditorFixture::SetUp();
        ASSERT_TRUE(testkit::waitUntil([] { return !LinuxKeyCompose::globalInstance()->isLoading(); }));
    }

    // Undoes SetUp in the opposite order: the editor goes before the table it uses, and the tree
    // goes last because the table's runner points into it.
    void TearDown() override
    {
        EditorFixture::TearDown();
        LinuxKeyCompose::setGlobalInstance(nullptr);
        m_tree.reset();
    }

    std::unique_ptr<ComposeTree> m_tree;
};

struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The table holds just two sequences, so results such as "àìòù", "ó" and "À" have to be composed
// without it. Where accent and letter do not combine, as with b, the accent is written by itself
// before the letter.
TEST_F(KeyInputTest, DeadKeysAndComposeSequences)
{
    const Qt::Key acute = Qt::Key_Dead_Acute;
    const Qt::Key grave = Qt::Key_Dead_Grave;
    const struct
    {
        const char *name;
        QList<KeyStroke> keys;
        const char *result;
    } cases[] = {
        {"acute then Shift+E", {{acute}, {Qt::Key_E, Qt::ShiftModifier}}, "É"},
        {"acute then e", {{acute}, {Qt::Key_E}}, "é"},
        {"grave then each vowel", {{grave}, {Qt::Key_A}, {grave}, {Qt::Key_I}, {grave}, {Qt::Key_O}, {grave}, {Qt::Key_U}},
         "àìòù"},
        {"acute then b gives the accent and the letter", {{acute}, {Qt::Key_B}}, "´b"},
        {"grave twice gives one grave accent", {{grave}, {grave}}, "`"},
        {"a second dead key replaces the first", {{grave}, {acute}, {Qt::Key_E}}, "é"},
        {"an arrow keeps the accent pending", {{acute}, {Qt::Key_Left}, {Qt::Key_O}}, "ó"},
        {"Shift alone keeps it pending", {{grave}, {Qt::Key_Shift}, {Qt::Key_A, Qt::ShiftModifier}}, "À"},
        {"acute then space gives the accent", {{acute}, {Qt::Key_Space}}, "´"},
        {"a Compose sequence of one dead key", {{Qt::Key_Dead_Circumflex}}, "^"},
    };
    for (const auto &c : cases) {
        // A new editor for each case, so that neither text nor a pending accent carries over.
        createEditor();
        for (const KeyStroke &stroke : c.keys)
            press(stroke.key, stroke.modifiers);
        EXPECT_EQ(m_control->text(), QString::fromUtf8(c.result)) << c.name;
    }
}

// The state read by isCapsLockOn() outlasts a key press, so the second CapsLock press puts it back
// for the tests that follow. E comes without Shift, so the upper case can only be due to CapsLock.
TEST_F(KeyInputTest, CapsLockMakesAccentedLettersUpperCase)
{
    ASSERT_FALSE(text_message_editor_gui_impl::TextEditor::isCapsLockOn());
    press(Qt::Key_CapsLock);
    press(Qt::Key_Dead_Acute);
    press(Qt::Key_E);
    press(Qt::Key_CapsLock);
    EXPECT_FALSE(text_message_editor_gui_impl::TextEditor::isCapsLockOn());
    EXPECT_EQ(m_control->text(), QString::fromUtf8("É"));
    // The accent and the letter are recorded like typing.
    m_control->undo();
    EXPECT_TRUE(m_control->isEmpty());
}

// Press and release are sent separately, so that "ab" is typed while the key is down. It is
// dropped and not kept for later: after the release only "c" appears.
TEST_F(KeyInputTest, KeysAreSwallowedWhileTheComposeKeyIsHeld)
{
    QTest::sendKeyEvent(QTest::Press, editor(), Qt::Key_Multi_key, QString(), Qt::NoModifier);
    type(QStringLiteral("ab"));
    EXPECT_TRUE(m_control->isEmpty());
    QTest::sendKeyEvent(QTest::Release, editor(), Qt::Key_Multi_key, QString(), Qt::NoModifier);
    type(QStringLiteral("c"));
    EXPECT_EQ(m_control->text(), QStringLiteral("c"));
}

TEST_F(KeyInputTest, FocusingTheEditorAsksForTheLayoutAgain)
{
    const int before = m_tree->runs;
    QWidget other(m_window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    other.setFocus();
    editor()->setFocus();
    // setFocus() brings a focus event only while the window is active, so one is also sent by
    // hand.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(editor(), &focusIn);
    ASSERT_TRUE(testkit::waitUntil([&] { return m_tree->runs > before; }));
    // Lets the query finish before TearDown removes the tree it uses.
    ASSERT_TRUE(testkit::waitUntil([] { return !LinuxKeyCompose::globalInstance()->isLoading(); }));
}

} // namespace
