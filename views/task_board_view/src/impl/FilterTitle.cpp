/*
 * Words a filter popup's title: 0 gives the no-filter text, 1 the singular word, any other count
 * the plural.
 */
#include "impl/EnumFilterOptionsWidget.h"

namespace task_board_view_impl {

QString filterTitle(qsizetype count, const QString &noFilterText, const QString &singular, const QString &plural)
{
    if (count == 0)
        return noFilterText;
    return Msg::filter_by() + QString::number(count) + QLatin1Char(' ') + (count == 1 ? singular : plural);
}

} // namespace task_board_view_impl
