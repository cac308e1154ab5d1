#pragma once

#include "TextCompleter.h"
#include "TextToken.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <QTextCursor>
#include <QTextEdit>

class Emoticon;
class QAbstractTextDocumentLayout;
class TextMessageEditor;
class TextMessageEditorSpellChecker;
class TextMessageEditorViewConfig;

namespace text_message_editor_gui_impl {

class SpellCheckHighlighter;
class TextMessageEditorSnapshotImpl;
class UndoStack;

// The text edit inside the message edit control. Emoticons are inline picture objects of
// a plain-text document; every change is recorded by its own undo stack instead of the
// document's (recording is off while the stack or the editor rewrites the document). It
// keeps the message text that will be sent, decides what each key press means (send, new
// line, completion, dead-key accent, Compose sequence, edit-last, cancel), turns pasted
// and dropped files and images into send requests, and grows up to eleven lines.
class TextEditor : public QTextEdit
{
    Q_OBJECT

public:
    static constexpr int MaxVisibleLines = 11;
    static constexpr int MaxDroppedFilesPerItem = 50;

    TextEditor(TextMessageEditorViewConfig *config, TextMessageEditor *parent);
    ~TextEditor() override;

    TextMessageEditorViewConfig *config() const { return m_config; }
    TextMessageEditorSpellChecker *spellChecker() const;
    void setSpellChecker(TextMessageEditorSpellChecker *spellChecker);
    TextCompleter *textCompleter() const { return m_completer; }
    void setTextCompleter(TextCompleter *completer);
    // Checks the whole document again.
    void rehighlight();
    UndoStack *undoStack() const { return m_undoStack; }
    SpellCheckHighlighter *highlighter() const { return m_highlighter; }

    bool isEmpty() const;
    bool hasSelection() const;
    QString selectedText() const;
    // The text to send: emoticons as text, an unfinished composition included.
    QString messageText() const;
    QString getPlainText() const { return messageText(); }
    QString getPlainText(const QTextCursor &cursor) const;

    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    void doUndo();
    void doRedo();
    // Inserts at the cursor, replacing the selection, as one undo step.
    void doInsert(const QString &text);
    void doClear();
    void clearEditor();
    void doCopy();
    void doCut();
    void finishEdit();
    void insertEmoticon(const Emoticon *emoticon);
    // Replaces the content; nothing can be undone afterwards.
    void setMessageText(const QString &text);
    // Puts text back in front of what was typed since the content was last replaced: on
    // a line of its own, behind the text put back before, as one undo step. The cursor
    // stays where it was in the typed text.
    void putBackText(const QString &text);
    // A new implementation carrying one reference.
    TextMessageEditorSnapshotImpl *makeSnapshot() const;
    void restoreFromSnapshot(const TextMessageEditorSnapshotImpl *snapshot);
    void setMonospacedFontEnabled(bool enabled);
    bool isMonospacedFontEnabled() const { return m_monospaced; }

    int linesCount() const { return m_lineCount; }
    // The token under a viewport point; null without a spell checker or a word there.
    TextToken textTokenAtPos(const QPoint &point) const;
    // A null cursor unless the viewport point hits a character.
    QTextCursor cursorForPositionExact(const QPoint &point) const;
    void ensureCursorLineVisible();
    void completeText(int startPos, const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The paste path of the frame (the overrides are protected in QTextEdit).
    bool canInsertFromMimeDataPublic(const QMimeData *source) const { return canInsertFromMimeData(source); }
    void insertFromMimeDataPublic(const QMimeData *source) { insertFromMimeData(source); }

    // The process-wide state of Caps Lock as the editors saw it.
    static bool isCapsLockOn() { return s_capsLock; }

signals:
    void messageTextChanged();
    void sendOrUpdateMessage(const QString &messageText);
    void sendFiles(const QList<QString> &filePathNames);
    void sendImage(const QImage &image);
    bool editLastTextMessageRequested();
    void cancelTextMessageEditingRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private slots:
    void onConfigUpdated();
    void onContentsChange(int position, int charsRemoved, int charsAdded);
    void onDocumentLayoutChanged();
    void onDocumentSizeChanged(const QSizeF &size);
    void onCursorPositionChanged();

private:
    // Dead grave and acute accents; true when the key was consumed.
    bool checkForAccents(QKeyEvent *event);
    void updateFont();
    void refreshPlainText();
    void recountLines();
    int lineHeight() const;

    TextMessageEditorViewConfig *const m_config;
    SpellCheckHighlighter *m_highlighter = nullptr;
    QPointer<TextCompleter> m_completer;
    UndoStack *m_undoStack;
    QPointer<QAbstractTextDocumentLayout> m_documentLayout;
    QString m_messageText;
    // Where putBackText inserts: the end of the content set last, then behind each text
    // put back; typing there leaves it in place.
    QTextCursor m_putBackCursor;
    QSizeF m_lastDocumentSize{-1, -1};
    int m_lineCount = 1;
    bool m_composeKeyHeld = false;
    bool m_changeTracking = true;
    bool m_monospaced = false;
    int m_deadKey = 0;

    static bool s_capsLock;
};

} // namespace text_message_editor_gui_impl
