#pragma once

#include <QString>

// The texts of the user sessions dialog, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_USER_SESSIONS_TEXTS(X) \
    X(delete_session, "Delete session", "Sitzung löschen", "Eliminar sesión", "Supprimer la session", "Munkamenet törlése", "Ștergeți sesiunea", "Удалить сеанс", "Oturumu sil", "Видалити сеанс", nullptr, "删除会话") \
    X(client_type, "Client Type", "Client-Typ", "Tipo de cliente", "Type de client", "Klienstípus", "Tip de client", "Тип клиента", "İstemci türü", "Тип клієнта", nullptr, "客户端类型") \
    X(ipv4_no_connection, "IPv4: no connection", "IPv4: keine Verbindung", "IPv4: sin conexión", "IPv4 : aucune connexion", "IPv4: nincs kapcsolat", "IPv4: nicio conexiune", "IPv4: нет подключения", "IPv4: bağlantı yok", "IPv4: немає з'єднання", nullptr, "IPv4：无连接") \
    X(active_since, "Active since: ", "Aktiv seit: ", "Activa desde: ", "Active depuis : ", "Aktív ekkor óta: ", "Activă din: ", "Активен с: ", "Şu tarihten beri etkin: ", "Активний з: ", nullptr, "活动开始于：") \
    X(sessions, "Sessions", "Sitzungen", "Sesiones", "Sessions", "Munkamenetek", "Sesiuni", "Сеансы", "Oturumlar", "Сеанси", nullptr, "会话")

namespace user_session_infos_dialog_impl {

struct Msg
{
#define OMBRIX_USER_SESSIONS_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_USER_SESSIONS_TEXTS(OMBRIX_USER_SESSIONS_TEXT_DECLARE)
#undef OMBRIX_USER_SESSIONS_TEXT_DECLARE
};

} // namespace user_session_infos_dialog_impl
