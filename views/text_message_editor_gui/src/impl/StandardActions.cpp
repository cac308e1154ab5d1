/*
 * Implements the cut, copy, paste, undo, redo and select-all actions of one edit control. A
 * constructor first connects the signal its condition follows, where it has one, and then calls
 * setUp, which connects the trigger and computes the first enabled state. From then on adjust runs
 * again on that signal and when the control is enabled or disabled. Triggering calls the control's
 * own method and, except for paste, sets the focus back to the control here.
 */
#include "impl/StandardActions.h"

#include "impl/Msg.h"

#include "TextMessageEditor.h"

#include "glyphs/Glyphs.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace text_message_editor_gui_impl {

namespace {

const QMimeData *clipboardData()
{
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

} // namespace

AbstractAction::AbstractAction(const QString &text, TextMessageEditor *editor, QObject *parent)
    : MAction(text, parent)
    , m_editor(editor)
    , m_watched(editor)
{
    // A widget reports a change of its enabled state by an event and not by a signal, so the
    // action watches the control's events.
    editor->installEventFilter(this);
}

void AbstractAction::adjust()
{
    if (m_editor)
        setEnabled(m_editor->isEnabled());
}

bool AbstractAction::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as a plain object: the control may be half destroyed when events reach here.
    if (event->type() == QEvent::EnabledChange && watched == m_watched)
        adjust();
    return MAction::eventFilter(watched, event);
}

void AbstractAction::setUp(QKeySequence::StandardKey shortcut, const SvgIcon &icon)
{
    setShortcut(shortcut);
    setSvgIcon(icon);
    connect(this, &QAction::triggered, this, [this] {
        // m_editor turns null when the control is destroyed; the check here lets the onTriggered
        // overrides use it without one of their own.
        if (m_editor)
            onTriggered();
    });
    adjust();
}

CutAction::CutAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::cut(), editor, parent)
{
    adjustOn(editor, &TextMessageEditor::selectionChanged);
    setUp(QKeySequence::Cut, Glyphs::cut());
}

void CutAction::adjust()
{
    // The base call sets the state from the control alone and must come first, because the
    // selection test below only narrows a state that is already enabled.
    AbstractAction::adjust();
    if (isEnabled() && m_editor)
        setEnabled(m_editor->hasSelection());
}

void CutAction::onTriggered()
{
    m_editor->cut();
    m_editor->setFocus(Qt::OtherFocusReason);
}

CopyAction::CopyAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::copy(), editor, parent)
{
    adjustOn(editor, &TextMessageEditor::selectionChanged);
    setUp(QKeySequence::Copy, Glyphs::copyText());
}

void CopyAction::adjust()
{
    AbstractAction::adjust();
    if (isEnabled() && m_editor)
        setEnabled(m_editor->hasSelection());
}

void CopyAction::onTriggered()
{
    m_editor->copy();
    m_editor->setFocus(Qt::OtherFocusReason);
}

PasteAction::PasteAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::paste(), editor, parent)
{
    // Follows the application's clipboard rather than the control, since the data can change while
    // the control does not.
    adjustOn(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    setUp(QKeySequence::Paste, Glyphs::paste());
}

void PasteAction::adjust()
{
    AbstractAction::adjust();
    if (isEnabled() && m_editor) {
        const QMimeData *data = clipboardData();
        // A clipboard without a data object disables the action.
        setEnabled(data && m_editor->canPaste(*data));
    }
}

void PasteAction::onTriggered()
{
    // paste() gives the control the focus itself.
    if (const QMimeData *data = clipboardData())
        m_editor->paste(*data);
}

UndoAction::UndoAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::undo(), editor, parent)
{
    adjustOn(editor, &TextMessageEditor::undoAvailable);
    setUp(QKeySequence::Undo, Glyphs::undo());
}

void UndoAction::adjust()
{
    AbstractAction::adjust();
    if (isEnabled() && m_editor)
        setEnabled(m_editor->isUndoAvailable());
}

void UndoAction::onTriggered()
{
    m_editor->undo();
    m_editor->setFocus(Qt::OtherFocusReason);
}

RedoAction::RedoAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::redo(), editor, parent)
{
    adjustOn(editor, &TextMessageEditor::redoAvailable);
    setUp(QKeySequence::Redo, Glyphs::redo());
}

void RedoAction::adjust()
{
    AbstractAction::adjust();
    if (isEnabled() && m_editor)
        setEnabled(m_editor->isRedoAvailable());
}

void RedoAction::onTriggered()
{
    m_editor->redo();
    m_editor->setFocus(Qt::OtherFocusReason);
}

SelectAllAction::SelectAllAction(TextMessageEditor *editor, QObject *parent)
    : AbstractAction(Msg::selectAll(), editor, parent)
{
    // Connects no extra signal, as the control's enabled state is the whole condition.
    setUp(QKeySequence::SelectAll, Glyphs::selectAll());
}

void SelectAllAction::adjust()
{
    AbstractAction::adjust();
}

void SelectAllAction::onTriggered()
{
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
}

} // namespace text_message_editor_gui_impl
