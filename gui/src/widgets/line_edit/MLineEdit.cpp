/*
 * Keeps the font choice in a static method, so that other code can get the same font without
 * creating an editor.
 */
#include "widgets/line_edit/MLineEdit.h"

#include "typography/FontUtil.h"
#include "typography/Typography.h"

MLineEdit::MLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setFont(editorFont());
    setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText);
}

QFont MLineEdit::editorFont()
{
    Typography *typography = Typography::global();
    return FontUtil::combineFontFamilies(typography->textEditFont(nullptr), typography->emojiFont());
}
