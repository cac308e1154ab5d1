#pragma once

#include <QString>

// The texts of the room picker, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_SELECT_ROOMS_WIDGET_TEXTS(X) \
    X(no_chat_rooms_found, "No chat rooms found", "Keine Chaträume gefunden", "No se encontraron salas de chat", "Aucun salon de discussion trouvé", "Nem található csevegőszoba", "Nu s-au găsit camere de chat", "Чаты не найдены", "Sohbet odası bulunamadı", "Чатів не знайдено", nullptr, "未找到聊天室") \
    X(filter_by, "Filter by ", "Filtern nach ", "Filtrar por ", "Filtrer par ", "Szűrés: ", "Filtrare după ", "Фильтр по ", "Filtre: ", "Фільтр за ", nullptr, "筛选 ") \
    X(room, "room", "Raum", "sala", "salon", "szoba", "cameră", "комнате", "oda", "кімнатою", nullptr, "个聊天室") \
    X(rooms, "rooms", "Räumen", "salas", "salons", "szoba", "camere", "комнатам", "oda", "кімнатами", nullptr, "个聊天室") \
    X(no_filter_by_room, "No filter by room", "Kein Raumfilter", "Sin filtro por sala", "Aucun filtre par salon", "Nincs szobaszűrő", "Fără filtru după cameră", "Без фильтра по комнатам", "Oda filtresi yok", "Без фільтра за кімнатами", nullptr, "不按聊天室筛选")

namespace select_rooms_widget_impl {

struct Msg
{
#define OMBRIX_SELECT_ROOMS_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_SELECT_ROOMS_WIDGET_TEXTS(OMBRIX_SELECT_ROOMS_WIDGET_TEXT_DECLARE)
#undef OMBRIX_SELECT_ROOMS_WIDGET_TEXT_DECLARE
};

} // namespace select_rooms_widget_impl
