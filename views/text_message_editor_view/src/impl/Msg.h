/*
 * Holds the composer's texts in one macro table and declares a function for each row. The table
 * takes another macro as its argument and applies it to each row, so the declarations here and the
 * expansion in Msg.cpp come from the same list and cannot drift apart. A new text therefore needs
 * just a new row. The row order has no effect on callers, who use the function name, but the order
 * of the languages within a row does matter: a missing translation stays as an empty literal, as
 * in attach_files, so that the Chinese text after it keeps its place.
 */
#pragma once

#include <QString>

// The composer's texts, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals. An empty entry falls back to English.
#define OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXTS(X) \
    X(write_a_message, "Write a message", "Nachricht schreiben", "Escribe un mensaje", "Écrire un message", "Üzenet írása", "Scrieți un mesaj", "Написать сообщение", "Bir mesaj yazın", "Написати повідомлення", "Viết tin nhắn", "输入消息") \
    X(discussion, "Discussion", "Diskussion", "Debate", "Discussion", "Megbeszélés", "Discuție", "Обсуждение", "Tartışma", "Обговорення", "Thảo luận", "讨论") \
    X(cancel_editing_tool_tip, "Cancel editing", "Bearbeitung abbrechen", "Cancelar la edición", "Annuler la modification", "Szerkesztés megszakítása", "Anulați editarea", "Отменить редактирование", "Düzenlemeyi iptal et", "Скасувати редагування", "Hủy chỉnh sửa", "取消编辑") \
    X(cancel_reply, "Cancel reply", "Antwort abbrechen", "Cancelar la respuesta", "Annuler la réponse", "Válasz megszakítása", "Anulați răspunsul", "Отменить ответ", "Yanıtı iptal et", "Скасувати відповідь", "Hủy trả lời", "取消回复") \
    X(cancel_editing_title, "Cancel Editing", "Bearbeitung abbrechen", "Cancelar edición", "Annuler la modification", "Szerkesztés megszakítása", "Anulare editare", "Отмена редактирования", "Düzenlemeyi İptal Et", "Скасування редагування", "Hủy chỉnh sửa", "取消编辑") \
    X(unsaved_changes_lost, "Unsaved changes made to the message will be lost.", "Nicht gespeicherte Änderungen an der Nachricht gehen verloren.", "Se perderán los cambios no guardados del mensaje.", "Les modifications non enregistrées du message seront perdues.", "Az üzenet nem mentett módosításai elvesznek.", "Modificările nesalvate ale mesajului se vor pierde.", "Несохранённые изменения сообщения будут потеряны.", "Mesajda kaydedilmemiş değişiklikler kaybolacak.", "Незбережені зміни повідомлення буде втрачено.", "Những thay đổi chưa lưu của tin nhắn sẽ bị mất.", "对消息所做的未保存更改将会丢失。") \
    X(send, "Send", "Senden", "Enviar", "Envoyer", "Küldés", "Trimiteți", "Отправить", "Gönder", "Надіслати", "Gửi", "发送") \
    X(update, "Update", "Aktualisieren", "Actualizar", "Mettre à jour", "Frissítés", "Actualizați", "Обновить", "Güncelle", "Оновити", "Cập nhật", "更新") \
    X(reply, "Reply", "Antworten", "Responder", "Répondre", "Válasz", "Răspundeți", "Ответить", "Yanıtla", "Відповісти", "Trả lời", "回复") \
    X(attach_files, "Attach Files", "Dateien anhängen", "Adjuntar archivos", "Joindre des fichiers", "Fájlok csatolása", "Atașați fișiere", "Прикрепить файлы", "Dosya ekle", "Прикріпити файли", "", "附加文件") \
    X(record_voice_message, "Record voice message", "Sprachnachricht aufnehmen", "Grabar mensaje de voz", "Enregistrer un message vocal", "Hangüzenet felvétele", "Înregistrați un mesaj vocal", "Записать голосовое сообщение", "Sesli mesaj kaydet", "Записати голосове повідомлення", "", "录制语音消息") \
    X(stop_recording, "Stop recording", "Aufnahme beenden", "Detener la grabación", "Arrêter l'enregistrement", "Felvétel leállítása", "Opriți înregistrarea", "Остановить запись", "Kaydı durdur", "Зупинити запис", "", "停止录制") \
    X(snipping_tool, "Snipping Tool", "Bildschirmausschnitt", "Recortes", "Outil Capture", "Képmetsző", "Instrument de decupare", "Ножницы", "Ekran Alıntısı Aracı", "Ножиці", "", "截图工具") \
    X(emoticons, "Emoticons", "Emoticons", "Emoticonos", "Émoticônes", "Hangulatjelek", "Emoticoane", "Смайлики", "İfadeler", "Смайлики", "", "表情") \
    X(select_files_to_send, "Select files to send", "Zu sendende Dateien auswählen", "Seleccione los archivos que desea enviar", "Sélectionnez les fichiers à envoyer", "Válassza ki a küldendő fájlokat", "Selectați fișierele de trimis", "Выберите файлы для отправки", "Gönderilecek dosyaları seçin", "Виберіть файли для надсилання", "", "选择要发送的文件") \
    X(recording_in_progress, "Recording in progress", "Aufnahme läuft", "Grabación en curso", "Enregistrement en cours", "Felvétel folyamatban", "Înregistrare în curs", "Идёт запись", "Kayıt sürüyor", "Триває запис", "Đang ghi âm", "正在录制") \
    X(messages_waiting_for_connection, "Messages waiting for the connection: %1", "Nachrichten warten auf die Verbindung: %1", "Mensajes en espera de la conexión: %1", "Messages en attente de la connexion : %1", "A kapcsolatra váró üzenetek: %1", "Mesaje care așteaptă conexiunea: %1", "Сообщения ждут подключения: %1", "Bağlantıyı bekleyen mesajlar: %1", "Повідомлення очікують на з'єднання: %1", "Tin nhắn đang chờ kết nối: %1", "等待连接的消息：%1") \
    X(sent_when_connection_returns, "Sent as soon as the connection returns:", "Werden gesendet, sobald die Verbindung wieder besteht:", "Se enviarán en cuanto vuelva la conexión:", "Seront envoyés dès le retour de la connexion :", "A kapcsolat visszatértekor elküldjük őket:", "Vor fi trimise imediat ce revine conexiunea:", "Будут отправлены, как только восстановится подключение:", "Bağlantı geri geldiğinde gönderilecek:", "Буде надіслано, щойно з'єднання відновиться:", "Sẽ được gửi ngay khi có lại kết nối:", "连接恢复后立即发送：") \
    X(failed_to_start_recording, "Failed to start recording", "Aufnahme konnte nicht gestartet werden", "No se pudo iniciar la grabación", "Impossible de démarrer l'enregistrement", "A felvétel nem indítható el", "Înregistrarea nu a putut porni", "Не удалось начать запись", "Kayıt başlatılamadı", "Не вдалося почати запис", "Không thể bắt đầu ghi âm", "无法开始录制") \

namespace text_message_editor_view_impl {

// Groups the texts as static functions, so no object is needed: the reply bar calls
// Msg::cancel_reply() for its tool tip. The functions take no arguments. A text with a
// placeholder, such as messages_waiting_for_connection, has its %1 in each language, and the
// caller has to fill in the value. Row names must be valid C++ identifiers and must differ, since
// the same member declared twice does not compile.
struct Msg
{
// Uses the first column and drops the translations through the variadic part. The row for send,
// for example, becomes static QString send(); and nothing else. The semicolon belongs here because
// the table puts nothing between its rows. Since the other columns are ignored, this expansion
// does not notice a row with too few or too many languages.
#define OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXT_DECLARE(name, ...) static QString name();
    // Each row of the table ends in a backslash, the last one too, so the empty line after the
    // table is what ends it; without that line the next line of code would become part of the
    // macro. A line comment between the rows would swallow the row below it for the same reason.
    // The helper macro is removed right after use, while the table stays defined because Msg.cpp
    // expands it again.
    OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXTS(OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXT_DECLARE)
#undef OMBRIX_TEXT_MESSAGE_EDITOR_VIEW_TEXT_DECLARE
};

} // namespace text_message_editor_view_impl
