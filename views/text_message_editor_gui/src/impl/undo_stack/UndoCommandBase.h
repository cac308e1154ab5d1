#pragma once

#include <QList>

class QTextDocument;

namespace text_message_editor_gui_impl {

class StringWithEmoticons;
class TextEditor;
class UndoStack;

// One recorded change of the edit control. Commands are made after the document shows the
// change, so their first redo updates only the stack's text model; later redos change the
// document too. Children (an emoticon substitution) are owned, redone after the command
// and undone before it, inside one edit block.
class UndoCommandBase
{
public:
    enum CommandType {
        CharInputCommand = 1,
        TextInsertCommand = 2,
        TextDeleteCommand = 3,
        EmoticonsSubstituteCommand = 4,
    };

    // With a parent, the command becomes the parent's last child and the parent owns it.
    UndoCommandBase(UndoStack *stack, CommandType type, UndoCommandBase *parent = nullptr);
    virtual ~UndoCommandBase();
    UndoCommandBase &operator=(const UndoCommandBase &) = delete;

    // A deep copy, children included.
    virtual UndoCommandBase *clone() const = 0;
    // Folds the next command into this one; false unless a command kind overrides it.
    virtual bool mergeWith(const UndoCommandBase *other);
    // Commands of one id may merge; -1 never merges.
    virtual int id() const { return -1; }

    void undo();
    void redo();
    // Also sets the stack of the children.
    void setTargetStack(UndoStack *stack);

    TextEditor *textEdit() const;
    QTextDocument *document() const;
    StringWithEmoticons *stringPtr() const;
    CommandType type() const { return m_type; }
    int childCount() const { return int(m_children.size()); }
    const UndoCommandBase *child(int index) const { return m_children.at(index); }

protected:
    UndoCommandBase(const UndoCommandBase &other);

    virtual void doUndo() = 0;
    virtual void doRedo() = 0;
    bool isFirstRedo() const { return m_firstRedo; }

private:
    UndoStack *m_stack;
    QList<UndoCommandBase *> m_children;
    CommandType m_type;
    bool m_firstRedo = true;
};

} // namespace text_message_editor_gui_impl
