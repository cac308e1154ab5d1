/*
 * Checks spell checking in the editor from end to end: red wavy underlines, the spelling part of
 * the context menu, and the effect of choosing a suggestion or adding a word. HunspellChecker
 * joins a real dictionary and tokenizer to the interface the control expects, and SpellCheckTest
 * attaches one to each new editor. Underlines are read from the text layout and menus are opened
 * by a synthetic context menu event. The checker must outlive the control that uses it, which
 * fixes the order in TearDown().
 */
#include "../fixtures/EditorFixture.h"

#include "impl/SpellCheckHighlighter.h"

#include "TextMessageEditorSpellChecker.h"

#include "SpellChecker.h"
#include "impl/HunspellDictionary.h"
#include "impl/SpellCheckerConfig.h"

#include "testkit/EventLoopWait.h"
#include "testkit/LogCapture.h"
#include "widgets/mmenu/ActionWidget.h"
#include "widgets/mmenu/ContextMenuBase.h"
#include "widgets/mmenu/MMenu.h"

#include <QContextMenuEvent>
#include <QSet>

using editor_test::EditorFixture;
using text_message_editor_gui_impl::SpellCheckHighlighter;

namespace {

// Debian's en_US Hunspell dictionary and the spell checker's own tokenizer, with a user
// word list of its own.
class HunspellChecker : public TextMessageEditorSpellChecker
{
public:
    HunspellChecker()
        : m_dictionary(key())
    {
    }

    bool isEnabled() const override { return enabled; }
    // A disabled checker accepts every word. Otherwise a word passes if it is in the user's set,
    // compared with exact case, or in the dictionary.
    bool isWordCorrect(const QString &word) const override
    {
        return !enabled || m_userWords.contains(word) || m_dictionary.isWordValid(word);
    }
    QStringList suggestionList(const QString &word) const override
    {
        return m_dictionary.createSuggestionList(word);
    }
    void addWordToUserDictionary(const QString &word) override { m_userWords.insert(word); }
    // Turns the spell checker's tokens into the editor's own type. "ab cd" gives three: "ab" at 0,
    // the space at 2 and "cd" at 3. The start alone is passed on; the end follows from the text's
    // length.
    QList<TextToken> splitTextIntoTokens(const QString &text) const override
    {
        QList<TextToken> tokens;
        SpellCheckerTextTokenizer tokenizer = SpellChecker::tokenizer(text, 0);
        while (tokenizer.hasNextToken()) {
            const SpellCheckerTextToken token = tokenizer.nextToken();
            // The token type is converted by number, so both enumerations must keep the same
            // values.
            tokens.append(TextToken(TextToken::Type(token.tokenType()), token.data(),
                                    int(token.charRange().startIndex())));
        }
        return tokens;
    }
    void showSpellCheckerOptions() const override {}
    // Ignored words go into the same set as added ones; this checker does not tell them apart.
    void setWordIgnored(const QString &word) override { m_userWords.insert(word); }
    bool isSeparator(char16_t unit) const override { return SpellCheckerTextTokenizer::isSeparator(unit); }

    // Changing it notifies nobody. A test that expects the underlines to follow must emit
    // configured() itself.
    bool enabled = true;

private:
    // Static because the constructor calls it to initialise m_dictionary, before the members
    // exist. The two dictionary files have to be installed at these paths.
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
    QSet<QString> m_userWords;
};

class SpellCheckTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        // The base goes first, because m_control is needed to receive the checker.
        EditorFixture::SetUp();
        m_checker = std::make_unique<HunspellChecker>();
        m_control->setSpellChecker(m_checker.get());
    }

    void TearDown() override
    {
        // The reverse of SetUp(): the control holds a plain pointer to the checker, so the fixture
        // is taken down before the checker is destroyed.
        EditorFixture::TearDown();
        m_checker.reset();
    }

    // The words of the first paragraph drawn with the misspelling underline.
    QStringList underlinedWords() const
    {
        QStringList words;
        const QTextBlock block = document()->firstBlock();
        // A syntax highlighter puts its formats in the block's layout, not in the document's own
        // character formats, so this is where underlines show up. Start and length count from the
        // start of the block.
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::WaveUnderline
                && range.format.property(QTextFormat::TextUnderlineColor).value<QColor>() == QColor(Qt::red)) {
                words.append(block.text().mid(range.start, range.length));
            }
        }
        return words;
    }

    // Opens the context menu over the character at the position and returns the menu.
    QMenu *openMenuAt(int position)
    {
        // A separate cursor, so that finding the spot does not move the editor's own.
        QTextCursor cursor(document());
        cursor.setPosition(position);
        // The cursor rectangle lies on the left edge of the character at the position; two pixels
        // to the right falls inside that character.
        const QPoint at = editor()->cursorRect(cursor).center() + QPoint(2, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor()->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(editor()->viewport(), &event);
        // The menu is a child of the editor and stays one after being hidden. Call closeMenus()
        // before opening another, or the old one may be found here.
        auto *menu = editor()->findChild<ContextMenuBase *>();
        if (menu)
            menu->hide();
        return menu;
    }

    static QStringList actionTexts(const QMenu *menu)
    {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts.append(action->isSeparator() ? QStringLiteral("|") : action->text());
        return texts;
    }

    void closeMenus()
    {
        // findChildren() returns a list of its own, so deleting the menus while looping over it is
        // fine.
        for (ContextMenuBase *menu : editor()->findChildren<ContextMenuBase *>())
            delete menu;
    }

    std::unique_ptr<HunspellChecker> m_checker;
};

const QStringList kStandardActions = {"Undo", "Redo", "|", "Cut", "Copy", "Paste", "|", "Select All"};

TEST_F(SpellCheckTest, MisspeltWordsAreUnderlinedButNotLinksOrAddresses)
{
    type(QStringLiteral("This sentnce has mistkes, see https://exampel.org or mail jhon@exampel.org"));
    EXPECT_EQ(underlinedWords(), (QStringList{"sentnce", "mistkes"}));

    // Without a checker nothing is looked up; the underlines of a block go at its next change.
    m_control->setSpellChecker(nullptr);
    type(QStringLiteral(" wrng"));
    EXPECT_TRUE(underlinedWords().isEmpty());

    m_control->setSpellChecker(m_checker.get());
    EXPECT_EQ(underlinedWords(), (QStringList{"sentnce", "mistkes", "wrng"})) << "checked again at once";

    // The flag alone changes nothing on screen; the signal on the next line makes the text be
    // checked again.
    m_checker->enabled = false;
    emit m_checker->configured();
    EXPECT_TRUE(underlinedWords().isEmpty()) << "a disabled checker underlines nothing";
}

TEST_F(SpellCheckTest, TokenAtPositionPrefersTheEarlierOfTwoTouchingTokens)
{
    const QList<TextToken> tokens = m_checker->splitTextIntoTokens(QStringLiteral("ab cd"));
    ASSERT_EQ(tokens.size(), 3);
    // Position 2 is both the end of "ab" and the start of the space, and the earlier token wins.
    // Position 5 is the end of "cd", 3 + 2, and still belongs to it; 9 lies past the text.
    EXPECT_EQ(m_checker->tokenAtPosition(QStringLiteral("ab cd"), 2), TextToken(TextToken::Word, "ab", 0));
    EXPECT_EQ(m_checker->tokenAtPosition(QStringLiteral("ab cd"), 5), TextToken(TextToken::Word, "cd", 3));
    EXPECT_TRUE(m_checker->tokenAtPosition(QStringLiteral("ab cd"), 9).isNull());
    EXPECT_EQ(TextToken(TextToken::Word, "cd", 3).endPos(), 5);
}

TEST_F(SpellCheckTest, ACorrectWordShowsOnlyTheStandardActions)
{
    type(QStringLiteral("hello wrld"));
    // Position 1 is in "hello". The misspelt "wrld" beside it must not affect the menu.
    QMenu *menu = openMenuAt(1);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionTexts(menu), kStandardActions);
    closeMenus();

    m_control->setSpellChecker(nullptr);
    // Position 7 is in "wrld", which would offer suggestions if a checker were attached.
    menu = openMenuAt(7);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionTexts(menu), kStandardActions) << "no checker, no spelling part";
}

TEST_F(SpellCheckTest, AMisspeltWordOffersAddWordAndSuggestions)
{
    type(QStringLiteral("say helo now"));
    // Taken from the checker instead of being written out, since the list depends on the installed
    // dictionary. The test insists just on "hello", which it chooses below.
    const QStringList expectedSuggestions = m_checker->suggestionList(QStringLiteral("helo"));
    ASSERT_TRUE(expectedSuggestions.contains(QStringLiteral("hello")));
    QMenu *menu = openMenuAt(5);
    ASSERT_NE(menu, nullptr);
    const QStringList spelling = {"|", "Add word to user dictionary"};
    EXPECT_EQ(actionTexts(menu), kStandardActions + spelling + expectedSuggestions);

    // Choosing a suggestion replaces exactly the word; one undo restores it.
    QAction *hello = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text() == QLatin1String("hello"))
            hello = action;
    }
    ASSERT_NE(hello, nullptr);
    hello->trigger();
    EXPECT_EQ(m_control->text(), QStringLiteral("say hello now"));
    // The cursor ends behind the new word: "say " is 4 characters and "hello" 5.
    EXPECT_EQ(editor()->textCursor().position(), 9);
    m_control->undo();
    EXPECT_EQ(m_control->text(), QStringLiteral("say helo now"));
    expectModelMatchesDocument();
}

TEST_F(SpellCheckTest, AddingAWordRemovesItsUnderlineAtOnce)
{
    type(QStringLiteral("qwxrtz word"));
    ASSERT_EQ(underlinedWords(), QStringList{"qwxrtz"});
    QMenu *menu = openMenuAt(2);
    ASSERT_NE(menu, nullptr);
    const QStringList texts = actionTexts(menu);
    const QStringList spelling = {"|", "Add word to user dictionary"};
    // Eight standard entries, then the separator at index 8 and the add-word action at index 9,
    // which is triggered next. Suggestions may follow, so the rest is not compared.
    ASSERT_EQ(texts.mid(0, 10), kStandardActions + spelling);
    menu->actions().at(9)->trigger();
    EXPECT_TRUE(underlinedWords().isEmpty());
    m_control->undo();
    EXPECT_TRUE(m_control->isEmpty()) << "rehighlighting recorded no step of its own";
}

TEST_F(SpellCheckTest, UrlsAndDisabledCheckingOfferNoSpelling)
{
    type(QStringLiteral("https://exampel.org"));
    QMenu *menu = openMenuAt(10);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionTexts(menu), kStandardActions);
    closeMenus();

    m_control->setText(QStringLiteral("mistkes"));
    // No configured() is emitted, so the menu has to ask the checker when it opens.
    m_checker->enabled = false;
    menu = openMenuAt(2);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(actionTexts(menu), kStandardActions);
}

TEST_F(SpellCheckTest, TheProgramsOwnMenuWidgetWhenConfigured)
{
    m_config.mmenu = true;
    type(QStringLiteral("helo"));
    // The steps of openMenuAt() are repeated because that helper looks for a ContextMenuBase,
    // while this setting produces an MMenu.
    QTextCursor cursor(document());
    cursor.setPosition(1);
    const QPoint at = editor()->cursorRect(cursor).center() + QPoint(2, 0);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(editor()->viewport(), &event);
    // The menu shows itself in the editor's window.
    MMenu *menu = nullptr;
    // Searches all widgets of the application, because this menu is not looked up as a child of
    // the editor.
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *candidate = qobject_cast<MMenu *>(widget))
            menu = candidate;
    }
    ASSERT_NE(menu, nullptr);
    QStringList rows;
    for (const ActionWidget *row : menu->findChildren<ActionWidget *>())
        rows.append(row->action()->text());
    EXPECT_TRUE(rows.contains(QStringLiteral("Add word to user dictionary")));
    EXPECT_TRUE(rows.contains(QStringLiteral("Select All")));
    EXPECT_TRUE(rows.contains(QStringLiteral("hello")));
    menu->hide();
    menu->deleteLater();
}

} // namespace
