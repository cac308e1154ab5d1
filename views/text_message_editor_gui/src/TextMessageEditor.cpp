/*
 * Creates the concrete edit control and its standard actions, and moves snapshots between their
 * public handle and their implementation. Callers thus need only the abstract class.
 */
#include "TextMessageEditor.h"

#include "impl/StandardActionsFactory.h"
#include "impl/TextMessageEditorImpl.h"
#include "impl/TextMessageEditorSnapshotImpl.h"

#include "widgets/button/MAction.h"

using text_message_editor_gui_impl::StandardActionsFactory;
using text_message_editor_gui_impl::TextMessageEditorImpl;
using text_message_editor_gui_impl::TextMessageEditorSnapshotImpl;

TextMessageEditor::TextMessageEditor(QWidget *parent)
    : QFrame(parent)
{
}

TextMessageEditor *TextMessageEditor::createInstance(TextMessageEditorViewConfig *config, QWidget *parent)
{
    return new TextMessageEditorImpl(config, parent);
}

MAction *TextMessageEditor::createStandardAction(StandardAction action, QObject *parent)
{
    return StandardActionsFactory(this).create(action, parent);
}

// The pointer is borrowed: no reference is added, so it is valid only while a handle keeps the
// snapshot.
void *TextMessageEditor::getSnapshotImpl(const TextMessageEditorSnapshot &snapshot)
{
    return snapshot.m_impl;
}

// The cast is unchecked, so impl must be null or point to a TextMessageEditorSnapshotImpl.
TextMessageEditorSnapshot TextMessageEditor::makeSnapshotWithImpl(void *impl)
{
    return TextMessageEditorSnapshot(static_cast<TextMessageEditorSnapshotImpl *>(impl));
}
