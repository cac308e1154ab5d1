/*
 * Declares the concrete widget that joins the abstract editor interface to the TextEditor doing
 * the work. It keeps no text, selection or undo state of its own: the child pointer is its only
 * field, and queries are answered from the child at the time of the call. Only geometry is handled
 * here, through the size hints and the two event overrides.
 */
#pragma once

#include "TextMessageEditor.h"

namespace text_message_editor_gui_impl {

class TextEditor;

// The frame behind TextMessageEditor: it hosts one text editor over its contents
// rectangle, forwards the operations and signals, and asks its layout for a new height
// when the editor's line count changes.
class TextMessageEditorImpl : public TextMessageEditor
{
    Q_OBJECT

public:
    TextMessageEditorImpl(TextMessageEditorViewConfig *config, QWidget *parent);
    ~TextMessageEditorImpl() override;

    // The frame keeps ownership; the pointer is valid only as long as the frame lives.
    TextEditor *textEditor() const { return m_editor; }

    bool isEmpty() const override;
    void cut() override;
    void copy() override;
    // Inserts only what canPaste accepts, but gives the editor focus in either case.
    void paste(const QMimeData &data) override;
    bool canPaste(const QMimeData &data) const override;
    bool hasSelection() const override;
    QString selectedText() const override;
    void selectAll() override;
    QString text() const override;
    void setText(const QString &text) override;
    void insertText(const QString &text) override;
    void putBackText(const QString &text) override;
    void clear() override;
    bool isRedoAvailable() const override;
    void redo() override;
    bool isUndoAvailable() const override;
    void undo() override;
    void finishEdit() override;
    void insertEmoticon(const Emoticon *emoticon) override;
    void setPlaceholderText(const QString &text) override;
    void setMonospacedFontEnabled(bool enabled) override;
    TextMessageEditorSnapshot makeSnapshot() const override;
    void restoreFromSnapshot(const TextMessageEditorSnapshot &snapshot) override;
    void setSpellChecker(TextMessageEditorSpellChecker *spellChecker) override;
    void setTextCompleter(TextCompleter *completer) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Keeps the child's geometry in step with the margins and turns its layout requests into
    // requests of the frame.
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Adds the frame's contents margins to a size measured for the inner editor.
    QSize withMargins(const QSize &size) const;

    // Made in the constructor and deleted in the destructor, so it is never null in between.
    TextEditor *m_editor;
};

} // namespace text_message_editor_gui_impl
