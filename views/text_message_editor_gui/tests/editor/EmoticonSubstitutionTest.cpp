/*
 * Checks that emoticon codes and Unicode emoji become pictures in the editor, and that undo and
 * redo treat a substitution as part of the edit that caused it. In the expected shownText()
 * values, square brackets enclose the code of a picture, while text() gives the plain code back.
 * One fixture turns on symbolic codes such as :) and the other keeps the default, Unicode emoji.
 */
#include "../fixtures/EditorFixture.h"

#include "impl/undo_stack/EmoticonsSubstituteUndoCommand.h"

#include "testkit/LogCapture.h"

#include <QInputMethodEvent>

using namespace text_message_editor_gui_impl;
using editor_test::EditorFixture;

namespace {

const QString kSmile = QString::fromUcs4(U"\U0001F642");
const QString kWink = QString::fromUcs4(U"\U0001F609");

class SymbolicSubstitutionTest : public EditorFixture
{
protected:
    void SetUp() override
    {
        m_config.symbolic = true;
        EditorFixture::SetUp();
    }
};

// Typing "hi :" merges into one command; the ")" completes the code, carries the substitution as a
// child and stays separate, and " ok" starts a third. The first undo therefore takes " ok", the
// second the picture and the ")" together.
TEST_F(SymbolicSubstitutionTest, ACodeBecomesAPictureAndOneUndoTakesItWithTheKeystroke)
{
    type(QStringLiteral("hi :"));
    type(QStringLiteral(")"));
    EXPECT_EQ(shownText(), QStringLiteral("hi [:)]"));
    EXPECT_EQ(m_control->text(), QStringLiteral("hi :)"));
    ASSERT_EQ(stack()->count(), 2) << "the keystroke with a substitution does not merge";
    EXPECT_EQ(stack()->command(1)->childCount(), 1);

    type(QStringLiteral(" ok"));
    EXPECT_EQ(stack()->count(), 3) << "nor does the typing after it";

    m_control->undo();
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("hi :"));
    m_control->redo();
    EXPECT_EQ(shownText(), QStringLiteral("hi [:)]"));
    expectModelMatchesDocument();
}

TEST_F(SymbolicSubstitutionTest, ControlWordsSwitchTheReplacementForTheTextAfterThem)
{
    type(QStringLiteral("start :) and ;)"));
    ASSERT_EQ(shownText(), QStringLiteral("start [:)] and [;)]"));

    // "/nosmile" typed before a blank turns the emoticons after it back into codes, and
    // one undo (of its last letter) brings the objects back.
    moveCursorTo(5);
    // Inserted at 5, right after "start", the word gets its trailing blank from the text already
    // there. Only the final e completes it, so that keystroke carries the change of both
    // emoticons.
    type(QStringLiteral(" /nosmile"));
    EXPECT_EQ(shownText(), QStringLiteral("start /nosmile :) and ;)"));
    expectModelMatchesDocument();
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("start /nosmil [:)] and [;)]"));
    m_control->redo();
    EXPECT_EQ(shownText(), QStringLiteral("start /nosmile :) and ;)"));

    // A code typed after "/nosmile" stays text; after a later "/smile" it is a picture.
    moveCursorTo(document()->characterCount() - 1);
    type(QStringLiteral(" :P /smile :P"));
    EXPECT_EQ(shownText(), QStringLiteral("start /nosmile :) and ;) :P /smile [:P]"));
    EXPECT_EQ(m_control->text(), QStringLiteral("start /nosmile :) and ;) :P /smile :P"));
    expectModelMatchesDocument();

    // Deleting the control word turns the codes after it into emoticons again.
    selectRange(5, 14);
    // The word and its leading blank are 9 characters, 5 to 14. The ":P" that was typed as plain
    // text turns into a picture too, as nothing before it switches emoticons off now.
    press(Qt::Key_Delete);
    EXPECT_EQ(shownText(), QStringLiteral("start [:)] and [;)] [:P] /smile [:P]"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("start /nosmile :) and ;) :P /smile [:P]"));
    expectModelMatchesDocument();
}

// Neither word counts: /smiley has a further letter and x/nosmile has no blank before it. Had the
// second counted, the last code would have stayed text.
TEST_F(SymbolicSubstitutionTest, AControlWordMustStandAlone)
{
    type(QStringLiteral("/smiley :) x/nosmile :)"));
    EXPECT_EQ(shownText(), QStringLiteral("/smiley [:)] x/nosmile [:)]"));
}

TEST_F(SymbolicSubstitutionTest, ControlWordsSharingABlankEndTheScan)
{
    // Completing "/smile" right before " /nosmile": the second control word's blank was
    // taken by the first one.
    type(QStringLiteral("/smil /nosmile :)"));
    // Position 5 is the end of "/smil", so the e lands before the blank that both words need. The
    // code stays text instead of becoming a picture under the new /smile.
    moveCursorTo(5);
    type(QStringLiteral("e"));
    EXPECT_EQ(shownText(), QStringLiteral("/smile /nosmile :)"));
    expectModelMatchesDocument();
}

TEST_F(SymbolicSubstitutionTest, InsertingAnEmoticonWritesItsFirstSign)
{
    m_control->insertEmoticon(editor_test::emoticonByUnicode(kWink));
    EXPECT_EQ(shownText(), QStringLiteral("[;-)]"));
    EXPECT_EQ(m_control->text(), QStringLiteral(";-)"));
    m_control->undo();
    EXPECT_TRUE(m_control->isEmpty());

    // This emoji has no code to write, so in symbolic mode nothing is inserted, a message is
    // logged and the text stays empty.
    testkit::LogCapture log;
    m_control->insertEmoticon(editor_test::emoticonByUnicode(QString::fromUcs4(U"\U0001F643")));
    EXPECT_TRUE(m_control->isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Attempting to add symbolic emoticon without symbolic representation")));
}

class UnicodeSubstitutionTest : public EditorFixture
{
};

TEST_F(UnicodeSubstitutionTest, UnicodeEmojiBecomePicturesAndUndoRestoresThem)
{
    m_control->insertText(QStringLiteral("a") + kSmile + QStringLiteral(" b") + kWink);
    EXPECT_EQ(shownText(), QStringLiteral("a[%1] b[%2]").arg(kSmile, kWink));
    ASSERT_EQ(stack()->count(), 1);
    ASSERT_EQ(stack()->command(0)->childCount(), 1);
    // The insertion is a single command whose one child lists both replacements, so one undo takes
    // all of it. The ASSERT above makes sure that child(0) exists.
    const auto *substitution = static_cast<const EmoticonsSubstituteUndoCommand *>(stack()->command(0)->child(0));
    EXPECT_EQ(substitution->substitutions().size(), 2);
    EXPECT_EQ(m_control->text(), QStringLiteral("a") + kSmile + QStringLiteral(" b") + kWink);
    expectModelMatchesDocument();

    m_control->undo();
    EXPECT_TRUE(m_control->isEmpty());
    m_control->redo();
    EXPECT_EQ(shownText(), QStringLiteral("a[%1] b[%2]").arg(kSmile, kWink));

    // An emoji typed as one character becomes a picture as well.
    type(QStringLiteral(" "));
    // The event carries a commit and no preedit. It forms a step of its own, picture included, so
    // undoing it leaves the blank typed before.
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(kSmile);
    QCoreApplication::sendEvent(editor(), &commit);
    EXPECT_EQ(shownText(), QStringLiteral("a[%1] b[%2] [%1]").arg(kSmile, kWink));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("a[%1] b[%2] ").arg(kSmile, kWink));
    expectModelMatchesDocument();
}

// The typed "x" and the emoticon are two commands, so the undo takes the picture with its emoji
// and stops at "x".
TEST_F(UnicodeSubstitutionTest, InsertingAnEmoticonIsOneStep)
{
    type(QStringLiteral("x"));
    m_control->insertEmoticon(editor_test::emoticonByUnicode(kSmile));
    EXPECT_EQ(shownText(), QStringLiteral("x[%1]").arg(kSmile));
    EXPECT_EQ(stack()->count(), 2);
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("x"));
    expectModelMatchesDocument();
}

} // namespace
