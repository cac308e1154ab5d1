/*
 * Carries the public editor interface over to one inner TextEditor that fills the frame's contents
 * rectangle. Editing calls go down to that child, and its signals come back up as the frame's own.
 * Size hints are the child's hints plus the frame's margins. When the child's hint changes, a
 * layout request reaches event(), which passes it on to the layout holding the frame.
 */
#include "impl/TextMessageEditorImpl.h"

#include "impl/TextEditor.h"
#include "impl/TextMessageEditorSnapshotImpl.h"

#include <QEvent>
#include <QResizeEvent>

namespace text_message_editor_gui_impl {

TextMessageEditorImpl::TextMessageEditorImpl(TextMessageEditorViewConfig *config, QWidget *parent)
    : TextMessageEditor(parent)
    , m_editor(new TextEditor(config, this))
{
    // Focus given to the frame lands in the inner editor, so callers can treat the frame itself as
    // the input field.
    setFocusProxy(m_editor);
    m_editor->setGeometry(contentsRect());

    connect(m_editor, &TextEditor::messageTextChanged, this, &TextMessageEditor::textChanged);
    connect(m_editor, &TextEditor::sendOrUpdateMessage, this, &TextMessageEditor::sendOrUpdateMessage);
    connect(m_editor, &TextEditor::sendFiles, this, &TextMessageEditor::sendFiles);
    connect(m_editor, &TextEditor::sendImage, this, &TextMessageEditor::sendImage);
    // This signal has a result: the lambda returns what the frame's own signal yields, so the
    // answer of whoever is connected there travels back to the editor that asked.
    connect(m_editor, &TextEditor::editLastTextMessageRequested, this,
            [this] { return emit editLastTextMessageRequested(); });
    connect(m_editor, &TextEditor::cancelTextMessageEditingRequested, this,
            &TextMessageEditor::cancelTextMessageEditingRequested);
    connect(m_editor, &QTextEdit::selectionChanged, this, &TextMessageEditor::selectionChanged);
    connect(m_editor, &QTextEdit::redoAvailable, this, &TextMessageEditor::redoAvailable);
    connect(m_editor, &QTextEdit::undoAvailable, this, &TextMessageEditor::undoAvailable);
}

TextMessageEditorImpl::~TextMessageEditorImpl()
{
    // Left to the QWidget destructor, the child would outlive the TextMessageEditor part that its
    // signals are connected to. Deleting it here also takes it off the frame's child list, so it
    // is not deleted twice.
    delete m_editor;
}

bool TextMessageEditorImpl::isEmpty() const
{
    return m_editor->isEmpty();
}

void TextMessageEditorImpl::cut()
{
    m_editor->doCut();
}

void TextMessageEditorImpl::copy()
{
    m_editor->doCopy();
}

void TextMessageEditorImpl::paste(const QMimeData &data)
{
    if (canPaste(data))
        m_editor->insertFromMimeDataPublic(&data);
    // Focus moves to the editor even when the data was refused and nothing was inserted.
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool TextMessageEditorImpl::canPaste(const QMimeData &data) const
{
    return m_editor->canInsertFromMimeDataPublic(&data);
}

bool TextMessageEditorImpl::hasSelection() const
{
    return m_editor->hasSelection();
}

QString TextMessageEditorImpl::selectedText() const
{
    return m_editor->selectedText();
}

void TextMessageEditorImpl::selectAll()
{
    m_editor->selectAll();
}

QString TextMessageEditorImpl::text() const
{
    return m_editor->messageText();
}

void TextMessageEditorImpl::setText(const QString &text)
{
    m_editor->setMessageText(text);
}

void TextMessageEditorImpl::insertText(const QString &text)
{
    m_editor->doInsert(text);
}

void TextMessageEditorImpl::putBackText(const QString &text)
{
    m_editor->putBackText(text);
}

void TextMessageEditorImpl::clear()
{
    m_editor->doClear();
}

bool TextMessageEditorImpl::isRedoAvailable() const
{
    return m_editor->isRedoAvailable();
}

void TextMessageEditorImpl::redo()
{
    m_editor->doRedo();
}

bool TextMessageEditorImpl::isUndoAvailable() const
{
    return m_editor->isUndoAvailable();
}

void TextMessageEditorImpl::undo()
{
    m_editor->doUndo();
}

void TextMessageEditorImpl::finishEdit()
{
    m_editor->finishEdit();
}

void TextMessageEditorImpl::insertEmoticon(const Emoticon *emoticon)
{
    m_editor->insertEmoticon(emoticon);
}

void TextMessageEditorImpl::setPlaceholderText(const QString &text)
{
    m_editor->setPlaceholderText(text);
}

void TextMessageEditorImpl::setMonospacedFontEnabled(bool enabled)
{
    m_editor->setMonospacedFontEnabled(enabled);
}

TextMessageEditorSnapshot TextMessageEditorImpl::makeSnapshot() const
{
    // The implementation arrives with its reference count already at one, so no ref() is made
    // here.
    return makeSnapshotWithImpl(m_editor->makeSnapshot());
}

void TextMessageEditorImpl::restoreFromSnapshot(const TextMessageEditorSnapshot &snapshot)
{
    // The cast is unchecked: it relies on the handle holding the type that makeSnapshot put into
    // it.
    m_editor->restoreFromSnapshot(static_cast<const TextMessageEditorSnapshotImpl *>(getSnapshotImpl(snapshot)));
}

void TextMessageEditorImpl::setSpellChecker(TextMessageEditorSpellChecker *spellChecker)
{
    m_editor->setSpellChecker(spellChecker);
}

void TextMessageEditorImpl::setTextCompleter(TextCompleter *completer)
{
    m_editor->setTextCompleter(completer);
}

QSize TextMessageEditorImpl::withMargins(const QSize &size) const
{
    const QMargins margins = contentsMargins();
    // With margins of 2 left, 3 right, 1 top and 1 bottom, an editor hint of 200 x 20 becomes 205
    // x 22.
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize TextMessageEditorImpl::sizeHint() const
{
    return withMargins(m_editor->sizeHint());
}

QSize TextMessageEditorImpl::minimumSizeHint() const
{
    return withMargins(m_editor->minimumSizeHint());
}

bool TextMessageEditorImpl::event(QEvent *event)
{
    switch (event->type()) {
    // A change of the margins moves the contents rectangle without resizing the frame, so
    // resizeEvent would not catch it.
    case QEvent::ContentsRectChange:
        m_editor->setGeometry(contentsRect());
        break;
    // Qt posts this to a visible parent without a layout when a child calls updateGeometry(). The
    // frame has no layout of its own, so it must pass the request up itself.
    case QEvent::LayoutRequest:
        event->accept();
        // When the editor already has its hinted size there is nothing to ask for, and the outer
        // layout is left alone.
        if (m_editor->size() != m_editor->sizeHint())
            updateGeometry();
        return true;
    default:
        break;
    }
    return TextMessageEditor::event(event);
}

void TextMessageEditorImpl::resizeEvent(QResizeEvent *event)
{
    // Only the size is set here; the position inside the margins comes from the constructor and
    // from ContentsRectChange.
    m_editor->resize(contentsRect().size());
    TextMessageEditor::resizeEvent(event);
}

} // namespace text_message_editor_gui_impl
