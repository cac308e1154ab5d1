/*
 * Sends key presses, input-method events and clipboard shortcuts to a live editor and checks what
 * follows: emitted signals, text, cursor, paragraph count and height. The tests reach the control
 * through the fixture's m_control, editor() and document(), and change its settings through the
 * shared m_config. Signal spies are attached before the key press they observe, since a spy
 * records nothing emitted earlier. Where an input method is involved, the composed text is left
 * uncommitted on purpose.
 */
#include "../fixtures/EditorFixture.h"

#include "testkit/EventLoopWait.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QSignalSpy>

using editor_test::EditorFixture;
using editor_test::RecordingCompleter;

namespace {

class KeyboardTest : public EditorFixture
{
protected:
    // Writes the field without emitting updated(). The table test calls it after createEditor(),
    // so the behaviour has to be looked up when the key is pressed, not when the editor is built.
    void setBehavior(EnterKeyBehavior::Value value) { m_config.behavior = value; }
};

struct SendCase
{
    EnterKeyBehavior::Value behavior;
    Qt::KeyboardModifiers modifiers;
    // What the key does: "send", "newline" (a new paragraph) or "standard" (QTextEdit's
    // own handling: a line break in the paragraph for Shift, nothing for Ctrl).
    const char *effect;
};

TEST_F(KeyboardTest, SendOrNewLineByTheConfiguredKey)
{
    // The same key can differ between rows: Shift+Enter is "newline" where the behaviour names it,
    // but "standard" where only Ctrl+Enter is named.
    const SendCase cases[] = {
        {EnterKeyBehavior::SendByEnterNewLineByCtrlEnterOrShiftEnter, Qt::NoModifier, "send"},
        {EnterKeyBehavior::SendByEnterNewLineByCtrlEnterOrShiftEnter, Qt::ShiftModifier, "newline"},
        {EnterKeyBehavior::SendByEnterNewLineByCtrlEnterOrShiftEnter, Qt::ControlModifier, "newline"},
        {EnterKeyBehavior::SendByEnterNewLineByCtrlEnter, Qt::ShiftModifier, "standard"},
        {EnterKeyBehavior::NewLineByEnterSendByCtrlEnter, Qt::NoModifier, "newline"},
        {EnterKeyBehavior::NewLineByEnterSendByCtrlEnter, Qt::ControlModifier, "send"},
        {EnterKeyBehavior::NewLineByEnterSendBySendButton, Qt::ControlModifier, "standard"},
    };
    for (const SendCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "behaviour " << c.behavior << " modifiers " << c.modifiers.toInt());
        // A new editor for each row keeps the previous row's text out. It must come before the
        // spy, which binds to the control m_control points to at that moment.
        createEditor();
        setBehavior(c.behavior);
        QSignalSpy sent(m_control.data(), &TextMessageEditor::sendOrUpdateMessage);
        type(QStringLiteral("hi"));
        press(Qt::Key_Return, c.modifiers);
        const QString effect = QString::fromLatin1(c.effect);
        if (effect == QLatin1String("send")) {
            // ASSERT rather than EXPECT, because the next line reads the first recorded signal and
            // there would be none to read.
            ASSERT_EQ(sent.count(), 1);
            EXPECT_EQ(sent.at(0).at(0).toString(), QStringLiteral("hi"));
            EXPECT_EQ(m_control->text(), QStringLiteral("hi")) << "the editor does not clear itself";
        } else {
            EXPECT_EQ(sent.count(), 0);
            // Of the two "standard" results, Ctrl leaves "hi" as it was, while Shift gives "hi\n".
            const bool nothing = effect == QLatin1String("standard") && c.modifiers == Qt::ControlModifier;
            EXPECT_EQ(m_control->text(), nothing ? QStringLiteral("hi") : QStringLiteral("hi\n"));
            // text() shows a line break and a new paragraph alike as "\n"; the block count tells
            // them apart. Shift as "standard" stays at 1 block, "newline" makes 2.
            EXPECT_EQ(document()->blockCount(), effect == QLatin1String("newline") ? 2 : 1);
        }
    }
}

TEST_F(KeyboardTest, SendingDuringACompositionIncludesTheComposedText)
{
    QSignalSpy sent(m_control.data(), &TextMessageEditor::sendOrUpdateMessage);
    type(QStringLiteral("ni "));
    // "hao" is preedit text without a commit, so it is not yet part of the document when Enter
    // arrives. Sending the document's text alone would give just "ni ".
    QInputMethodEvent composing(QStringLiteral("hao"), {});
    QCoreApplication::sendEvent(editor(), &composing);
    press(Qt::Key_Return);
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(sent.at(0).at(0).toString(), QStringLiteral("ni hao"));
}

TEST_F(KeyboardTest, CompletionKeysGoToAnOpenCompleter)
{
    RecordingCompleter completer;
    m_control->setTextCompleter(&completer);
    QSignalSpy sent(m_control.data(), &TextMessageEditor::sendOrUpdateMessage);
    QSignalSpy cancelled(m_control.data(), &TextMessageEditor::cancelTextMessageEditingRequested);
    type(QStringLiteral("hello @jo"));
    // "hello @jo" has 9 characters, so the last reported cursor position is 9.
    EXPECT_EQ(completer.shownAt.last(), 9) << "told of every cursor move";

    completer.active = true;
    // Index 6 is the "@" in "hello @jo". Completing replaces positions 6 to 9 with the 6
    // characters of "@john ", which puts the cursor at 6 + 6 = 12.
    completer.completionStart = 6;
    completer.completion = QStringLiteral("@john ");
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    EXPECT_EQ(completer.calls, (QStringList{"prev", "next", "complete"}));
    EXPECT_EQ(sent.count(), 0) << "Enter completes instead of sending";
    EXPECT_EQ(m_control->text(), QStringLiteral("hello @john "));
    EXPECT_EQ(editor()->textCursor().position(), 12);

    // active is not set again here: the completer still counts as open after Return, so Tab
    // completes too. Escape then has to close it, or the next Escape would not reach the cancel
    // signal.
    completer.calls.clear();
    press(Qt::Key_Tab);
    press(Qt::Key_Escape);
    EXPECT_EQ(completer.calls, (QStringList{"complete", "cancel"}));
    EXPECT_EQ(cancelled.count(), 0) << "Escape closed the list only";

    // Closed: Escape asks to cancel editing, Enter sends.
    press(Qt::Key_Escape);
    EXPECT_EQ(cancelled.count(), 1);
    press(Qt::Key_Return);
    EXPECT_EQ(sent.count(), 1);

    // finishEdit cancels a completion in progress; a dropped completer is not asked.
    completer.active = true;
    completer.calls.clear();
    m_control->finishEdit();
    EXPECT_EQ(completer.calls, QStringList{"cancel"});
    // The completer is a local object that is destroyed before the fixture's TearDown, so
    // detaching it also keeps the control from being left with it.
    m_control->setTextCompleter(nullptr);
    completer.active = true;
    completer.calls.clear();
    press(Qt::Key_Escape);
    EXPECT_TRUE(completer.calls.isEmpty());
    // One from the earlier Escape and one from this one: active is true again, but a detached
    // completer no longer catches the key.
    EXPECT_EQ(cancelled.count(), 2);
}

TEST_F(KeyboardTest, UpInAnEmptyEditorAsksToEditTheLastMessage)
{
    QSignalSpy editLast(m_control.data(), &TextMessageEditor::editLastTextMessageRequested);
    press(Qt::Key_Up);
    EXPECT_EQ(editLast.count(), 1);

    // An unfinished composition counts as text: Up goes to the standard handling.
    QInputMethodEvent composing(QStringLiteral("ka"), {});
    QCoreApplication::sendEvent(editor(), &composing);
    EXPECT_FALSE(m_control->isEmpty());
    press(Qt::Key_Up);
    EXPECT_EQ(editLast.count(), 1);
    m_control->setText(QString());

    type(QStringLiteral("line one"));
    press(Qt::Key_Return, Qt::ShiftModifier);
    type(QStringLiteral("two"));
    press(Qt::Key_Up);
    EXPECT_EQ(editLast.count(), 1);
    EXPECT_EQ(document()->findBlock(editor()->textCursor().position()).blockNumber(), 0) << "the cursor moved up";
}

TEST_F(KeyboardTest, CopyAndCutGiveThePlainTextWithEmoticonsAsText)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known value, so that the empty text read below shows that the copy replaced it.
    clipboard->setText(QStringLiteral("before"));
    type(QStringLiteral("abc"));
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QString()) << "no selection copies an empty text";

    const QString smile = QString::fromUcs4(U"\U0001F642");
    m_control->setText(QStringLiteral("x ") + smile + QStringLiteral(" y"));
    // The emoticon takes one position in the document although it is two UTF-16 units in the
    // string, so "x " and the emoticon span 0 to 3, not 0 to 4.
    selectRange(0, 3);
    press(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("x ") + smile);
    EXPECT_EQ(m_control->text(), QStringLiteral(" y"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_control->text(), QStringLiteral("x ") + smile + QStringLiteral(" y"));
}

TEST_F(KeyboardTest, GrowsToElevenLinesAndThenScrolls)
{
    testkit::processEventsFor(50);
    // heights.at(n - 1) is the height with n lines; the first entry is the empty editor's single
    // line.
    QList<int> heights{m_control->height()};
    for (int line = 2; line <= 12; ++line) {
        press(Qt::Key_Return, Qt::ShiftModifier);
        type(QString::number(line));
        // The height follows the size hint with a delay, so it is waited for rather than read
        // straight after typing.
        ASSERT_TRUE(testkit::waitUntil([&] { return m_control->height() == m_control->sizeHint().height(); }))
            << "line " << line;
        testkit::processEventsFor(20);
        heights.append(m_control->height());
    }
    for (int line = 2; line <= 11; ++line)
        EXPECT_GT(heights.at(line - 1), heights.at(line - 2)) << "line " << line;
    // Index 10 is eleven lines and index 11 is twelve.
    EXPECT_EQ(heights.at(11), heights.at(10)) << "the twelfth line keeps the height";
    EXPECT_EQ(editor()->linesCount(), 12);
    EXPECT_TRUE(editor()->verticalScrollBar()->isVisible());
    EXPECT_GT(editor()->verticalScrollBar()->value(), 0) << "the cursor's line is scrolled into view";

    // One undo takes back the typed "12" and the other its line break, which leaves eleven lines.
    m_control->undo();
    m_control->undo();
    ASSERT_TRUE(testkit::waitUntil([&] { return m_control->height() == heights.at(10); }));
    testkit::processEventsFor(20);
    EXPECT_FALSE(editor()->verticalScrollBar()->isVisible()) << "eleven lines fit";
    EXPECT_GE(m_control->minimumSizeHint().width(), 200);
}

TEST_F(KeyboardTest, ConfigurationUpdatesFontAndDirection)
{
    m_config.direction = Qt::RightToLeft;
    // Emitted after the field is written, so that a listener reads the new direction.
    emit m_config.updated();
    EXPECT_EQ(editor()->layoutDirection(), Qt::RightToLeft);
    m_control->setMonospacedFontEnabled(true);
    EXPECT_EQ(editor()->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    m_control->setMonospacedFontEnabled(false);
    EXPECT_EQ(editor()->font().family(), QApplication::font().family());
}

} // namespace
