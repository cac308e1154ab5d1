/*
 * Keeps the translated texts in one macro table that is expanded with different row macros. Here
 * it yields the declarations of the static functions in Msg; the source file expands the same
 * table for their definitions. A row added to the table therefore gets both without a second edit,
 * and the two cannot drift apart.
 */
#pragma once

#include <QString>

// The texts of the network status widgets, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXTS(X) \
    X(udp_connection_state_tooltip, \
      "Current status of UDP connection between client and server.\nGreen - Ok.\nRed - Data flow may be interrupted.", \
      "Aktueller Status der UDP-Verbindung zwischen Client und Server.\nGrün - OK.\nRot - Der Datenfluss kann unterbrochen sein.", \
      "Estado actual de la conexión UDP entre el cliente y el servidor.\nVerde - Correcto.\nRojo - El flujo de datos puede interrumpirse.", \
      "État actuel de la connexion UDP entre le client et le serveur.\nVert - OK.\nRouge - Le flux de données peut être interrompu.", \
      "A kliens és a szerver közötti UDP-kapcsolat jelenlegi állapota.\nZöld - Rendben.\nPiros - Az adatforgalom megszakadhat.", \
      "Starea curentă a conexiunii UDP dintre client și server.\nVerde - OK.\nRoșu - Fluxul de date poate fi întrerupt.", \
      "Текущее состояние UDP-соединения между клиентом и сервером.\nЗелёный - в порядке.\nКрасный - поток данных может прерываться.", \
      "İstemci ile sunucu arasındaki UDP bağlantısının geçerli durumu.\nYeşil - Tamam.\nKırmızı - Veri akışı kesintiye uğrayabilir.", \
      "Поточний стан UDP-з'єднання між клієнтом і сервером.\nЗелений - усе гаразд.\nЧервоний - потік даних може перериватися.", \
      nullptr, \
      "客户端与服务器之间 UDP 连接的当前状态。\n绿色 - 正常。\n红色 - 数据流可能中断。")

namespace network_traffic_button_impl {

struct Msg
{
// Takes the function name from the first column and swallows the language columns through the
// variadic part, so a further language needs no change here.
#define OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXT_DECLARE(name, ...) static QString name();
    // Must stand before the #undef, since the row macro is needed at the moment of expansion.
    OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXTS(OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXT_DECLARE)
#undef OMBRIX_NETWORK_TRAFFIC_BUTTON_TEXT_DECLARE
};

} // namespace network_traffic_button_impl
