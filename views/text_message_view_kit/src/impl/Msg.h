/*
 * Holds the user-visible texts in one table macro and generates the accessor declarations from it.
 * The table takes the name of another macro as X and applies it to each row, so Msg below and the
 * source file that expands the table again work from the same list and cannot drift apart. A new
 * text therefore needs only a new row. The arguments are positional: a row has to give its texts
 * in the fixed language order, and every row but the last ends with a backslash, as the macro
 * would otherwise stop there.
 */
#pragma once

#include <QString>

// The texts of the text message view kit, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXTS(X) \
    X(issue_status, "Issue status", "Issue-Status", "Estado de la incidencia", "Statut du ticket", "Feladat állapota", "Starea sarcinii", "Статус задачи", "Görev durumu", "Статус задачі", "Trạng thái công việc", "问题状态") \
    X(issue_type, "Issue type", "Issue-Typ", "Tipo de incidencia", "Type de ticket", "Feladat típusa", "Tipul sarcinii", "Тип задачи", "Görev türü", "Тип задачі", "Loại công việc", "问题类型") \
    X(priority, "Priority", "Priorität", "Prioridad", "Priorité", "Prioritás", "Prioritate", "Приоритет", "Öncelik", "Пріоритет", "Mức ưu tiên", "优先级") \
    X(issue_status_prefix, "Issue Status: ", "Issue-Status: ", "Estado de la incidencia: ", "Statut du ticket : ", "Feladat állapota: ", "Starea sarcinii: ", "Статус задачи: ", "Görev durumu: ", "Статус задачі: ", "Trạng thái công việc: ", "问题状态：") \
    X(issue_type_prefix, "Issue Type: ", "Issue-Typ: ", "Tipo de incidencia: ", "Type de ticket : ", "Feladat típusa: ", "Tipul sarcinii: ", "Тип задачи: ", "Görev türü: ", "Тип задачі: ", "Loại công việc: ", "问题类型：") \
    X(issue_status_title, "Issue Status", "Issue-Status", "Estado de la incidencia", "Statut du ticket", "Feladat állapota", "Starea sarcinii", "Статус задачи", "Görev durumu", "Статус задачі", "Trạng thái công việc", "问题状态") \
    X(issue_type_title, "Issue Type", "Issue-Typ", "Tipo de incidencia", "Type de ticket", "Feladat típusa", "Tipul sarcinii", "Тип задачи", "Görev türü", "Тип задачі", "Loại công việc", "问题类型") \
    X(text_markup, "Text Markup", "Textauszeichnung", "Formato del texto", "Balisage du texte", "Szövegformázás", "Formatarea textului", "Разметка текста", "Metin biçimi", "Розмітка тексту", "Định dạng văn bản", "文本标记") \
    X(text_message_type, "Text Message Type", "Nachrichtentyp", "Tipo de mensaje", "Type de message", "Üzenet típusa", "Tipul mesajului", "Тип сообщения", "Mesaj türü", "Тип повідомлення", "Loại tin nhắn", "消息类型") \
    X(text_message_type_prefix, "Text Message Type: ", "Nachrichtentyp: ", "Tipo de mensaje: ", "Type de message : ", "Üzenet típusa: ", "Tipul mesajului: ", "Тип сообщения: ", "Mesaj türü: ", "Тип повідомлення: ", "Loại tin nhắn: ", "消息类型：") \
    X(meeting_date_time_duration, "Meeting Date Time Duration", "Datum, Uhrzeit und Dauer der Besprechung", "Fecha, hora y duración de la reunión", "Date, heure et durée de la réunion", "Megbeszélés dátuma, időpontja és időtartama", "Data, ora și durata întâlnirii", "Дата, время и продолжительность встречи", "Toplantı tarihi, saati ve süresi", "Дата, час і тривалість зустрічі", "Ngày, giờ và thời lượng cuộc họp", "会议日期、时间和时长") \
    X(issue_assignees, "Issue Assignees", "Zuständige", "Responsables de la incidencia", "Responsables du ticket", "Feladat felelősei", "Responsabilii sarcinii", "Исполнители задачи", "Görev atananları", "Виконавці задачі", "Người được giao việc", "问题负责人") \
    X(mark_as_read, "Mark as read", "Als gelesen markieren", "Marcar como leído", "Marquer comme lu", "Megjelölés olvasottként", "Marcați ca citit", "Отметить как прочитанное", "Okundu olarak işaretle", "Позначити як прочитане", "Đánh dấu đã đọc", "标记为已读") \
    X(all_rooms_marked_as_read, "All new messages in all rooms will be marked as read.", "Alle neuen Nachrichten in allen Räumen werden als gelesen markiert.", "Todos los mensajes nuevos de todas las salas se marcarán como leídos.", "Tous les nouveaux messages de tous les salons seront marqués comme lus.", "Az összes szoba összes új üzenete olvasottként lesz megjelölve.", "Toate mesajele noi din toate camerele vor fi marcate ca citite.", "Все новые сообщения во всех комнатах будут отмечены как прочитанные.", "Tüm odalardaki tüm yeni mesajlar okundu olarak işaretlenecek.", "Усі нові повідомлення в усіх кімнатах буде позначено як прочитані.", "Tất cả tin nhắn mới trong mọi phòng sẽ được đánh dấu đã đọc.", "所有房间中的所有新消息都将标记为已读。") \
    X(room_marked_as_read, "All new messages in the room %1 will be marked as read.", "Alle neuen Nachrichten im Raum %1 werden als gelesen markiert.", "Todos los mensajes nuevos de la sala %1 se marcarán como leídos.", "Tous les nouveaux messages du salon %1 seront marqués comme lus.", "A(z) %1 szoba összes új üzenete olvasottként lesz megjelölve.", "Toate mesajele noi din camera %1 vor fi marcate ca citite.", "Все новые сообщения в комнате %1 будут отмечены как прочитанные.", "%1 odasındaki tüm yeni mesajlar okundu olarak işaretlenecek.", "Усі нові повідомлення в кімнаті %1 буде позначено як прочитані.", "Tất cả tin nhắn mới trong phòng %1 sẽ được đánh dấu đã đọc.", "房间 %1 中的所有新消息都将标记为已读。") \
    X(marking_as_read, "Marking as read", "Als gelesen markieren", "Marcando como leído", "Marquage comme lu", "Megjelölés olvasottként", "Se marchează ca citit", "Отметка прочитанного", "Okundu olarak işaretleniyor", "Позначення прочитаного", "Đang đánh dấu đã đọc", "正在标记为已读") \
    X(marking_in_progress, "Marking text messages as read is in progress. Please wait...", "Die Nachrichten werden als gelesen markiert. Bitte warten...", "Se están marcando los mensajes como leídos. Espere, por favor...", "Les messages sont en cours de marquage comme lus. Veuillez patienter...", "Az üzenetek olvasottként jelölése folyamatban. Kérjük, várjon...", "Mesajele sunt marcate ca citite. Vă rugăm așteptați...", "Сообщения отмечаются как прочитанные. Пожалуйста, подождите...", "Mesajlar okundu olarak işaretleniyor. Lütfen bekleyin...", "Повідомлення позначаються як прочитані. Будь ласка, зачекайте...", "Đang đánh dấu tin nhắn là đã đọc. Vui lòng chờ...", "正在将消息标记为已读，请稍候...") \
    X(copy_message_link, "Copy Message Link", "Nachrichtenlink kopieren", "Copiar enlace del mensaje", "Copier le lien du message", "Üzenet hivatkozásának másolása", "Copiați linkul mesajului", "Копировать ссылку на сообщение", "Mesaj bağlantısını kopyala", "Копіювати посилання на повідомлення", "Sao chép liên kết tin nhắn", "复制消息链接")

namespace text_message_view_kit_impl {

// A namespace-like holder of static functions, without state, so callers write Msg::priority() and
// need no object. The texts are plain and not HTML: a caller that puts one into rich text escapes
// it first, as the confirmation box does. The text of room_marked_as_read() contains %1 in each
// language, and the caller fills it with arg(); a translation that lost the marker would lose the
// room name. The rows ending in _prefix bring their own colon and the spacing of their language,
// such as a space before the colon in French.
struct Msg
{
// Uses only the first argument of a row and lets the variadic part swallow the translations, so
// the priority row becomes "static QString priority();". The first argument must therefore be a
// valid and unused C++ identifier; a second row with the same name would declare the same function
// twice and not compile. Commas within a translation do no harm, since the preprocessor does not
// split arguments inside string literals.
#define OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    // No semicolon follows, because each expanded row brings its own. The helper macro is
    // undefined right after this use, so its name does not leak into the files that include this
    // header. The table macro has to stay defined, as the source file expands it once more with a
    // different row macro.
    OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXTS(OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_TEXT_MESSAGE_VIEW_KIT_TEXT_DECLARE
};

} // namespace text_message_view_kit_impl
