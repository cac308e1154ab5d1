#pragma once

#include <QString>

// The texts of the meeting time dialog, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_MEETING_DIALOG_TEXTS(X) \
    X(meeting_time_and_duration, "Meeting time & Duration", "Besprechungszeit & Dauer", "Hora y duración de la reunión", "Heure et durée de la réunion", "Megbeszélés időpontja és időtartama", "Ora și durata întâlnirii", "Время и продолжительность встречи", "Toplantı saati ve süresi", "Час і тривалість зустрічі", nullptr, "会议时间和时长") \
    X(apply, "Apply", "Übernehmen", "Aplicar", "Appliquer", "Alkalmaz", "Aplicați", "Применить", "Uygula", "Застосувати", nullptr, "应用") \
    X(now, "Now", "Jetzt", "Ahora", "Maintenant", "Most", "Acum", "Сейчас", "Şimdi", "Зараз", nullptr, "现在") \
    X(revert, "Revert", "Zurücksetzen", "Revertir", "Rétablir", "Visszaállítás", "Reveniți", "Вернуть", "Geri al", "Повернути", nullptr, "还原")

namespace meeting_date_time_duration_dialog_impl {

struct Msg
{
#define OMBRIX_MEETING_DIALOG_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MEETING_DIALOG_TEXTS(OMBRIX_MEETING_DIALOG_TEXT_DECLARE)
#undef OMBRIX_MEETING_DIALOG_TEXT_DECLARE
};

} // namespace meeting_date_time_duration_dialog_impl
