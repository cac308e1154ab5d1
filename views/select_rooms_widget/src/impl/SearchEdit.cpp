/*
 * Sets up the pickers' search field with a translated placeholder ending in dots and a clear
 * button.
 */
#include "impl/SearchEdit.h"

#include "internationalization/TrCommon.h"

namespace select_rooms_widget_impl {

SearchEdit::SearchEdit(QWidget *parent)
    : MLineEdit(parent)
{
    setPlaceholderText(TrCommon::search() + QStringLiteral("..."));
    setClearButtonEnabled(true);
}

} // namespace select_rooms_widget_impl
