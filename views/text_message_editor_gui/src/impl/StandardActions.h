#pragma once

#include "widgets/button/MAction.h"

#include <QKeySequence>
#include <QPointer>

class TextMessageEditor;

namespace text_message_editor_gui_impl {

// A standard edit action of one edit control: enabled while the control is and, beyond
// that, while its own condition holds. It re-evaluates on the control's enabled changes and
// on the one signal its condition follows. When the control goes first, the action keeps
// its last state and does nothing when triggered.
class AbstractAction : public MAction
{
    Q_OBJECT

public:
    AbstractAction(const QString &text, TextMessageEditor *editor, QObject *parent);

    // The base body: enabled exactly when the control is.
    virtual void adjust() = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Text, shortcut and icon are set by the constructor; this connects the trigger and
    // runs adjust once, from the derived constructor (where adjust dispatches).
    void setUp(QKeySequence::StandardKey shortcut, const SvgIcon &icon);
    virtual void onTriggered() = 0;
    // Runs adjust when the condition may have changed.
    template<typename Sender, typename Signal>
    void adjustOn(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, [this] { adjust(); });
    }

    QPointer<TextMessageEditor> m_editor;

private:
    const QObject *m_watched;
};

// Enabled with a selection.
class CutAction : public AbstractAction
{
public:
    CutAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

// Enabled with a selection.
class CopyAction : public AbstractAction
{
public:
    CopyAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

// Enabled while the control can take the clipboard's data.
class PasteAction : public AbstractAction
{
public:
    PasteAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

// Enabled while something can be undone.
class UndoAction : public AbstractAction
{
public:
    UndoAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

// Enabled while something can be redone.
class RedoAction : public AbstractAction
{
public:
    RedoAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

// Enabled with the control.
class SelectAllAction : public AbstractAction
{
public:
    SelectAllAction(TextMessageEditor *editor, QObject *parent);
    void adjust() override;

protected:
    void onTriggered() override;
};

} // namespace text_message_editor_gui_impl
