/*
 * Configures the inherited line edit once; the dots are appended to the translated word.
 */
#include "SearchEdit.h"

#include "internationalization/TrCommon.h"

SearchEdit::SearchEdit(QWidget *parent)
    : MLineEdit(parent)
{
    setPlaceholderText(TrCommon::search() + QStringLiteral("..."));
    setClearButtonEnabled(true);
}
