#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QInputMethodEvent;
class QTextDocument;

namespace text_message_editor_gui_impl {

class StringWithEmoticons;
class TextEditor;
class UndoCommandBase;
class UndoStackSnapshot;

// The edit control's own undo history. Every document change becomes a command after the
// document reports it; a shadow text model (emoticons included) follows the document so
// that undoing brings emoticons back as emoticons. Typed and deleted runs merge, an
// input-method commit is one step, and emoticon substitutions hang on the change that
// caused them. A change that does not fit the model breaks the stack: from then on it
// records nothing and refuses undo and redo until reset().
class UndoStack : public QObject
{
    Q_OBJECT

public:
    explicit UndoStack(TextEditor *textEdit);
    ~UndoStack() override;

    TextEditor *textEdit() const { return m_textEdit; }
    QTextDocument *textDocument() const;
    StringWithEmoticons *stringPtr() const { return m_model.get(); }

    bool canUndo() const { return m_index > 0; }
    bool canRedo() const { return m_index < m_commands.size(); }
    void undo();
    void redo();
    // Takes ownership; performs the command's first redo.
    void push(UndoCommandBase *command);
    // Drops every command; without keepText also the model, the input-method state and
    // the broken state.
    void reset(bool keepText = false);
    void clearStack() { reset(true); }

    std::unique_ptr<UndoStackSnapshot> makeSnapshot() const;
    // Writes the snapshot's text into the (cleared) document; the snapshot stays as it is.
    void restoreFromSnapshot(const std::unique_ptr<const UndoStackSnapshot> &snapshot);

    void createUndoCommandForContentsChange(int position, int charsRemoved, int charsAdded);
    void beginInputMethodProcessing();
    void createUndoCommandForInputMethodEvent(const QInputMethodEvent &event);
    void endInputMethodProcessing();
    void setTextInsertionOnlyModeEnabled(bool enabled) { m_textInsertionOnlyMode = enabled; }
    // May lower either count by one (the final paragraph separator is not in the model).
    bool ensureChangedInValidRange(int position, int *charsRemoved, int *charsAdded);

    bool isInputMethodProcessing() const { return m_inputMethodProcessing; }
    int inputMethodStartPos() const { return m_inputMethodStartPos; }
    const QString &inputMethodText() const { return m_inputMethodText; }
    bool isBroken() const { return m_broken; }
    int count() const { return int(m_commands.size()); }
    int index() const { return m_index; }
    const UndoCommandBase *command(int index) const { return m_commands.at(index); }

signals:
    void undoAvailable(bool isUndoAvailable);
    void redoAvailable(bool isRedoAvailable);

private:
    void deleteCommandsFrom(int index);
    void refuse(const char *message);

    TextEditor *const m_textEdit;
    const std::unique_ptr<StringWithEmoticons> m_model;
    QList<UndoCommandBase *> m_commands;
    int m_index = 0;

    bool m_inputMethodProcessing = false;
    int m_inputMethodStartPos = 0;
    QString m_inputMethodSelectedText;
    QString m_inputMethodText;

    bool m_textInsertionOnlyMode = false;
    bool m_broken = false;
};

} // namespace text_message_editor_gui_impl

Q_DECLARE_METATYPE(text_message_editor_gui_impl::UndoStack *)
