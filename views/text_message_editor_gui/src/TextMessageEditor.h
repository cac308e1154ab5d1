#pragma once

#include "TextMessageEditorSnapshot.h"

#include <QFrame>
#include <QImage>
#include <QList>
#include <QString>

class Emoticon;
class MAction;
class QMimeData;
class TextCompleter;
class TextMessageEditorSpellChecker;
class TextMessageEditorViewConfig;

// The edit control of the message composer: a rich text edit that keeps emoticons as
// inline pictures, has its own undo history, completes, underlines misspelt words, sends
// pasted or dropped files and images, and turns Enter into a send request by the setting.
class TextMessageEditor : public QFrame
{
    Q_OBJECT

public:
    enum StandardAction {
        Cut = 0,
        Copy = 1,
        Paste = 2,
        Undo = 3,
        Redo = 4,
        SelectAll = 5,
    };
    Q_ENUM(StandardAction)

    // The configuration is not owned and must outlive the control.
    static TextMessageEditor *createInstance(TextMessageEditorViewConfig *config, QWidget *parent);

    // An action of this control, owned by the parent; null for a value outside the enumeration.
    MAction *createStandardAction(StandardAction action, QObject *parent);

    // The snapshot's implementation, possibly null.
    static void *getSnapshotImpl(const TextMessageEditorSnapshot &snapshot);

public slots:
    // An unfinished input-method composition counts as text.
    virtual bool isEmpty() const = 0;
    virtual void cut() = 0;
    virtual void copy() = 0;
    virtual void paste(const QMimeData &data) = 0;
    virtual bool canPaste(const QMimeData &data) const = 0;
    virtual bool hasSelection() const = 0;
    virtual QString selectedText() const = 0;
    virtual void selectAll() = 0;
    // The message text as it will be sent.
    virtual QString text() const = 0;
    // Replaces the whole content; the undo history starts empty.
    virtual void setText(const QString &text) = 0;
    // Inserts at the cursor, replacing the selection, as one undo step.
    virtual void insertText(const QString &text) = 0;
    // Puts text back in front of what was typed since the content was last set (after
    // any text put back before), on a line of its own, as one undo step; the cursor
    // stays in the typed text.
    virtual void putBackText(const QString &text) = 0;
    virtual void clear() = 0;
    virtual bool isRedoAvailable() const = 0;
    virtual void redo() = 0;
    virtual bool isUndoAvailable() const = 0;
    virtual void undo() = 0;
    // Commits an input-method composition, resets the input method and cancels a completion.
    virtual void finishEdit() = 0;
    virtual void insertEmoticon(const Emoticon *emoticon) = 0;
    virtual void setPlaceholderText(const QString &text) = 0;
    virtual void setMonospacedFontEnabled(bool enabled) = 0;
    virtual TextMessageEditorSnapshot makeSnapshot() const = 0;
    // An empty snapshot clears the control.
    virtual void restoreFromSnapshot(const TextMessageEditorSnapshot &snapshot) = 0;
    // Null: no word is looked up any more.
    virtual void setSpellChecker(TextMessageEditorSpellChecker *spellChecker) = 0;
    // Null: no completion.
    virtual void setTextCompleter(TextCompleter *completer) = 0;

signals:
    void sendOrUpdateMessage(const QString &messageText);
    void sendFiles(const QList<QString> &filePathNames);
    void sendImage(const QImage &image);
    // Up in an empty control; the receiver may start editing the user's last message.
    bool editLastTextMessageRequested();
    // Escape while no completion list was open.
    void cancelTextMessageEditingRequested();
    void textChanged();
    void selectionChanged();
    void redoAvailable(bool isRedoAvailable);
    void undoAvailable(bool isUndoAvailable);

protected:
    explicit TextMessageEditor(QWidget *parent);

    // Adopts the one reference the new implementation carries.
    static TextMessageEditorSnapshot makeSnapshotWithImpl(void *impl);
};
