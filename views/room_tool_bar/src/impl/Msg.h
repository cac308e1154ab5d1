#pragma once

#include <QString>

// The texts of the room tool bar, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ROOM_TOOL_BAR_TEXTS(X) \
    X(room_sidebar, "Room Sidebar", "Raum-Seitenleiste", "Barra lateral de la sala", "Barre latérale du salon", "Szoba oldalsáv", "Bara laterală a camerei", "Боковая панель комнаты", "Oda kenar çubuğu", "Бічна панель кімнати", nullptr, "房间侧栏") \
    X(show_room_sidebar, "Show Room Sidebar", "Raum-Seitenleiste anzeigen", "Mostrar barra lateral de la sala", "Afficher la barre latérale du salon", "Szoba oldalsáv megjelenítése", "Afișează bara laterală a camerei", "Показать боковую панель комнаты", "Oda kenar çubuğunu göster", "Показати бічну панель кімнати", nullptr, "显示房间侧栏") \
    X(hide_room_sidebar, "Hide Room Sidebar", "Raum-Seitenleiste ausblenden", "Ocultar barra lateral de la sala", "Masquer la barre latérale du salon", "Szoba oldalsáv elrejtése", "Ascunde bara laterală a camerei", "Скрыть боковую панель комнаты", "Oda kenar çubuğunu gizle", "Приховати бічну панель кімнати", nullptr, "隐藏房间侧栏")

namespace room_tool_bar_impl {

struct Msg
{
#define OMBRIX_ROOM_TOOL_BAR_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_ROOM_TOOL_BAR_TEXTS(OMBRIX_ROOM_TOOL_BAR_TEXT_DECLARE)
#undef OMBRIX_ROOM_TOOL_BAR_TEXT_DECLARE
};

} // namespace room_tool_bar_impl
