#pragma once

#include <QString>

// The texts of the meetings view, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_MEETINGS_VIEW_TEXTS(X) \
    X(meetings, "Meetings", "Besprechungen", "Reuniones", "Réunions", "Megbeszélések", "Întâlniri", "Встречи", "Toplantılar", "Зустрічі", "Cuộc họp", "会议") \
    X(select_date, "Select date", "Datum auswählen", "Seleccionar fecha", "Choisir une date", "Dátum kiválasztása", "Selectați data", "Выберите дату", "Tarih seçin", "Виберіть дату", "Chọn ngày", "选择日期") \
    X(rooms_prefix, "Rooms: ", "Räume: ", "Salas: ", "Salons : ", "Szobák: ", "Camere: ", "Комнаты: ", "Odalar: ", "Кімнати: ", "Phòng: ", "聊天室：") \
    X(all, "All", "Alle", "Todas", "Tous", "Mind", "Toate", "Все", "Tümü", "Усі", "Tất cả", "全部") \
    X(room_prefix, "Room: ", "Raum: ", "Sala: ", "Salon : ", "Szoba: ", "Cameră: ", "Комната: ", "Oda: ", "Кімната: ", "Phòng: ", "聊天室：") \
    X(time_prefix, "Time: ", "Zeit: ", "Hora: ", "Heure : ", "Idő: ", "Ora: ", "Время: ", "Saat: ", "Час: ", "Thời gian: ", "时间：")

namespace meetings_view_impl {

struct Msg
{
#define OMBRIX_MEETINGS_VIEW_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MEETINGS_VIEW_TEXTS(OMBRIX_MEETINGS_VIEW_TEXT_DECLARE)
#undef OMBRIX_MEETINGS_VIEW_TEXT_DECLARE
};

} // namespace meetings_view_impl
