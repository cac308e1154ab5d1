/*
 * Runs a QTextEdit as a plain-text message field with its own undo stack in place of the
 * document's. Edits reach onContentsChange, which records an undo command while m_changeTracking
 * is on and then compares the message text with the last known one to decide on
 * messageTextChanged. Code that replays or replaces content switches tracking off, so that its
 * edits are not recorded as the user's. Key presses pass through dead keys, compose sequences,
 * shortcuts, the completer and the Enter rules before the base class sees them. Text still being
 * composed by an input method lives outside the document and is merged in on reading.
 */
#include "impl/TextEditor.h"

#include "impl/ContextMenu.h"
#include "impl/SpellCheckHighlighter.h"
#include "impl/TextMessageEditorSnapshotImpl.h"
#include "impl/Utils.h"
#include "impl/platforms/linux/LinuxKeyCompose.h"
#include "impl/undo_stack/UndoStack.h"

#include "EnterKeyBehaviorExecutor.h"
#include "TextCompleter.h"
#include "TextMessageEditor.h"
#include "TextMessageEditorSpellChecker.h"
#include "TextMessageEditorViewConfig.h"

#include "Emoticon.h"
#include "EmoticonUtils.h"
#include "dpi/DpiInfo.h"
#include "misc/MimeUtil.h"
#include "widgets/common/MScrollBar.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QtMath>

#include <memory>

namespace text_message_editor_gui_impl {

// Shared by all editors, as the keyboard has one Caps Lock; checkForAccents flips it on each press
// that an editor receives.
bool TextEditor::s_capsLock = false;

namespace {

// The index of a key here picks the letter in the upper and lower tables, so the orders have to
// change together.
constexpr int kVowelKeys[] = {Qt::Key_A, Qt::Key_E, Qt::Key_I, Qt::Key_O, Qt::Key_U};

struct DeadKeyAccents
{
    int key;
    char16_t accent;
    // Upper then lower case, in the order of kVowelKeys.
    char16_t upper[5];
    char16_t lower[5];
};

constexpr DeadKeyAccents kDeadKeys[] = {
    {Qt::Key_Dead_Grave, u'\u0060', {u'À', u'È', u'Ì', u'Ò', u'Ù'}, {u'à', u'è', u'ì', u'ò', u'ù'}},
    {Qt::Key_Dead_Acute, u'\u00B4', {u'Á', u'É', u'Í', u'Ó', u'Ú'}, {u'á', u'é', u'í', u'ó', u'ú'}},
};

// Null for a key without an entry. checkForAccents stores a key in m_deadKey only after this
// lookup succeeded, which is why it later uses the result for m_deadKey unchecked.
const DeadKeyAccents *deadKeyAccents(int key)
{
    for (const DeadKeyAccents &entry : kDeadKeys) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// Keys that leave a pending dead key pending.
bool isNeutralKey(int key)
{
    switch (key) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
        return true;
    default:
        return false;
    }
}

QTextCursor wholeDocument(QTextDocument *document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

TextEditor::TextEditor(TextMessageEditorViewConfig *config, TextMessageEditor *parent)
    : QTextEdit(parent)
    , m_config(config)
    , m_undoStack(new UndoStack(this))
{
    setFrameStyle(QFrame::NoFrame);
    setVerticalScrollBar(new MScrollBar(Qt::Vertical, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAcceptDrops(true);
    setAcceptRichText(false);
    // The history is kept by m_undoStack alone; the document's own would record the same edits a
    // second time.
    document()->setUndoRedoEnabled(false);

    connect(m_config, &TextMessageEditorViewConfig::updated, this, &TextEditor::onConfigUpdated);
    connect(document(), &QTextDocument::contentsChange, this, &TextEditor::onContentsChange);
    connect(document(), &QTextDocument::documentLayoutChanged, this, &TextEditor::onDocumentLayoutChanged);
    connect(m_undoStack, &UndoStack::redoAvailable, this, &QTextEdit::redoAvailable);
    connect(m_undoStack, &UndoStack::undoAvailable, this, &QTextEdit::undoAvailable);
    connect(this, &QTextEdit::cursorPositionChanged, this, &TextEditor::onCursorPositionChanged);
    connect(QGuiApplication::inputMethod(), &QInputMethod::localeChanged, this,
            [] { LinuxKeyCompose::globalInstance()->invalidateInputLanguage(); });

    // The signals connected above report later changes only, so the present layout, size and
    // configuration are taken over by calling the slots once.
    onDocumentLayoutChanged();
    onDocumentSizeChanged(document()->size());
    onConfigUpdated();
    EmoticonUtils::prepareDocument(document(), this);
    m_highlighter = new SpellCheckHighlighter(document());
    m_putBackCursor = QTextCursor(document());
    // Text inserted exactly at the put-back point lands behind it. Without the flag the point
    // would move along with what the user types there, and text put back later would follow the
    // typed text instead of preceding it.
    m_putBackCursor.setKeepPositionOnInsert(true);
}

TextEditor::~TextEditor()
{
    if (m_completer)
        m_completer->cancelCompletion();
    // The base class destructors run after this one and can still cause signals from the document
    // or the cursor. The connections are cut here so that no slot runs on the part of the object
    // that is already gone.
    m_undoStack->disconnect();
    document()->disconnect(this);
    disconnect(this, &QTextEdit::cursorPositionChanged, this, &TextEditor::onCursorPositionChanged);
}

TextMessageEditorSpellChecker *TextEditor::spellChecker() const
{
    return m_highlighter->spellChecker();
}

void TextEditor::setSpellChecker(TextMessageEditorSpellChecker *spellChecker)
{
    m_highlighter->setSpellChecker(spellChecker);
}

void TextEditor::setTextCompleter(TextCompleter *completer)
{
    // A replaced completer could otherwise still insert its completions here. Passing null just
    // detaches the old one.
    if (m_completer)
        m_completer->disconnect(this);
    m_completer = completer;
    if (completer)
        connect(completer, &TextCompleter::complete, this, &TextEditor::completeText);
}

void TextEditor::rehighlight()
{
    m_highlighter->rehighlight();
}

bool TextEditor::isEmpty() const
{
    // Composed text is not yet in the document, so an empty document alone does not mean an empty
    // field. The Up key in keyPressEvent relies on this.
    if (m_undoStack->isInputMethodProcessing() && !m_undoStack->inputMethodText().isEmpty())
        return false;
    return document()->isEmpty();
}

bool TextEditor::hasSelection() const
{
    return textCursor().hasSelection();
}

QString TextEditor::selectedText() const
{
    const QTextCursor cursor = textCursor();
    return cursor.hasSelection() ? getPlainText(cursor) : QString();
}

// Converts the cursor's selection, not the whole document; callers that want everything pass
// wholeDocument(). The configuration chooses which extraction turns emoticons back into text.
QString TextEditor::getPlainText(const QTextCursor &cursor) const
{
    QString text = m_config->isSymbolicEmoticonsReplaceEnabled()
                       ? EmoticonUtils::extractRecoveredSymbolicEmoticonsPlainText(cursor)
                       : EmoticonUtils::extractRecoveredEmoticonsPlainText(cursor);
    // Line breaks inside a paragraph (Shift+Enter in the standard handling) too.
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QString TextEditor::messageText() const
{
    if (!m_undoStack->isInputMethodProcessing())
        return getPlainText(wholeDocument(document()));
    // The composed text is inserted into a clone, so that reading the message neither changes the
    // real document nor disturbs the composition.
    const std::unique_ptr<QTextDocument> copy(document()->clone());
    QTextCursor cursor(copy.get());
    // characterCount includes the closing paragraph separator, so the last valid position is one
    // less: "abc" counts 4 and ends at position 3.
    cursor.setPosition(qBound(0, m_undoStack->inputMethodStartPos(), copy->characterCount() - 1));
    cursor.insertText(m_undoStack->inputMethodText());
    return getPlainText(wholeDocument(copy.get()));
}

bool TextEditor::isUndoAvailable() const
{
    return m_undoStack->canUndo();
}

bool TextEditor::isRedoAvailable() const
{
    return m_undoStack->canRedo();
}

void TextEditor::doUndo()
{
    // Undoing changes the document and so fires contentsChange; with tracking on, the undo itself
    // would be recorded as a new edit. doRedo does the same for the same reason.
    QScopedValueRollback<bool> tracking(m_changeTracking, false);
    m_undoStack->undo();
}

void TextEditor::doRedo()
{
    QScopedValueRollback<bool> tracking(m_changeTracking, false);
    m_undoStack->redo();
}

void TextEditor::doInsert(const QString &text)
{
    // Ends a composition before the cursor is read, since committing it can change the document
    // and move the cursor.
    finishEdit();
    QTextCursor cursor = textCursor();
    // Empty text with a selection goes on, because inserting it deletes the selected text.
    if (!cursor.hasSelection() && text.isEmpty())
        return;
    m_undoStack->setTextInsertionOnlyModeEnabled(true);
    // The block joins the removal of the selection and the insertion into one contentsChange, sent
    // by endEditBlock. It therefore has to close while insertion-only mode is still on.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    m_undoStack->setTextInsertionOnlyModeEnabled(false);
    setTextCursor(cursor);
}

void TextEditor::doClear()
{
    setMessageText(QString());
}

void TextEditor::clearEditor()
{
    finishEdit();
    clear();
}

void TextEditor::doCopy()
{
    // Goes through getPlainText, so the clipboard gets emoticons as text and plain line breaks
    // instead of the document's object and separator characters.
    QGuiApplication::clipboard()->setText(getPlainText(textCursor()));
}

void TextEditor::doCut()
{
    doCopy();
    QTextCursor cursor = textCursor();
    // Runs with change tracking on, so the removal is recorded and can be undone.
    cursor.removeSelectedText();
    setTextCursor(cursor);
}

void TextEditor::finishEdit()
{
    QInputMethod *inputMethod = QGuiApplication::inputMethod();
    // Commit comes before reset, because resetting first would discard the text being composed.
    if (m_undoStack->isInputMethodProcessing())
        inputMethod->commit();
    inputMethod->reset();
    if (m_completer)
        m_completer->cancelCompletion();
}

// Inserts the emoticon as text through doInsert, so it replaces a selection and is recorded like
// other edits. With symbolic emoticons enabled the first sign is used, and an emoticon without
// signs is logged and skipped; otherwise its Unicode text is used. Null is ignored.
void TextEditor::insertEmoticon(const Emoticon *emoticon)
{
    if (!emoticon)
        return;
    QString text;
    if (m_config->isSymbolicEmoticonsReplaceEnabled()) {
        const QStringList &signs = emoticon->signInfo().signs();
        if (signs.isEmpty()) {
            qCritical() << "Attempting to add symbolic emoticon without symbolic representation";
            return;
        }
        text = signs.first();
    } else {
        text = emoticon->unicodeText();
    }
    doInsert(text);
}

void TextEditor::setMessageText(const QString &text)
{
    const bool hadSelection = hasSelection();
    {
        // Hides the intermediate states from listeners. Only this object's signals are blocked;
        // those of the document still arrive, so onContentsChange keeps m_messageText current, and
        // the signals held back are sent by hand at the end.
        const QSignalBlocker blocker(this);
        {
            QScopedValueRollback<bool> tracking(m_changeTracking, false);
            clearEditor();
            m_undoStack->reset();
        }
        if (!text.isEmpty()) {
            // Tracking is on again here, so the undo stack sees the new text arrive; clearStack
            // afterwards keeps the loading from being an undoable step.
            setPlainText(text);
            ensureCursorLineVisible();
            m_undoStack->clearStack();
        }
        // Text put back later goes after the text set here and before what the user types from now
        // on.
        m_putBackCursor.movePosition(QTextCursor::End);
    }
    if (hadSelection)
        emit selectionChanged();
    emit messageTextChanged();
    emit redoAvailable(false);
    emit undoAvailable(false);
}

// Inserts text at the put-back point as lines of its own, ahead of what was typed after that
// point. With "typed" in the field and the point at 0, putting back "foo" and then "bar" gives
// three lines: foo, bar, typed.
void TextEditor::putBackText(const QString &text)
{
    if (text.isEmpty())
        return;
    const int position = m_putBackCursor.position();
    QString inserted = text;
    // A break is added only where a neighbour needs it: in front unless the point already starts a
    // line, behind only when text follows.
    if (position > 0 && document()->characterAt(position - 1) != QChar::ParagraphSeparator)
        inserted.prepend(QLatin1Char('\n'));
    if (position < document()->characterCount() - 1)
        inserted.append(QLatin1Char('\n'));
    // The typed text after the point stays as it is (emoticons of the inserted text may
    // shrink it); the user's cursor moves on with it when it stood right at the point.
    const int tail = document()->characterCount() - position;
    QTextCursor inserter(document());
    inserter.setPosition(position);
    m_undoStack->setTextInsertionOnlyModeEnabled(true);
    inserter.beginEditBlock();
    inserter.insertText(inserted);
    inserter.endEditBlock();
    m_undoStack->setTextInsertionOnlyModeEnabled(false);
    // Counted from the end, and set by hand because this cursor does not move with insertions at
    // its position. For "typed" and an inserted "foo" with its break, the tail is 6 and the new
    // count 10, so the point becomes 4, the start of "typed".
    m_putBackCursor.setPosition(document()->characterCount() - tail);
    ensureCursorLineVisible();
}

// The caller takes over the returned object. The selection is stored as start and end, so
// restoring puts the cursor at the end of it whichever way it was made.
TextMessageEditorSnapshotImpl *TextEditor::makeSnapshot() const
{
    const QTextCursor cursor = textCursor();
    return new TextMessageEditorSnapshotImpl(m_undoStack->makeSnapshot(),
                                             IndexRange(cursor.selectionStart(), cursor.selectionEnd()), m_monospaced);
}

// Replaces content, history, font mode and selection by those of the snapshot; null gives an empty
// field with the normal font. As in setMessageText, signals are held back until the state is
// complete.
void TextEditor::restoreFromSnapshot(const TextMessageEditorSnapshotImpl *snapshot)
{
    const bool hadSelection = hasSelection();
    {
        const QSignalBlocker blocker(this);
        QScopedValueRollback<bool> tracking(m_changeTracking, false);
        clearEditor();
        if (snapshot) {
            setMonospacedFontEnabled(snapshot->isMonospaced());
            m_undoStack->restoreFromSnapshot(snapshot->undoStackSnapshot());
            // The undo stack has to be restored first, since the stored selection is clamped to
            // the length of the document as it is now.
            const qint64 last = document()->characterCount() - 1;
            QTextCursor cursor(document());
            cursor.setPosition(int(qBound<qint64>(qint64(0), snapshot->selection().startIndex(), last)));
            cursor.setPosition(int(qBound<qint64>(qint64(0), snapshot->selection().endIndex(), last)), QTextCursor::KeepAnchor);
            setTextCursor(cursor);
        } else {
            setMonospacedFontEnabled(false);
            m_undoStack->reset();
        }
        m_putBackCursor.movePosition(QTextCursor::End);
    }
    // Reported when there was a selection before or there is one now, even if both cover the same
    // range.
    if (hadSelection || hasSelection())
        emit selectionChanged();
    emit messageTextChanged();
    emit undoAvailable(isUndoAvailable());
    emit redoAvailable(isRedoAvailable());
}

void TextEditor::setMonospacedFontEnabled(bool enabled)
{
    if (enabled == m_monospaced)
        return;
    m_monospaced = enabled;
    updateFont();
}

void TextEditor::updateFont()
{
    setFont(m_monospaced ? m_config->monospacedFont(this) : m_config->font(this));
}

void TextEditor::onConfigUpdated()
{
    updateFont();
    const Qt::LayoutDirection direction = m_config->layoutDirection();
    if (direction != layoutDirection())
        setLayoutDirection(direction);
}

void TextEditor::onContentsChange(int position, int charsRemoved, int charsAdded)
{
    // The command is made before the text is refreshed, so slots of messageTextChanged find the
    // undo stack up to date.
    if (m_changeTracking)
        m_undoStack->createUndoCommandForContentsChange(position, charsRemoved, charsAdded);
    if (charsRemoved + charsAdded > 0)
        refreshPlainText();
}

void TextEditor::refreshPlainText()
{
    QString text = messageText();
    // Qt also reports pure format changes as characters removed and added; the comparison keeps
    // those from being announced as new text.
    if (text == m_messageText)
        return;
    m_messageText = std::move(text);
    emit messageTextChanged();
}

// The document can get a new layout object, so the size connection is moved from the old one to
// the new one. The constructor calls this for the first layout.
void TextEditor::onDocumentLayoutChanged()
{
    if (m_documentLayout)
        m_documentLayout->disconnect(this);
    m_documentLayout = document()->documentLayout();
    connect(m_documentLayout, &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &TextEditor::onDocumentSizeChanged);
}

void TextEditor::onDocumentSizeChanged(const QSizeF &size)
{
    const QSizeF previous = m_lastDocumentSize;
    m_lastDocumentSize = size;
    // Only the height matters for the size hint, so a change of width alone stops here. The lines
    // are recounted before updateGeometry, which makes the parent layout ask for the hint again.
    if (qFuzzyCompare(previous.height(), size.height()))
        return;
    recountLines();
    updateGeometry();
}

void TextEditor::recountLines()
{
    int count = 0;
    // Counts the lines after wrapping, so one long paragraph can add several. The result is at
    // least 1, which keeps an empty field one line high.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += block.layout() ? block.layout()->lineCount() : block.lineCount();
    m_lineCount = qMax(1, count);
}

int TextEditor::lineHeight() const
{
    return fontMetrics().lineSpacing();
}

QSize TextEditor::sizeHint() const
{
    const int width = parentWidget() ? parentWidget()->width() : QTextEdit::sizeHint().width();
    const int margins = 2 * qCeil(document()->documentMargin());
    // Grows with the text up to MaxVisibleLines. Below that limit, 3 lines of 16 pixels with a
    // document margin of 4 give 3 * 16 + 2 * 4 = 56.
    return QSize(width, qMin(m_lineCount, MaxVisibleLines) * lineHeight() + margins);
}

QSize TextEditor::minimumSizeHint() const
{
    const int margins = 2 * qCeil(document()->documentMargin());
    return QSize(200, lineHeight() + margins + DpiInfo(this).dipToLogicalY(5));
}

// Scrolls down just far enough to show the line with the end of the selection, and never up. A
// block that has not been laid out has no valid line, which is logged and leaves the scroll
// position alone.
void TextEditor::ensureCursorLineVisible()
{
    const int position = textCursor().selectionEnd();
    const QTextBlock block = document()->findBlock(position);
    QTextLayout *layout = block.layout();
    const QTextLine line = layout ? layout->lineForTextPosition(position - block.position()) : QTextLine();
    if (!line.isValid()) {
        qWarning() << "QTextLine is invalid";
        return;
    }
    const int bottom =
        qCeil(qCeil(document()->documentMargin()) + layout->position().y() + line.y() + line.height());
    // The scroll value that puts the line's bottom at the widget's lower edge. A bottom of 130 in
    // a height of 100 gives 30: a bar at 10 moves to 30, one at 50 stays.
    const int target = bottom - height();
    QScrollBar *bar = verticalScrollBar();
    if (target > bar->value())
        bar->setValue(qMin(target, bar->maximum()));
}

void TextEditor::onCursorPositionChanged()
{
    if (!m_completer)
        return;
    QTextCursor cursor = textCursor();
    // Collapses a copy of the cursor to the start of the selection, so that the rectangle and the
    // position given to the completer belong to the same place.
    cursor.setPosition(cursor.selectionStart());
    m_completer->showAvailableCompletions(this, cursorRect(cursor), document(), cursor.position());
}

void TextEditor::completeText(int startPos, const QString &text)
{
    QTextCursor cursor = textCursor();
    // Selects from the end of the user's selection back to startPos, so the insertion replaces the
    // typed beginning. With ":smi" typed from 0 and startPos 0, the range 0 to 4 is replaced.
    cursor.setPosition(cursor.selectionEnd());
    cursor.setPosition(qBound(0, startPos, document()->characterCount() - 1), QTextCursor::KeepAnchor);
    cursor.insertText(text);
    setTextCursor(cursor);
}

// Differs from QTextEdit::cursorForPosition in giving a null cursor when the point is not on text,
// instead of the nearest position.
QTextCursor TextEditor::cursorForPositionExact(const QPoint &point) const
{
    const QScrollBar *horizontal = horizontalScrollBar();
    // In a right-to-left layout the horizontal bar counts from the other side, so its value is
    // mirrored before the point is moved into document coordinates.
    const int dx = isRightToLeft() ? horizontal->maximum() - horizontal->value() : horizontal->value();
    const QPointF documentPoint(point.x() + dx, point.y() + verticalScrollBar()->value());
    const int position = document()->documentLayout()->hitTest(documentPoint, Qt::ExactHit);
    if (position == -1)
        return QTextCursor();
    QTextCursor cursor(document());
    cursor.setPosition(position);
    return cursor;
}

// Finds the token under a point by cutting out the stretch between white space and letting the
// checker split only that. Block edges and embedded objects end the stretch too. The token is null
// without a checker or when the point hits no text.
TextToken TextEditor::textTokenAtPos(const QPoint &point) const
{
    const TextMessageEditorSpellChecker *checker = spellChecker();
    if (!checker)
        return TextToken();
    QTextCursor cursor = cursorForPositionExact(point);
    if (cursor.isNull())
        return TextToken();
    const int position = cursor.position();
    Utils::expandTextCursorToFirstWhiteSpaces(&cursor, Utils::ExpandToLeft | Utils::ExpandToRight
                                                           | Utils::BlockEdgesAreWhiteSpace
                                                           | Utils::ObjectsAreWhiteSpace);
    if (!cursor.hasSelection())
        return TextToken();
    const int start = cursor.selectionStart();
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    const TextToken token = checker->tokenAtPosition(text, position - start);
    if (token.isNull())
        return TextToken();
    // The checker counts from the start of the stretch. In "see teh cat" a hit at 5 gives the
    // stretch from 4 and the local position 1; a token at 0 there becomes 4 in the document.
    return TextToken(token.type(), token.text(), start + token.position());
}

// Combines a dead key with the vowel after it and returns true when the key is used up. An acute
// dead key followed by Shift+E gives É. Followed by B it gives the bare accent, and B is then
// handled as a normal key because the result is false.
bool TextEditor::checkForAccents(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_CapsLock) {
        s_capsLock = !s_capsLock;
        return false;
    }
    if (isNeutralKey(key))
        return false;
    // Tested before the general dead-key case, which would only make the key pending again;
    // pressing it twice inserts one bare accent. A different dead key replaces the pending one.
    if (m_deadKey != 0 && key == m_deadKey) {
        insertPlainText(QString(QChar(deadKeyAccents(m_deadKey)->accent)));
        m_deadKey = 0;
        return true;
    }
    if (deadKeyAccents(key)) {
        m_deadKey = key;
        return true;
    }
    if (m_deadKey == 0)
        return false;
    const DeadKeyAccents *accents = deadKeyAccents(m_deadKey);
    m_deadKey = 0;
    for (int i = 0; i < int(std::size(kVowelKeys)); ++i) {
        if (kVowelKeys[i] == key) {
            const bool upper = event->modifiers().testFlag(Qt::ShiftModifier) || s_capsLock;
            insertPlainText(QString(QChar(upper ? accents->upper[i] : accents->lower[i])));
            return true;
        }
    }
    insertPlainText(QString(QChar(accents->accent)));
    // Space only serves to release the accent, so it is used up and types nothing itself.
    return key == Qt::Key_Space;
}

void TextEditor::keyPressEvent(QKeyEvent *event)
{
    if (checkForAccents(event))
        return;

    LinuxKeyCompose *compose = LinuxKeyCompose::globalInstance();
    QString description;
    // Keys are passed on even while the compose key is held, as this comes before the
    // m_composeKeyHeld check; that check then keeps them from being typed.
    compose->startProcessingKeyEventToBuffer(event, &description);
    const QString composed = compose->getValueByShortcutString(description);
    if (!composed.isEmpty()) {
        insertPlainText(composed);
        return;
    }
    if (m_composeKeyHeld)
        return;

    // These shortcuts are taken before the base class, which would copy the document's own form
    // and use the document's history, which is disabled.
    if (event->matches(QKeySequence::Cut)) {
        doCut();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        doCopy();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        doUndo();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        doRedo();
        return;
    }

    const int key = event->key();
    // Comes before the Enter and Escape handling below, so that with an open completion list Enter
    // accepts the entry instead of sending, and Escape closes the list instead of cancelling the
    // edit.
    if (m_completer && m_completer->isActive()) {
        switch (key) {
        case Qt::Key_Escape:
            m_completer->cancelCompletion();
            return;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_completer->completeCurrent();
            return;
        case Qt::Key_Up:
            m_completer->highlightPrevCompletion();
            return;
        case Qt::Key_Down:
            m_completer->highlightNextCompletion();
            return;
        default:
            break;
        }
    }

    if (EnterKeyBehaviorExecutor::isSendRequested(event, m_config)) {
        // Commits a running composition first, so that the message is read from a settled
        // document.
        finishEdit();
        emit sendOrUpdateMessage(messageText());
        return;
    }
    if (EnterKeyBehaviorExecutor::isNewLineRequested(event, m_config)) {
        QTextCursor cursor = textCursor();
        cursor.insertText(QStringLiteral("\n"));
        setTextCursor(cursor);
        // The base class does not see this key, so the new line has to be scrolled into view here.
        ensureCursorLineVisible();
        return;
    }
    if (key == Qt::Key_Up && isEmpty()) {
        emit editLastTextMessageRequested();
        return;
    }
    if (key == Qt::Key_Multi_key) {
        m_composeKeyHeld = true;
        return;
    }
    if (key == Qt::Key_Escape) {
        emit cancelTextMessageEditingRequested();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TextEditor::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Multi_key)
        m_composeKeyHeld = false;
    QTextEdit::keyReleaseEvent(event);
}

void TextEditor::inputMethodEvent(QInputMethodEvent *event)
{
    {
        // Tracking is off because the undo stack records this event through its own pair of calls,
        // one before and one after the base class applies it. With tracking on, committed text
        // would be recorded twice.
        QScopedValueRollback<bool> tracking(m_changeTracking, false);
        m_undoStack->beginInputMethodProcessing();
        QTextEdit::inputMethodEvent(event);
        m_undoStack->createUndoCommandForInputMethodEvent(*event);
    }
    // Composed text can change without a change of the document, so the message text is compared
    // here as well.
    refreshPlainText();
}

void TextEditor::focusInEvent(QFocusEvent *event)
{
    // The keyboard layout may have changed while the focus was elsewhere.
    LinuxKeyCompose::globalInstance()->invalidateInputLanguage();
    QTextEdit::focusInEvent(event);
}

void TextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    ContextMenu::popup(textTokenAtPos(event->pos()), this, event->globalPos());
}

bool TextEditor::canInsertFromMimeData(const QMimeData *source) const
{
    // Files are tested first because a file list can also offer text, which would otherwise be
    // accepted even when sending files is not allowed. Data with both text and an image counts as
    // text.
    if (MimeUtil::containsLocalFiles(source))
        return m_config->isSendFilesAllowed();
    if (QTextEdit::canInsertFromMimeData(source))
        return true;
    if (source->hasImage())
        return m_config->isSendFilesAllowed();
    return false;
}

// Follows the order of canInsertFromMimeData: files, then text, then an image. Files and images
// are not inserted but handed on by signal. File data is dropped when sending is not allowed, so
// its paths do not end up in the message as text.
void TextEditor::insertFromMimeData(const QMimeData *source)
{
    finishEdit();
    if (MimeUtil::containsLocalFiles(source)) {
        if (!m_config->isSendFilesAllowed())
            return;
        const QStringList paths = MimeUtil::toLocalFilesPathsRecursively(source, MaxDroppedFilesPerItem);
        if (!paths.isEmpty())
            emit sendFiles(paths);
        return;
    }
    if (QTextEdit::canInsertFromMimeData(source)) {
        // Rich text is never inserted as such.
        doInsert(source->text());
        return;
    }
    if (source->hasImage() && m_config->isSendFilesAllowed())
        emit sendImage(qvariant_cast<QImage>(source->imageData()));
}

} // namespace text_message_editor_gui_impl
