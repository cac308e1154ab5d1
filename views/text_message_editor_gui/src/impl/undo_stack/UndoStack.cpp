/*
 * Turns edits the document has already made into commands, and moves m_index along them to undo
 * and redo; commands below m_index are applied, the rest can be redone. A contents change is
 * checked against the shadow model, which still holds the text from before it, then becomes a
 * command that push() redoes once to bring the model up to date. Input-method composition takes a
 * second path: the selection is remembered at the start, and a command is made on commit or
 * cancellation.
 */
#include "impl/undo_stack/UndoStack.h"

#include "impl/StringWithEmoticons.h"
#include "impl/TextEditor.h"
#include "impl/undo_stack/CharInputUndoCommand.h"
#include "impl/undo_stack/EmoticonsSubstituteUndoCommandHelper.h"
#include "impl/undo_stack/TextDeleteUndoCommand.h"
#include "impl/undo_stack/TextInsertUndoCommand.h"
#include "impl/undo_stack/UndoStackSnapshot.h"

#include <QDebug>
#include <QInputMethodEvent>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

namespace text_message_editor_gui_impl {

UndoStack::UndoStack(TextEditor *textEdit)
    : QObject(textEdit)
    , m_textEdit(textEdit)
    , m_model(std::make_unique<StringWithEmoticons>())
{
}

UndoStack::~UndoStack()
{
    qDeleteAll(m_commands);
}

QTextDocument *UndoStack::textDocument() const
{
    return m_textEdit->document();
}

void UndoStack::deleteCommandsFrom(int index)
{
    for (int i = index; i < m_commands.size(); ++i)
        delete m_commands.at(i);
    m_commands.resize(index);
}

void UndoStack::undo()
{
    if (m_broken || !canUndo())
        return;
    --m_index;
    m_commands.at(m_index)->undo();
    if (!canUndo())
        emit undoAvailable(false);
    // The difference is 1 just when the first redoable command appears: with 3 commands, undoing
    // from index 3 to 2 gives 3 - 2 = 1, while the next undo gives 2 and does not announce redo
    // again.
    if (m_commands.size() - m_index == 1)
        emit redoAvailable(true);
}

void UndoStack::redo()
{
    if (m_broken || !canRedo())
        return;
    m_commands.at(m_index++)->redo();
    if (!canRedo())
        emit redoAvailable(false);
    if (m_index == 1)
        emit undoAvailable(true);
}

void UndoStack::push(UndoCommandBase *command)
{
    const bool couldRedo = canRedo();
    const bool couldUndo = canUndo();
    // The first redo comes before merging, so the model contains the change whether the command is
    // then kept or folded into the last one and deleted.
    command->redo();
    deleteCommandsFrom(m_index);
    // A command pushed while something could be redone is not merged, even if the ids match, so
    // typing after an undo starts its own step.
    if (!m_commands.isEmpty() && !couldRedo) {
        UndoCommandBase *last = m_commands.last();
        if (last->id() != -1 && last->id() == command->id() && last->mergeWith(command)) {
            delete command;
            if (!couldUndo)
                emit undoAvailable(true);
            return;
        }
    }
    m_commands.append(command);
    ++m_index;
    if (couldRedo)
        emit redoAvailable(false);
    if (!couldUndo)
        emit undoAvailable(true);
}

void UndoStack::reset(bool keepText)
{
    const bool couldRedo = canRedo();
    const bool couldUndo = canUndo();
    deleteCommandsFrom(0);
    m_index = 0;
    // With keepText the model has to stay, because the document still shows that text and later
    // changes are checked against the model's length.
    if (!keepText) {
        m_model->clear();
        endInputMethodProcessing();
        m_broken = false;
    }
    if (couldRedo)
        emit redoAvailable(false);
    if (couldUndo)
        emit undoAvailable(false);
}

std::unique_ptr<UndoStackSnapshot> UndoStack::makeSnapshot() const
{
    return std::make_unique<UndoStackSnapshot>(*m_model, m_commands, m_index);
}

void UndoStack::restoreFromSnapshot(const std::unique_ptr<const UndoStackSnapshot> &snapshot)
{
    {
        const QSignalBlocker blocker(this);
        reset();
        *m_model = snapshot->model();
        for (const UndoCommandBase *command : snapshot->commands()) {
            UndoCommandBase *copy = command->clone();
            // The clones may come from another editor's stack, so they and their children are
            // pointed at this one before an undo can run.
            copy->setTargetStack(this);
            m_commands.append(copy);
        }
        m_inputMethodProcessing = false;
        m_index = snapshot->index();
    }
    QTextCursor cursor(textDocument());
    cursor.select(QTextCursor::Document);
    StringWithEmoticons::insertStringInDocument(cursor, *m_model);
    emit redoAvailable(canRedo());
    emit undoAvailable(canUndo());
}

void UndoStack::refuse(const char *message)
{
    qCritical().noquote() << message;
    m_broken = true;
}

// Compares the document after the change with the model before it. Added text is measured against
// characterCount(), which includes the final paragraph separator, removed text against the model's
// length, which does not. An empty change returns false without breaking the stack.
bool UndoStack::ensureChangedInValidRange(int position, int *charsRemoved, int *charsAdded)
{
    const int removed = *charsRemoved;
    const int added = *charsAdded;
    if (removed == 0 && added == 0)
        return false;
    const int count = textDocument()->characterCount();
    const qint64 length = m_model->text.size();
    if (count < position) {
        refuse("Change position is out of range");
        return false;
    }
    if (added > 0 && removed > 0) {
        if (position + removed <= length && position + added < count)
            return true;
        refuse("Logical error while replacing text");
        return false;
    }
    if (added > 0) {
        if (position + added < count)
            return true;
        // The added range covers the final separator: a document showing "ab" has count 3, so 3
        // added at position 0 are lowered to 2.
        if (position + added == count) {
            *charsAdded = added - 1;
            return true;
        }
        refuse("Logical error while adding text");
        return false;
    }
    if (position + removed <= length)
        return true;
    // The removed range can cover the separator when the document ends up empty: with "ab" in the
    // model and count 1, 3 removed at position 0 become 2.
    if (count == 1 && position + removed == length + 1) {
        *charsRemoved = removed - 1;
        return true;
    }
    refuse("Logical error while removing text");
    return false;
}

void UndoStack::createUndoCommandForContentsChange(int position, int charsRemoved, int charsAdded)
{
    if (m_broken || !ensureChangedInValidRange(position, &charsRemoved, &charsAdded))
        return;
    if (charsRemoved + charsAdded == 0)
        return;
    UndoCommandBase *command;
    if (m_textInsertionOnlyMode)
        command = new TextInsertUndoCommand(position, charsRemoved, charsAdded, this);
    else if (charsAdded == 0)
        command = new TextDeleteUndoCommand(position, charsRemoved, this);
    else if (charsRemoved > 0 || charsAdded > 1)
        command = new TextInsertUndoCommand(position, charsRemoved, charsAdded, this);
    else
        command = new CharInputUndoCommand(position, this);
    EmoticonsSubstituteUndoCommandHelper(this).createEmoticonsSubstituteCommandsIfNeededInRange(
        position, position + charsAdded, command);
    push(command);
}

void UndoStack::beginInputMethodProcessing()
{
    if (m_broken || m_inputMethodProcessing)
        return;
    m_inputMethodProcessing = true;
    // The selection has to be read now, since composing removes it from the document; a second
    // call during the same composition returns above and keeps the first start.
    const QTextCursor cursor = m_textEdit->textCursor();
    m_inputMethodStartPos = cursor.selectionStart();
    m_inputMethodSelectedText = cursor.selectedText();
}

void UndoStack::createUndoCommandForInputMethodEvent(const QInputMethodEvent &event)
{
    if (m_broken)
        return;
    const QString &commit = event.commitString();
    const QString &preedit = event.preeditString();
    if (commit.isEmpty() && preedit.isEmpty()) {
        // A composition that began over a selection and ends with nothing committed has
        // still removed the selection from the document.
        const int selected = int(m_inputMethodSelectedText.size());
        // The model still has the selection while the document has lost it: with "ell" selected in
        // "hello", the model has 5 characters and the document 3 - 1 = 2, and 2 + 3 = 5.
        if (m_inputMethodProcessing && selected > 0
            && m_model->text.size() == textDocument()->characterCount() - 1 + selected) {
            auto *command = new TextDeleteUndoCommand(m_inputMethodStartPos, selected, this);
            push(command);
        }
        endInputMethodProcessing();
    }
    if (!commit.isEmpty()) {
        m_inputMethodText = commit;
        if (commit != m_inputMethodSelectedText) {
            const int start = m_inputMethodStartPos;
            auto *command =
                new TextInsertUndoCommand(start, int(m_inputMethodSelectedText.size()), int(commit.size()), this);
            EmoticonsSubstituteUndoCommandHelper(this).createEmoticonsSubstituteCommandsIfNeededInRange(
                start, start + int(commit.size()), command);
            push(command);
        }
        endInputMethodProcessing();
    }
    // One event may commit text and start the next composition; the commit above has cleared the
    // state, so a new start is read from the cursor here.
    if (!preedit.isEmpty()) {
        if (!m_inputMethodProcessing)
            beginInputMethodProcessing();
        m_inputMethodText = preedit;
    }
}

void UndoStack::endInputMethodProcessing()
{
    m_inputMethodProcessing = false;
    m_inputMethodStartPos = 0;
    m_inputMethodSelectedText.clear();
    m_inputMethodText.clear();
}

} // namespace text_message_editor_gui_impl
