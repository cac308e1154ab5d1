#pragma once

#include "impl/undo_stack/EmoticonsSubstituteUndoCommand.h"

#include <QRegularExpression>

class QTextCursor;

namespace text_message_editor_gui_impl {

class UndoStack;

// Decides, after a change, which emoticons of the changed range turn into pictures (or, in
// symbolic mode after "/nosmile", back into codes), and records that as a child command of
// the change.
class EmoticonsSubstituteUndoCommandHelper
{
public:
    using EmoticonSubstitutionInfo = EmoticonsSubstituteUndoCommand::EmoticonSubstitutionInfo;

    explicit EmoticonsSubstituteUndoCommandHelper(UndoStack *stack);

    // The new child of the parent, or null when nothing is to be replaced.
    UndoCommandBase *createEmoticonsSubstituteCommandsIfNeededInRange(int firstPosition, int secondPosition,
                                                                      UndoCommandBase *parent) const;
    UndoCommandBase *createUndoCommandForUnicodeEmoticons(const QTextCursor &cursor, UndoCommandBase *parent) const;
    UndoCommandBase *createUndoCommandForSymbolicEmoticons(const QTextCursor &cursor, UndoCommandBase *parent) const;

    // Unicode: the emoji there; else with substitute the codes there, without it the objects.
    static QList<EmoticonSubstitutionInfo> getEmoticonsSubstitutionList(const QTextCursor &cursor, bool unicode,
                                                                        bool substitute);
    // No control word before the cursor, or the nearest one is "/smile".
    static bool isEmoticonsEnabledAtPos(const QTextCursor &cursor);
    // The first control word after the cursor; a cursor at the document's end without one.
    static QTextCursor nextControl(const QTextCursor &cursor, bool *isSmile);
    static QRegularExpression controlRegExp();

private:
    static const QRegularExpression m_controlRegExp;

    UndoStack *m_stack;
};

} // namespace text_message_editor_gui_impl
