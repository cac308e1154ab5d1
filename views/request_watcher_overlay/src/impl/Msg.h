/*
 * Keeps the overlay's texts in one table macro that is expanded twice: below into the declarations
 * of Msg, and in Msg.cpp into their definitions. A new row therefore adds a function in both
 * places at once. The texts are matched to languages by position alone, so a row must keep the
 * column order and fill a gap with a null pointer, as the rows do for Vietnamese. Rows are joined
 * by a trailing backslash, which the last one omits; a line comment between them would swallow the
 * rows after it.
 */
#pragma once

#include <QString>

// The texts of the request watcher overlay, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_REQUEST_WATCHER_OVERLAY_TEXTS(X) \
    X(no_response_from_server, "No response from server", "Keine Antwort vom Server", "No hay respuesta del servidor", "Pas de réponse du serveur", "Nincs válasz a szervertől", "Niciun răspuns de la server", "Нет ответа от сервера", "Sunucudan yanıt yok", "Немає відповіді від сервера", nullptr, "服务器无响应") \
    X(stop_waiting, "Stop waiting", "Nicht mehr warten", "Dejar de esperar", "Arrêter d'attendre", "Várakozás leállítása", "Nu mai așteptați", "Прекратить ожидание", "Beklemeyi bırak", "Припинити очікування", nullptr, "停止等待") \
    X(response_error, "Response Error", "Antwortfehler", "Error de respuesta", "Erreur de réponse", "Válaszhiba", "Eroare de răspuns", "Ошибка ответа", "Yanıt hatası", "Помилка відповіді", nullptr, "响应错误") \
    X(the_server_returned_the_following_error, "The server returned the following error to your request", "Der Server hat auf Ihre Anfrage den folgenden Fehler zurückgegeben", "El servidor devolvió el siguiente error a su solicitud", "Le serveur a renvoyé l'erreur suivante à votre requête", "A szerver a következő hibát adta vissza a kérésére", "Serverul a returnat următoarea eroare la cererea dvs.", "Сервер вернул следующую ошибку на ваш запрос", "Sunucu isteğinize şu hatayı döndürdü", "Сервер повернув таку помилку на ваш запит", nullptr, "服务器对您的请求返回了以下错误") \
    X(the_request_is_not_supported_by_the_server, "The request is not supported by the server", "Die Anfrage wird vom Server nicht unterstützt", "El servidor no admite la solicitud", "La requête n'est pas prise en charge par le serveur", "A szerver nem támogatja a kérést", "Cererea nu este acceptată de server", "Запрос не поддерживается сервером", "İstek sunucu tarafından desteklenmiyor", "Запит не підтримується сервером", nullptr, "服务器不支持该请求") \
    X(a_server_update_may_help, "A server update may help.", "Eine Aktualisierung des Servers kann helfen.", "Una actualización del servidor puede ayudar.", "Une mise à jour du serveur peut aider.", "A szerver frissítése segíthet.", "O actualizare a serverului poate ajuta.", "Может помочь обновление сервера.", "Sunucu güncellemesi yardımcı olabilir.", "Може допомогти оновлення сервера.", nullptr, "更新服务器可能会有所帮助。")

namespace request_watcher_overlay_impl {

// Holds nothing but static functions, so callers need no instance: Msg::stop_waiting() gives the
// text.
struct Msg
{
// Takes the function name and drops the texts through the variadic part, so the stop_waiting row
// becomes static QString stop_waiting();. The semicolon belongs here because the rows carry none.
#define OMBRIX_REQUEST_WATCHER_OVERLAY_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_REQUEST_WATCHER_OVERLAY_TEXTS(OMBRIX_REQUEST_WATCHER_OVERLAY_TEXT_DECLARE)
#undef OMBRIX_REQUEST_WATCHER_OVERLAY_TEXT_DECLARE
};

} // namespace request_watcher_overlay_impl
