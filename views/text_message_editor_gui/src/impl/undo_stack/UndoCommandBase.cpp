/*
 * Runs a command and its children as one step: undo() and redo() wrap the subclass's doUndo() or
 * doRedo() in an edit block that nested children join. The document, editor and model are reached
 * through the stack pointer, so it must be valid by then.
 */
#include "impl/undo_stack/UndoCommandBase.h"

#include "impl/TextEditor.h"
#include "impl/undo_stack/UndoStack.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

UndoCommandBase::UndoCommandBase(UndoStack *stack, CommandType type, UndoCommandBase *parent)
    : m_stack(stack)
    , m_type(type)
{
    if (parent)
        parent->m_children.append(this);
}

UndoCommandBase::UndoCommandBase(const UndoCommandBase &other)
    : m_stack(other.m_stack)
    , m_type(other.m_type)
    , m_firstRedo(other.m_firstRedo)
{
    m_children.reserve(other.m_children.size());
    // Children are cloned because each command deletes its own; shared pointers would be deleted
    // twice.
    for (const UndoCommandBase *child : other.m_children)
        m_children.append(child->clone());
}

UndoCommandBase::~UndoCommandBase()
{
    qDeleteAll(m_children);
}

bool UndoCommandBase::mergeWith(const UndoCommandBase *)
{
    return false;
}

void UndoCommandBase::undo()
{
    QTextCursor block(document());
    block.beginEditBlock();
    // With children A and B, redo() runs this command, A, B, so undo runs B, A, then this command.
    for (auto it = m_children.crbegin(); it != m_children.crend(); ++it)
        (*it)->undo();
    doUndo();
    block.endEditBlock();
}

void UndoCommandBase::redo()
{
    QTextCursor block(document());
    block.beginEditBlock();
    doRedo();
    for (UndoCommandBase *child : std::as_const(m_children))
        child->redo();
    // Cleared only after doRedo(), which may still ask isFirstRedo().
    m_firstRedo = false;
    block.endEditBlock();
}

void UndoCommandBase::setTargetStack(UndoStack *stack)
{
    m_stack = stack;
    for (UndoCommandBase *child : std::as_const(m_children))
        child->setTargetStack(stack);
}

TextEditor *UndoCommandBase::textEdit() const
{
    return m_stack->textEdit();
}

QTextDocument *UndoCommandBase::document() const
{
    return m_stack->textDocument();
}

StringWithEmoticons *UndoCommandBase::stringPtr() const
{
    return m_stack->stringPtr();
}

} // namespace text_message_editor_gui_impl
