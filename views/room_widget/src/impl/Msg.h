#pragma once

#include <QString>

// The texts of the room widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ROOM_WIDGET_TEXTS(X) \
    X(messenger, "Messenger", "Messenger", "Mensajero", "Messagerie", "Üzenetküldő", "Mesagerie", "Мессенджер", "Mesajlaşma", "Месенджер", nullptr, "消息") \
    X(s_screen, "'s Screen", "s Bildschirm", " - Pantalla", " - Écran", " képernyője", " - Ecran", " - Экран", " Ekranı", " - Екран", nullptr, "的屏幕")

namespace room_widget_impl {

struct Msg
{
#define OMBRIX_ROOM_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_ROOM_WIDGET_TEXTS(OMBRIX_ROOM_WIDGET_TEXT_DECLARE)
#undef OMBRIX_ROOM_WIDGET_TEXT_DECLARE
};

} // namespace room_widget_impl
