/*
 * Supplies the widget's translated texts and picks the plural form that fits a count. A count is
 * turned into an index by the display language's rule, and the index selects one part of a
 * "|"-separated row.
 */
#include "impl/Msg.h"

#include "internationalization/Tr.h"

#include <QStringList>

namespace text_message_widget_impl {

OMBRIX_TEXT_MESSAGE_WIDGET_TEXTS(OMBRIX_TR_MSG_TEXT)

namespace {

// The index of the plural form that a language uses for a count, by its common rule.
int pluralIndex(Tr::LanguageId language, qint64 count)
{
    const qint64 n = count < 0 ? -count : count;
    switch (language) {
    case Tr::Russian:
    case Tr::Ukrainian:
        // The last two digits are checked as well as the last one: 21 gives form 0 and 22 form 1,
        // but 11 and 12 give form 2.
        if (n % 10 == 1 && n % 100 != 11)
            return 0;
        if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
            return 1;
        return 2;
    case Tr::Romanian:
        if (n == 1)
            return 0;
        // 0, 2 to 19 and 101 to 119 take form 1; 20 and 100 take form 2.
        if (n == 0 || (n % 100 >= 1 && n % 100 <= 19))
            return 1;
        return 2;
    case Tr::French:
        return n <= 1 ? 0 : 1;
    case Tr::Hungarian:
    case Tr::Turkish:
    case Tr::Vietnamese:
    case Tr::Chinese:
        return 0;
    case Tr::English:
    case Tr::German:
    case Tr::Spanish:
        return n == 1 ? 0 : 1;
    }
    return n == 1 ? 0 : 1;
}

} // namespace

QString Msg::pluralForm(const QString &forms, qint64 count)
{
    const QStringList parts = forms.split(QLatin1Char('|'));
    const int index = pluralIndex(Tr::displayLanguage(), count);
    // The index is capped at the last part, so a row with fewer forms than the rule expects still
    // yields a text. split() returns at least one part, even for an empty row, so at() has
    // something to return.
    return parts.at(qMin<qsizetype>(index, parts.size() - 1));
}

QString Msg::commentsCount(qint64 count)
{
    // No separator is added here, since the forms bring their own leading space.
    return QString::number(count) + pluralForm(comment_forms(), count);
}

} // namespace text_message_widget_impl
