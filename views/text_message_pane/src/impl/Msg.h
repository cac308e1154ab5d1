#pragma once

#include <QString>

// The texts of the message pane, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_TEXT_MESSAGE_PANE_TEXTS(X) \
    X(jump_to_date, "Jump to Date", "Zu Datum springen", "Ir a la fecha", "Aller à la date", "Ugrás dátumra", "Salt la dată", "Перейти к дате", "Tarihe git", "Перейти до дати", "Chuyển đến ngày", "跳转到日期") \
    X(beginning, "BEGINNING", "ANFANG", "INICIO", "DÉBUT", "ELEJE", "ÎNCEPUT", "НАЧАЛО", "BAŞLANGIÇ", "ПОЧАТОК", "ĐẦU", "开头") \
    X(end, "END", "ENDE", "FIN", "FIN", "VÉGE", "SFÂRȘIT", "КОНЕЦ", "SON", "КІНЕЦЬ", "CUỐI", "结尾") \
    X(close, "CLOSE", "SCHLIESSEN", "CERRAR", "FERMER", "BEZÁRÁS", "ÎNCHIDE", "ЗАКРЫТЬ", "KAPAT", "ЗАКРИТИ", "ĐÓNG", "关闭")

namespace text_message_pane_impl {

struct Msg
{
#define OMBRIX_TEXT_MESSAGE_PANE_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_TEXT_MESSAGE_PANE_TEXTS(OMBRIX_TEXT_MESSAGE_PANE_TEXT_DECLARE)
#undef OMBRIX_TEXT_MESSAGE_PANE_TEXT_DECLARE
};

} // namespace text_message_pane_impl
