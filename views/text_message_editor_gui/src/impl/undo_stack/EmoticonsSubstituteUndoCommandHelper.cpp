/*
 * Searches the surroundings of a change for emoticons to swap and packs the finds into one child
 * command, without touching the document itself. The entry method picks the mode from the editor's
 * configuration. Unicode mode searches the touched words; symbolic mode walks from one control
 * word to the next, since "/smile" and "/nosmile" decide whether the stretch behind them shows
 * pictures or codes. Both collect entries through the same list builder, and no entries means no
 * command.
 */
#include "impl/undo_stack/EmoticonsSubstituteUndoCommandHelper.h"

#include "impl/TextEditor.h"
#include "impl/Utils.h"
#include "impl/undo_stack/UndoStack.h"

#include "EmoticonUtils.h"
#include "TextMessageEditorViewConfig.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace text_message_editor_gui_impl {

namespace {

// Also tells the two control words apart: "/nosmile" has no slash right before "smile", so it does
// not contain this.
const QString kSmile = QStringLiteral("/smile");

// The match took the blank or object after the word (not just the paragraph's end).
bool endsWithSeparator(const QTextCursor &control)
{
    const QString text = control.selectedText();
    return !text.isEmpty() && !text.endsWith(QLatin1String("smile"));
}

// Every control word holds "smile": a plain search rules them out far faster than the
// expression scanning the document on every keystroke.
bool mayHoldControlWords(const QTextDocument *document)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().contains(QLatin1String("smile")))
            return true;
    }
    return false;
}

} // namespace

const QRegularExpression EmoticonsSubstituteUndoCommandHelper::m_controlRegExp =
    EmoticonsSubstituteUndoCommandHelper::controlRegExp();

EmoticonsSubstituteUndoCommandHelper::EmoticonsSubstituteUndoCommandHelper(UndoStack *stack)
    : m_stack(stack)
{
}

QRegularExpression EmoticonsSubstituteUndoCommandHelper::controlRegExp()
{
    // The separators on both sides belong to the match, so neither "/smiles" nor "a/smile" counts.
    // The document is searched paragraph by paragraph, which makes ^ and $ paragraph edges.
    return QRegularExpression(QStringLiteral("(?:^|\\s|%1)(?:/nosmile|/smile)(?:\\s|%1|$)")
                                  .arg(QChar(QChar::ObjectReplacementCharacter)));
}

UndoCommandBase *EmoticonsSubstituteUndoCommandHelper::createEmoticonsSubstituteCommandsIfNeededInRange(
    int firstPosition, int secondPosition, UndoCommandBase *parent) const
{
    QTextDocument *document = m_stack->textDocument();
    if (document->isEmpty())
        return nullptr;
    QTextCursor cursor(document);
    Utils::select(&cursor, firstPosition, secondPosition);
    if (m_stack->textEdit()->config()->isSymbolicEmoticonsReplaceEnabled())
        return createUndoCommandForSymbolicEmoticons(cursor, parent);
    return createUndoCommandForUnicodeEmoticons(cursor, parent);
}

UndoCommandBase *EmoticonsSubstituteUndoCommandHelper::createUndoCommandForUnicodeEmoticons(
    const QTextCursor &cursor, UndoCommandBase *parent) const
{
    // Widened both ways, as an emoji can span several characters of which the change touched only
    // some. Control words play no role in this mode.
    QTextCursor word(cursor);
    Utils::expandTextCursorToFirstWhiteSpaces(&word, Utils::ExpandToLeft | Utils::ExpandToRight
                                                         | Utils::BlockEdgesAreWhiteSpace
                                                         | Utils::ObjectsAreWhiteSpace);
    QList<EmoticonSubstitutionInfo> list = getEmoticonsSubstitutionList(word, true, true);
    if (list.isEmpty())
        return nullptr;
    return new EmoticonsSubstituteUndoCommand(std::move(list), m_stack, parent);
}

UndoCommandBase *EmoticonsSubstituteUndoCommandHelper::createUndoCommandForSymbolicEmoticons(
    const QTextCursor &cursor, UndoCommandBase *parent) const
{
    bool enabled = isEmoticonsEnabledAtPos(cursor);
    // The search starts at the range's end, so this marks the first control word after the change;
    // one typed or removed within the range can affect the text up to there.
    const QTextCursor end = nextControl(cursor, nullptr);

    QTextCursor scan(cursor.document());
    scan.setPosition(cursor.selectionStart());
    Utils::expandTextCursorToFirstWhiteSpaces(&scan, Utils::ExpandToLeft | Utils::BlockEdgesAreWhiteSpace
                                                         | Utils::ObjectsAreWhiteSpace | Utils::MoveCursorOnly);

    QList<EmoticonSubstitutionInfo> list;
    QTextCursor search(scan);
    for (;;) {
        bool isSmile = false;
        const QTextCursor control = nextControl(search, &isSmile);
        // Stop at the end mark, and past it too: a control word found behind another may
        // lie beyond the mark.
        const bool last = control == end || !control.hasSelection()
                          || control.selectionStart() >= end.selectionStart();
        const int regionStart = scan.position();
        // A control word may start one character before the region, on the separator it shares
        // with the previous one. In "/nosmile /smile" the first match ends at 9 and the second
        // starts at 8; qMax then gives an empty region at 9 instead of one reaching back.
        scan.setPosition(qMax(regionStart, control.selectionStart()), QTextCursor::KeepAnchor);
        list += getEmoticonsSubstitutionList(scan, false, enabled);
        scan.setPosition(control.selectionEnd());
        // The control word just passed rules the next region. Without one isSmile is still false,
        // but then last is set and enabled is not read again.
        enabled = isSmile;
        if (last)
            break;
        // The blank that ends a control word may begin the next one.
        search.setPosition(control.selectionEnd() - (endsWithSeparator(control) ? 1 : 0));
    }
    if (list.isEmpty())
        return nullptr;
    return new EmoticonsSubstituteUndoCommand(std::move(list), m_stack, parent);
}

QList<EmoticonsSubstituteUndoCommandHelper::EmoticonSubstitutionInfo>
EmoticonsSubstituteUndoCommandHelper::getEmoticonsSubstitutionList(const QTextCursor &cursor, bool unicode,
                                                                   bool substitute)
{
    // Where codes are to stay text, the search is for pictures already there, so that they can
    // turn back. Unicode mode ignores substitute.
    const QList<EmoticonSearchResult> results = unicode      ? EmoticonUtils::findUnicodeEmoticons(cursor)
                                                : substitute ? EmoticonUtils::findSymbolicEmoticons(cursor)
                                                             : EmoticonUtils::findReplacedEmoticons(cursor);
    QList<EmoticonSubstitutionInfo> list;
    list.reserve(results.size());
    for (const EmoticonSearchResult &result : results) {
        // An entry without a text or an emoticon format could not be undone.
        if (result.text.isEmpty() || !EmoticonUtils::isEmoticonFormat(result.format))
            continue;
        list.append(EmoticonSubstitutionInfo{result.position, result.text, result.format, unicode || substitute});
    }
    return list;
}

bool EmoticonsSubstituteUndoCommandHelper::isEmoticonsEnabledAtPos(const QTextCursor &cursor)
{
    if (!mayHoldControlWords(cursor.document()))
        return true;
    // A backward search starts from the selection's start, so control words inside the changed
    // range do not count here; the walk in symbolic mode meets them.
    const QTextCursor found = cursor.document()->find(
        m_controlRegExp, cursor, QTextDocument::FindBackward | QTextDocument::FindCaseSensitively);
    return found.isNull() || found.selectedText().contains(kSmile);
}

QTextCursor EmoticonsSubstituteUndoCommandHelper::nextControl(const QTextCursor &cursor, bool *isSmile)
{
    QTextDocument *document = cursor.document();
    const QTextCursor found = mayHoldControlWords(document)
                                  ? document->find(m_controlRegExp, cursor, QTextDocument::FindCaseSensitively)
                                  : QTextCursor();
    // A cursor without a selection serves as the end mark: the last region then reaches the
    // document's end. isSmile is left as the caller set it.
    if (found.isNull()) {
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        return end;
    }
    if (isSmile)
        *isSmile = found.selectedText().contains(kSmile);
    return found;
}

} // namespace text_message_editor_gui_impl
