/*
 * Drives the editor through keys, input method events and its public calls, then checks which undo
 * steps result and what undo and redo bring back. A change in the document is first checked
 * against the model text, then recorded as a command that may merge with the one before it. A
 * change that doesn't fit breaks the stack, which stops recording until the text is set anew. The
 * later tests carry text, history and selection through snapshots. Many tests end by comparing the
 * model with the document, since a drift between them would spoil later steps.
 */
#include "../fixtures/EditorFixture.h"

#include "impl/TextMessageEditorSnapshotImpl.h"
#include "impl/undo_stack/CharInputUndoCommand.h"
#include "impl/undo_stack/TextDeleteUndoCommand.h"
#include "impl/undo_stack/TextInsertUndoCommand.h"

#include "testkit/LogCapture.h"

#include <QInputMethodEvent>
#include <QSignalSpy>

using namespace text_message_editor_gui_impl;
using editor_test::EditorFixture;

namespace {

// One code point outside the basic plane, so it takes two UTF-16 units in a QString but a single
// object character in the document.
const QString kSmile = QString::fromUcs4(U"\U0001F642");

class UndoStackTest : public EditorFixture
{
protected:
    // Gives the base type; a caller checks type() before it relies on members of the class it
    // casts to.
    const UndoCommandBase *command(int i) const { return stack()->command(i); }

    // Delivers the event at once, so its effects can be checked on the next line. An empty preedit
    // without a commit ends a composition with nothing entered.
    void sendInputMethod(const QString &preedit, const QString &commit = QString())
    {
        QInputMethodEvent event(preedit, {});
        // Tests for null, not for empty: the default argument means that no commit string is set
        // at all.
        if (!commit.isNull())
            event.setCommitString(commit);
        QCoreApplication::sendEvent(editor(), &event);
    }
};

TEST_F(UndoStackTest, TypedRunsMergeUntilTheCursorJumps)
{
    QSignalSpy undoAvailable(m_control.data(), &TextMessageEditor::undoAvailable);
    type(QStringLiteral("abc"));
    ASSERT_EQ(stack()->count(), 1);
    ASSERT_EQ(command(0)->type(), UndoCommandBase::CharInputCommand);
    EXPECT_EQ(static_cast<const CharInputUndoCommand *>(command(0))->text(), QStringLiteral("abc"));
    EXPECT_EQ(undoAvailable.count(), 1) << "announced once, when it became possible";

    // One undo takes back all three characters, because they were merged into one command.
    m_control->undo();
    EXPECT_EQ(shownText(), QString());
    EXPECT_FALSE(m_control->isUndoAvailable());
    m_control->redo();
    EXPECT_EQ(shownText(), QStringLiteral("abc"));

    // The run ended at 3, so a character typed at 1 doesn't continue it.
    moveCursorTo(1);
    type(QStringLiteral("x"));
    EXPECT_EQ(stack()->count(), 2) << "a jump of the cursor starts a new step";
    EXPECT_EQ(shownText(), QStringLiteral("axbc"));
    expectModelMatchesDocument();
}

// Undoing "ab" leaves its command on the stack as a redo step. Typing "c" discards that command
// and starts a new one, and "d" then merges with "c", so the count is 1 and not 2.
TEST_F(UndoStackTest, NothingMergesAcrossAnUndo)
{
    type(QStringLiteral("ab"));
    m_control->undo();
    EXPECT_TRUE(m_control->isRedoAvailable());
    type(QStringLiteral("c"));
    EXPECT_FALSE(m_control->isRedoAvailable()) << "the redo part is discarded";
    type(QStringLiteral("d"));
    ASSERT_EQ(stack()->count(), 1);
    EXPECT_EQ(static_cast<const CharInputUndoCommand *>(command(0))->text(), QStringLiteral("cd"));

    // Right after an undo, a character that continues the run below stands alone.
    moveCursorTo(0);
    // Typing at 0 makes a second step, and undoing it leaves "cd" as the step below. The "e" typed
    // at 2 would extend "cd", yet it takes the place of the undone step, so the count stays 2 and
    // one undo gives "cd" back.
    type(QStringLiteral("x"));
    ASSERT_EQ(stack()->count(), 2);
    m_control->undo();
    moveCursorTo(2);
    type(QStringLiteral("e"));
    EXPECT_EQ(stack()->count(), 2);
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("cd"));
}

// Backspace removes f, e and d in that order, so each character must go in front of those already
// removed to give "def", and the position moves down to 3. The Delete key stays at 0 and removes
// a, then b, so each character goes behind. Were both joined the same way, one undo would restore
// reversed text.
TEST_F(UndoStackTest, DeletionRunsMergeInReadingOrder)
{
    type(QStringLiteral("abcdef"));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    ASSERT_EQ(stack()->count(), 2);
    const auto *backspaces = static_cast<const TextDeleteUndoCommand *>(command(1));
    ASSERT_EQ(backspaces->type(), UndoCommandBase::TextDeleteCommand);
    EXPECT_EQ(backspaces->removedText().text, QStringLiteral("def"));
    EXPECT_EQ(backspaces->position(), 3);

    // The jump to 0 keeps the forward deletions out of the backspace step.
    moveCursorTo(0);
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    ASSERT_EQ(stack()->count(), 3);
    EXPECT_EQ(static_cast<const TextDeleteUndoCommand *>(command(2))->removedText().text, QStringLiteral("ab"));
    EXPECT_EQ(shownText(), QStringLiteral("c"));

    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("abc"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("abcdef"));
    expectModelMatchesDocument();
}

TEST_F(UndoStackTest, TypingOverASelectionAndInsertingAreInsertSteps)
{
    type(QStringLiteral("hello"));
    // The range from 1 to 4 covers "ell", so the typed "a" gives "hao", and the step must remember
    // the removed text to restore "hello".
    selectRange(1, 4);
    type(QStringLiteral("a"));
    ASSERT_EQ(stack()->count(), 2);
    EXPECT_EQ(command(1)->type(), UndoCommandBase::TextInsertCommand);
    EXPECT_EQ(static_cast<const TextInsertUndoCommand *>(command(1))->removedText().text, QStringLiteral("ell"));
    EXPECT_EQ(shownText(), QStringLiteral("hao"));

    // A one-character insertion does not merge with typing before or after it.
    m_control->insertText(QStringLiteral("z"));
    type(QStringLiteral("y"));
    ASSERT_EQ(stack()->count(), 4);
    EXPECT_EQ(command(2)->type(), UndoCommandBase::TextInsertCommand);
    EXPECT_EQ(command(3)->type(), UndoCommandBase::CharInputCommand);
    // Two undos are needed, one for the typed "y" and one for the inserted "z".
    m_control->undo();
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("hao"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("hello"));
    expectModelMatchesDocument();
}

TEST_F(UndoStackTest, UndoingADeletionBringsEmoticonsBackAsEmoticons)
{
    m_control->insertText(QStringLiteral("a") + kSmile + QStringLiteral("b"));
    const QString shown = QStringLiteral("a[%1]b").arg(kSmile);
    ASSERT_EQ(shownText(), shown);
    // Three document characters cover everything, although the message text has four UTF-16 units
    // because of the emoticon.
    selectRange(0, 3);
    press(Qt::Key_Delete);
    EXPECT_EQ(shownText(), QString());
    m_control->undo();
    EXPECT_EQ(shownText(), shown);
    expectModelMatchesDocument();
    EXPECT_EQ(m_control->text(), QStringLiteral("a") + kSmile + QStringLiteral("b"));
    // Redo removes the text again, so this undo has to restore the emoticon from a command that
    // has been used once already.
    m_control->redo();
    m_control->undo();
    EXPECT_EQ(shownText(), shown) << "a second round trip keeps the format";
}

TEST_F(UndoStackTest, SetTextLeavesNothingToUndo)
{
    type(QStringLiteral("x"));
    // Created after the typing, so the spy counts just the signal that setText causes.
    QSignalSpy undoAvailable(m_control.data(), &TextMessageEditor::undoAvailable);
    m_control->setText(QStringLiteral("two\nlines"));
    EXPECT_FALSE(m_control->isUndoAvailable());
    EXPECT_EQ(undoAvailable.count(), 1);
    EXPECT_FALSE(undoAvailable.last().at(0).toBool());
    // With nothing to undo the call must leave the new text alone.
    m_control->undo();
    EXPECT_EQ(m_control->text(), QStringLiteral("two\nlines"));
    expectModelMatchesDocument();
    // Recording goes on from the new text, and undo stops there instead of returning to "x".
    type(QStringLiteral("!"));
    m_control->undo();
    EXPECT_EQ(m_control->text(), QStringLiteral("two\nlines"));
}

// The plain fields are the reported change, the After fields what the check makes of it. A null
// log means that the stack must not break.
struct RangeCase
{
    const char *name;
    QString documentText;
    int modelLength;
    int position;
    int removed;
    int added;
    bool valid;
    int removedAfter;
    int addedAfter;
    const char *log;
};

// A report may count the final paragraph separator, which the model doesn't hold, and the check
// then trims it. With an empty model and the document "abc", 4 added become 3, while 5 are refused
// and left as they were. With a model of 3 and an emptied document, 4 removed become 3. A report
// of no change returns false too, but doesn't break the stack.
TEST_F(UndoStackTest, ReportedChangesAreCheckedAgainstTheModel)
{
    // The document holds the text after the change; the model its length before it.
    const RangeCase cases[] = {
        {"nothing", "abc", 3, 0, 0, 0, false, 0, 0, nullptr},
        {"typing inside", "abcd", 3, 1, 0, 1, true, 0, 1, nullptr},
        {"added up to the final separator", "abc", 0, 0, 0, 4, true, 0, 3, nullptr},
        {"added past the end", "abc", 0, 0, 0, 5, false, 0, 5, "Logical error while adding text"},
        {"removed inside", "a", 3, 1, 2, 0, true, 2, 0, nullptr},
        {"removed with the separator of an emptied document", "", 3, 0, 4, 0, true, 3, 0, nullptr},
        {"removed past the model", "a", 3, 1, 4, 0, false, 4, 0, "Logical error while removing text"},
        {"replaced", "axc", 3, 1, 1, 1, true, 1, 1, nullptr},
        {"replaced past the model", "axc", 3, 2, 2, 1, false, 2, 1, "Logical error while replacing text"},
        {"position out of range", "ab", 2, 9, 0, 1, false, 0, 1, "Change position is out of range"},
    };
    for (const RangeCase &c : cases) {
        // Each case needs a new editor, since a broken stack would carry over into the next one.
        createEditor();
        {
            // The document and a model of the given length, unrecorded.
            QSignalBlocker blocker(document());
            document()->setPlainText(c.documentText);
        }
        // The content is filler; the cases vary its length alone.
        stack()->stringPtr()->text = QString(c.modelLength, QLatin1Char('m'));
        testkit::LogCapture log;
        // The check corrects both counts through pointers, so it gets copies and the table stays
        // as it is.
        int removed = c.removed;
        int added = c.added;
        EXPECT_EQ(stack()->ensureChangedInValidRange(c.position, &removed, &added), c.valid) << c.name;
        EXPECT_EQ(removed, c.removedAfter) << c.name;
        EXPECT_EQ(added, c.addedAfter) << c.name;
        EXPECT_EQ(stack()->isBroken(), c.log != nullptr) << c.name;
        if (c.log)
            EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{QString::fromLatin1(c.log)}) << c.name;
        else
            EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << c.name;
    }
}

TEST_F(UndoStackTest, ARefusedChangeStopsRecordingUntilReset)
{
    type(QStringLiteral("abc"));
    testkit::LogCapture log;
    // Position 50 lies far outside the three characters, as if the document had reported a change
    // the model can't hold.
    stack()->createUndoCommandForContentsChange(50, 0, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("Change position is out of range")));
    ASSERT_TRUE(stack()->isBroken());
    EXPECT_TRUE(m_control->isUndoAvailable()) << "the commands that exist are still reported";

    // The character still reaches the document, so from here the model no longer matches it.
    // Undoing the old command now could damage the text, which is why undo and redo must do
    // nothing.
    type(QStringLiteral("d"));
    EXPECT_EQ(stack()->count(), 1) << "nothing is recorded any more";
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("abcd")) << "undo leaves the document unchanged";
    m_control->redo();
    EXPECT_EQ(shownText(), QStringLiteral("abcd"));

    // Setting the text starts both sides afresh, which ends the broken state.
    m_control->setText(QStringLiteral("fresh"));
    EXPECT_FALSE(stack()->isBroken());
    type(QStringLiteral("!"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("fresh"));
    expectModelMatchesDocument();
}

TEST_F(UndoStackTest, AnInputMethodCommitIsOneStep)
{
    type(QStringLiteral("ab"));
    // Preedit text is shown by the layout but isn't part of the document, so the step count stays
    // at 1 while text() has to add it.
    sendInputMethod(QStringLiteral("n"));
    sendInputMethod(QStringLiteral("ni"));
    EXPECT_EQ(stack()->count(), 1) << "a composition records nothing yet";
    EXPECT_FALSE(m_control->isEmpty());
    EXPECT_EQ(m_control->text(), QStringLiteral("abni")) << "the message text includes the composition";
    // The commit comes with an empty preedit, which closes the composition and enters its result
    // in the same event.
    sendInputMethod(QString(), QString::fromUtf8("你"));
    ASSERT_EQ(stack()->count(), 2);
    EXPECT_EQ(command(1)->type(), UndoCommandBase::TextInsertCommand);
    EXPECT_EQ(m_control->text(), QString::fromUtf8("ab你"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("ab"));
    m_control->redo();
    EXPECT_EQ(shownText(), QString::fromUtf8("ab你"));
    expectModelMatchesDocument();
}

TEST_F(UndoStackTest, ACompositionOverASelection)
{
    type(QStringLiteral("one two"));
    // Committing exactly the selected text records nothing.
    selectRange(4, 7);
    sendInputMethod(QStringLiteral("t"));
    sendInputMethod(QString(), QStringLiteral("two"));
    EXPECT_EQ(stack()->count(), 1);
    EXPECT_EQ(shownText(), QStringLiteral("one two"));

    // Another text replaces the selection in one step.
    selectRange(0, 3);
    sendInputMethod(QStringLiteral("u"));
    sendInputMethod(QString(), QStringLiteral("uno"));
    ASSERT_EQ(stack()->count(), 2);
    EXPECT_EQ(shownText(), QStringLiteral("uno two"));
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("one two"));
    expectModelMatchesDocument();

    // A composition that began over a selection and is cancelled has removed it.
    selectRange(3, 7);
    sendInputMethod(QStringLiteral("x"));
    sendInputMethod(QString());
    EXPECT_EQ(shownText(), QStringLiteral("one"));
    expectModelMatchesDocument();
    m_control->undo();
    EXPECT_EQ(shownText(), QStringLiteral("one two"));
    expectModelMatchesDocument();
}

TEST_F(UndoStackTest, ASnapshotRestoredTwiceKeepsTextHistoryAndEmoticons)
{
    // Lets the typed ":)" become an emoticon, while text() still gives the two characters.
    m_config.symbolic = true;
    type(QStringLiteral("hi :) there"));
    // The undone backspace leaves a step to redo, so the snapshot has to keep the stack index as
    // well as the commands.
    press(Qt::Key_Backspace);
    m_control->undo();
    ASSERT_EQ(shownText(), QStringLiteral("hi [:)] there"));
    selectRange(0, 2);
    const int steps = stack()->count();
    const int index = stack()->index();
    const TextMessageEditorSnapshot snapshot = m_control->makeSnapshot();

    // Changes text, history, selection and font, so that a restore that skipped one of them would
    // show.
    m_control->setText(QStringLiteral("something else"));
    m_control->setMonospacedFontEnabled(true);

    // The second round proves that a restore doesn't use the snapshot up, and that the redo, undo
    // and setText calls of the first round didn't reach into it.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m_control->restoreFromSnapshot(snapshot);
        EXPECT_EQ(shownText(), QStringLiteral("hi [:)] there"));
        EXPECT_EQ(m_control->text(), QStringLiteral("hi :) there"));
        EXPECT_EQ(stack()->count(), steps);
        EXPECT_EQ(stack()->index(), index);
        EXPECT_EQ(m_control->selectedText(), QStringLiteral("hi"));
        EXPECT_FALSE(editor()->isMonospacedFontEnabled());
        expectModelMatchesDocument();
        EXPECT_TRUE(m_control->isRedoAvailable());
        m_control->redo();
        EXPECT_EQ(shownText(), QStringLiteral("hi [:)] ther"));
        // Undoes down to the first step, which shows that the whole history was restored and not
        // just the latest command.
        while (m_control->isUndoAvailable())
            m_control->undo();
        EXPECT_EQ(shownText(), QString());
        m_control->setText(QStringLiteral("changed between rounds"));
    }
}

// Copying a handle shares the one snapshot behind it and moving passes it on. Two controls
// restored from it must still have separate histories, or undo in one would disturb the other.
TEST_F(UndoStackTest, SnapshotHandlesShareOneSnapshotAcrossControls)
{
    type(QStringLiteral("shared"));
    moveCursorTo(3);
    TextMessageEditorSnapshot first = m_control->makeSnapshot();
    // Kept as a pointer to compare identity: the handles must lead to the same object, not to an
    // equal copy.
    auto *impl = static_cast<TextMessageEditorSnapshotImpl *>(TextMessageEditor::getSnapshotImpl(first));
    TextMessageEditorSnapshot second = first;
    EXPECT_EQ(TextMessageEditor::getSnapshotImpl(second), impl);
    TextMessageEditorSnapshot moved = std::move(second);
    EXPECT_TRUE(second.isEmpty());
    // Self-assignment is tried on an emptied handle and then on a filled one; releasing the old
    // value before taking the new one would lose the snapshot in the second case.
    second = second;
    moved = moved;
    first = moved;
    EXPECT_EQ(TextMessageEditor::getSnapshotImpl(first), impl);

    // Declared before the host widget, so it is destroyed after it.
    editor_test::TestViewConfig otherConfig;
    QWidget host;
    TextMessageEditor *other = TextMessageEditor::createInstance(&otherConfig, &host);
    other->restoreFromSnapshot(moved);
    m_control->clear();
    m_control->restoreFromSnapshot(first);
    // The first undo must leave the second control's text at "shared", which the next pass checks
    // before its own undo.
    for (TextMessageEditor *control : {m_control.data(), other}) {
        EXPECT_EQ(control->text(), QStringLiteral("shared"));
        EXPECT_FALSE(control->hasSelection());
        control->undo();
        EXPECT_EQ(control->text(), QString());
    }
    EXPECT_EQ(static_cast<text_message_editor_gui_impl::TextMessageEditorImpl *>(other)
                  ->textEditor()
                  ->textCursor()
                  .position(),
              0);
    // Every handle dropped here frees the snapshot once (the sanitizers check).
}

TEST_F(UndoStackTest, AnEmptySnapshotClearsTheControl)
{
    type(QStringLiteral("text"));
    m_control->setMonospacedFontEnabled(true);
    // Created after the typing, so the count of 1 covers the restore alone: clearing text, history
    // and font is announced as one change.
    QSignalSpy textChanged(m_control.data(), &TextMessageEditor::textChanged);
    m_control->restoreFromSnapshot(TextMessageEditorSnapshot());
    EXPECT_TRUE(m_control->isEmpty());
    EXPECT_FALSE(m_control->isUndoAvailable());
    EXPECT_FALSE(editor()->isMonospacedFontEnabled());
    EXPECT_EQ(textChanged.count(), 1);
}

} // namespace
