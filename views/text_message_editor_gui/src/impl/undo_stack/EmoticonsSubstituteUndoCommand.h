#pragma once

#include "impl/undo_stack/UndoCommandBase.h"

#include <QString>
#include <QTextCharFormat>

namespace text_message_editor_gui_impl {

// Emoticons turned from text into pictures (or back) as a consequence of a change; a child
// of that change's command. Unlike other commands it changes the document on its first
// redo too: that is when the emoticon appears.
class EmoticonsSubstituteUndoCommand : public UndoCommandBase
{
public:
    struct EmoticonSubstitutionInfo
    {
        // In the document as it was before the command's first redo.
        qint64 position = 0;
        // The emoticon's text while it is text: its code or its emoji characters.
        QString text;
        QTextCharFormat format;
        // True: redo turns the text into the object; false: redo turns the object into text.
        bool substitute = true;
    };

    // Ascending positions.
    EmoticonsSubstituteUndoCommand(QList<EmoticonSubstitutionInfo> list, UndoStack *stack,
                                   UndoCommandBase *parent = nullptr);

    UndoCommandBase *clone() const override { return new EmoticonsSubstituteUndoCommand(*this); }

    const QList<EmoticonSubstitutionInfo> &substitutions() const { return m_list; }

protected:
    EmoticonsSubstituteUndoCommand(const EmoticonsSubstituteUndoCommand &other) = default;

    void doUndo() override { substituteEmoticons(true); }
    void doRedo() override { substituteEmoticons(false); }

private:
    void substituteEmoticons(bool undoing);

    QList<EmoticonSubstitutionInfo> m_list;
};

} // namespace text_message_editor_gui_impl
