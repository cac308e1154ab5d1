#pragma once

#include <QString>

// The texts of the loginless request overlay, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXTS(X) \
    X(cannot_connect_to_the_server, "Cannot connect to the server: %1. Make sure the server is running and the hostname and port number are correct.", "Verbindung zum Server nicht möglich: %1. Stellen Sie sicher, dass der Server läuft und Hostname und Portnummer stimmen.", "No se puede conectar con el servidor: %1. Asegúrese de que el servidor esté en funcionamiento y de que el nombre de host y el número de puerto sean correctos.", "Impossible de se connecter au serveur : %1. Vérifiez que le serveur fonctionne et que le nom d'hôte et le numéro de port sont corrects.", "Nem lehet csatlakozni a szerverhez: %1. Győződjön meg arról, hogy a szerver fut, és a gépnév és a portszám helyes.", "Nu se poate conecta la server: %1. Asigurați-vă că serverul rulează și că numele gazdei și numărul portului sunt corecte.", "Не удаётся подключиться к серверу: %1. Убедитесь, что сервер запущен, а имя хоста и номер порта указаны верно.", "Sunucuya bağlanılamıyor: %1. Sunucunun çalıştığından, ana bilgisayar adının ve bağlantı noktası numarasının doğru olduğundan emin olun.", "Не вдається підключитися до сервера: %1. Переконайтеся, що сервер працює, а ім'я хоста й номер порту правильні.", nullptr, "无法连接到服务器：%1。请确认服务器正在运行，并且主机名和端口号正确。")

namespace loginless_request_overlay_impl {

struct Msg
{
#define OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXTS(OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXT_DECLARE)
#undef OMBRIX_LOGINLESS_REQUEST_OVERLAY_TEXT_DECLARE
};

} // namespace loginless_request_overlay_impl
