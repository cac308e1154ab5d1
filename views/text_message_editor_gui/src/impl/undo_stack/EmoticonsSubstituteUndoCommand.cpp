/*
 * Swaps emoticon texts and picture objects in the document and the text model, one list entry at a
 * time. Undo and redo share one loop, where the entry's flag and the direction together decide
 * which way it goes. Model and document get the same replacement at the same place, so that
 * positions hold for both.
 */
#include "impl/undo_stack/EmoticonsSubstituteUndoCommand.h"

#include "impl/StringWithEmoticons.h"
#include "impl/Utils.h"

#include <QTextCursor>

namespace text_message_editor_gui_impl {

EmoticonsSubstituteUndoCommand::EmoticonsSubstituteUndoCommand(QList<EmoticonSubstitutionInfo> list,
                                                               UndoStack *stack, UndoCommandBase *parent)
    : UndoCommandBase(stack, EmoticonsSubstituteCommand, parent)
    , m_list(std::move(list))
{
}

void EmoticonsSubstituteUndoCommand::substituteEmoticons(bool undoing)
{
    QTextCursor cursor(document());
    StringWithEmoticons *model = stringPtr();
    qint64 shift = 0;
    for (const EmoticonSubstitutionInfo &entry : std::as_const(m_list)) {
        // Recorded positions precede the change: with two-character codes at 2 and 6, redo
        // shortens the first by one, so the second is replaced at 5.
        const int p = int(entry.position + shift);
        const int length = int(entry.text.size());
        qint64 delta;
        // Holds when a substitution is undone or a reverse one redone: an object, one character
        // long, stands here.
        if (entry.substitute == undoing) {
            Utils::select(&cursor, p, p + 1);
            cursor.insertText(entry.text);
            model->replace(p, 1, StringWithEmoticons(entry.text));
            delta = length - 1;
        } else {
            Utils::select(&cursor, p, p + length);
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), entry.format);
            model->replace(p, length, StringWithEmoticons::fromEmoticon(entry.format));
            delta = 1 - length;
        }
        // Undoing in list order brings each later entry back to its recorded position.
        if (!undoing)
            shift += delta;
    }
}

} // namespace text_message_editor_gui_impl
