#pragma once

#include <QString>

// The texts of message search, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_SEARCH_VIEW_KIT_TEXTS(X) \
    X(allRooms, "All Rooms", "Alle Räume", "Todas las salas", "Tous les salons", "Összes szoba", "Toate camerele", "Все комнаты", "Tüm odalar", "Усі кімнати", nullptr, "所有房间") \
    X(currentRoom, "Current", "Aktuell", "Actual", "Actuel", "Aktuális", "Curentă", "Текущая", "Geçerli", "Поточна", nullptr, "当前") \
    X(selectedRooms, "Selected \u25BC", "Ausgewählt \u25BC", "Seleccionadas \u25BC", "Sélection \u25BC", "Kiválasztott \u25BC", "Selectate \u25BC", "Выбранные \u25BC", "Seçili \u25BC", "Вибрані \u25BC", nullptr, "已选 \u25BC") \
    X(selectRooms, "Select Rooms", "Räume auswählen", "Seleccionar salas", "Choisir les salons", "Szobák kiválasztása", "Selectați camerele", "Выбор комнат", "Odaları seç", "Вибір кімнат", nullptr, "选择房间") \
    X(ok, "OK", "OK", "Aceptar", "OK", "OK", "OK", "ОК", "Tamam", "OK", nullptr, "确定")

namespace search_view_kit_impl {

struct Msg
{
#define OMBRIX_SEARCH_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_SEARCH_VIEW_KIT_TEXTS(OMBRIX_SEARCH_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_SEARCH_VIEW_KIT_TEXT_DECLARE
};

} // namespace search_view_kit_impl
