/*
 * Keeps the message widget's texts in one table that is expanded twice: here into the declarations
 * of ActionTexts, and in the source file into their definitions. The table takes the name of
 * another macro as X and applies it to each row. For example, the row openLink yields the
 * declaration static QString openLink() here and, there, a body that picks among its eleven texts.
 * A new row therefore adds a function without further edits, and callers use it as
 * ActionTexts::openLink(). The table macro stays defined after this header because the source file
 * needs it.
 */
#pragma once

#include <QString>

// The texts of the message widget's menus, link handling and actions, one row per
// function: X(function, English, German, Spanish, French, Hungarian, Romanian, Russian,
// Turkish, Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out.
#define OMBRIX_MESSAGE_ACTION_TEXTS(X) \
    X(openLink, "Open Link", "Link öffnen", "Abrir enlace", "Ouvrir le lien", "Hivatkozás megnyitása", "Deschide linkul", "Открыть ссылку", "Bağlantıyı aç", "Відкрити посилання", "Mở liên kết", "打开链接") \
    X(copyLink, "Copy Link", "Link kopieren", "Copiar enlace", "Copier le lien", "Hivatkozás másolása", "Copiază linkul", "Копировать ссылку", "Bağlantıyı kopyala", "Копіювати посилання", "Sao chép liên kết", "复制链接") \
    X(copySelection, "Copy Selection", "Auswahl kopieren", "Copiar selección", "Copier la sélection", "Kijelölés másolása", "Copiază selecția", "Копировать выделенное", "Seçimi kopyala", "Копіювати виділене", "Sao chép vùng chọn", "复制所选内容") \
    X(copyImage, "Copy Image", "Bild kopieren", "Copiar imagen", "Copier l'image", "Kép másolása", "Copiază imaginea", "Копировать изображение", "Resmi kopyala", "Копіювати зображення", "Sao chép ảnh", "复制图片") \
    X(saveImageAs, "Save Image As", "Bild speichern unter", "Guardar imagen como", "Enregistrer l'image sous", "Kép mentése másként", "Salvează imaginea ca", "Сохранить изображение как", "Resmi farklı kaydet", "Зберегти зображення як", "Lưu ảnh thành", "图片另存为") \
    X(copyImageAddress, "Copy Image Address", "Bildadresse kopieren", "Copiar dirección de la imagen", "Copier l'adresse de l'image", "Kép címének másolása", "Copiază adresa imaginii", "Копировать адрес изображения", "Resim adresini kopyala", "Копіювати адресу зображення", "Sao chép địa chỉ ảnh", "复制图片地址") \
    X(copyAsText, "Copy as Text", "Als Text kopieren", "Copiar como texto", "Copier comme texte", "Másolás szövegként", "Copiază ca text", "Копировать как текст", "Metin olarak kopyala", "Копіювати як текст", "Sao chép dạng văn bản", "复制为文本") \
    X(selectText, "Select Text", "Text auswählen", "Seleccionar texto", "Sélectionner le texte", "Szöveg kijelölése", "Selectează textul", "Выделить текст", "Metni seç", "Виділити текст", "Chọn văn bản", "选择文本") \
    X(markAllCommentsAsRead, "Mark All Comments as Read", "Alle Kommentare als gelesen markieren", "Marcar todos los comentarios como leídos", "Marquer tous les commentaires comme lus", "Minden hozzászólás olvasottnak jelölése", "Marchează toate comentariile ca citite", "Отметить все комментарии как прочитанные", "Tüm yorumları okundu olarak işaretle", "Позначити всі коментарі як прочитані", "Đánh dấu tất cả bình luận là đã đọc", "将所有评论标记为已读") \
    X(textMessage, "Text Message", "Nachricht", "Mensaje", "Message", "Üzenet", "Mesaj", "Сообщение", "Mesaj", "Повідомлення", "Tin nhắn", "消息") \
    X(userNotFound, "User not found", "Benutzer nicht gefunden", "Usuario no encontrado", "Utilisateur introuvable", "A felhasználó nem található", "Utilizatorul nu a fost găsit", "Пользователь не найден", "Kullanıcı bulunamadı", "Користувача не знайдено", "Không tìm thấy người dùng", "未找到用户") \
    X(roomNotFound, "Room not found", "Raum nicht gefunden", "Sala no encontrada", "Salon introuvable", "A szoba nem található", "Camera nu a fost găsită", "Чат не найден", "Oda bulunamadı", "Чат не знайдено", "Không tìm thấy phòng", "未找到聊天室") \
    X(messageNotFound, "Message not found", "Nachricht nicht gefunden", "Mensaje no encontrado", "Message introuvable", "Az üzenet nem található", "Mesajul nu a fost găsit", "Сообщение не найдено", "Mesaj bulunamadı", "Повідомлення не знайдено", "Không tìm thấy tin nhắn", "未找到消息") \
    X(attachmentNotFound, "Attachment not found", "Anhang nicht gefunden", "Adjunto no encontrado", "Pièce jointe introuvable", "A melléklet nem található", "Atașamentul nu a fost găsit", "Вложение не найдено", "Ek bulunamadı", "Вкладення не знайдено", "Không tìm thấy tệp đính kèm", "未找到附件") \
    X(replaceExistingFile, "%1 already exists. Do you want to replace it?", "%1 existiert bereits. Möchten Sie die Datei ersetzen?", "%1 ya existe. ¿Desea reemplazarlo?", "%1 existe déjà. Voulez-vous le remplacer ?", "%1 már létezik. Lecseréli?", "%1 există deja. Doriți să îl înlocuiți?", "%1 уже существует. Заменить?", "%1 zaten var. Değiştirmek istiyor musunuz?", "%1 вже існує. Замінити?", "%1 đã tồn tại. Bạn có muốn thay thế không?", "%1 已存在。要替换它吗？") \
    X(noOneHasRead, "No one has read this message yet.", "Noch niemand hat diese Nachricht gelesen.", "Nadie ha leído este mensaje todavía.", "Personne n'a encore lu ce message.", "Ezt az üzenetet még senki sem olvasta.", "Nimeni nu a citit încă acest mesaj.", "Это сообщение ещё никто не прочитал.", "Bu mesajı henüz kimse okumadı.", "Це повідомлення ще ніхто не прочитав.", "Chưa ai đọc tin nhắn này.", "还没有人读过这条消息。") \
    X(readByOne, "Message was read by %1 user", "Nachricht wurde von %1 Benutzer gelesen", "Mensaje leído por %1 usuario", "Message lu par %1 utilisateur", "Az üzenetet %1 felhasználó olvasta", "Mesaj citit de %1 utilizator", "Сообщение прочитал %1 пользователь", "Mesaj %1 kullanıcı tarafından okundu", "Повідомлення прочитав %1 користувач", "Tin nhắn đã được %1 người đọc", "消息已被 %1 位用户阅读") \
    X(readByMany, "Message was read by %1 users", "Nachricht wurde von %1 Benutzern gelesen", "Mensaje leído por %1 usuarios", "Message lu par %1 utilisateurs", "Az üzenetet %1 felhasználó olvasta", "Mesaj citit de %1 utilizatori", "Сообщение прочитали %1 пользователей", "Mesaj %1 kullanıcı tarafından okundu", "Повідомлення прочитали %1 користувачів", "Tin nhắn đã được %1 người đọc", "消息已被 %1 位用户阅读") \
    X(readDelayIn, ", in ", ", nach ", ", en ", ", en ", ", ", ", în ", ", через ", ", ", ", через ", ", sau ", "，用时 ") \
    X(zeroSeconds, "0s", "0 s", "0 s", "0 s", "0 mp", "0 s", "0 с", "0 sn", "0 с", "0 giây", "0秒") \
    X(daysUnit, "d", " T", " d", " j", " n", " z", " д", " g", " д", " ngày", "天") \
    X(hoursUnit, "h", " Std", " h", " h", " ó", " h", " ч", " sa", " год", " giờ", "小时") \
    X(minutesUnit, "m", " min", " min", " min", " p", " min", " мин", " dk", " хв", " phút", "分") \
    X(secondsUnit, "s", " s", " s", " s", " mp", " s", " с", " sn", " с", " giây", "秒") \
    X(reactingUsers, "Reacting users", "Reagierende Benutzer", "Usuarios que reaccionaron", "Utilisateurs ayant réagi", "Reagáló felhasználók", "Utilizatori care au reacționat", "Отреагировавшие пользователи", "Tepki veren kullanıcılar", "Користувачі, що відреагували", "Người dùng đã bày tỏ cảm xúc", "做出回应的用户") \
    X(saveImageFailed, "The image could not be saved.", "Das Bild konnte nicht gespeichert werden.", "No se pudo guardar la imagen.", "L'image n'a pas pu être enregistrée.", "A kép mentése nem sikerült.", "Imaginea nu a putut fi salvată.", "Не удалось сохранить изображение.", "Resim kaydedilemedi.", "Не вдалося зберегти зображення.", "Không thể lưu ảnh.", "无法保存图片。")

namespace text_message_widget_impl {

// A stateless holder: the members are static, so no object is needed. Some texts are templates or
// fragments that the caller completes. Those with %1 need an arg() call, as replaceExistingFile
// gets the file name from SaveImageAction. The unit texts and readDelayIn carry their own spaces
// and punctuation, which differ by language: the hours unit is "h" in English but " Std" with a
// leading space in German. Trimming these strings would change the composed text. The text
// saveImageAs has no ellipsis, as its action appends one.
struct ActionTexts
{
// Uses the function name alone and swallows the texts through the variadic part, so a row with a
// missing or surplus text still compiles here. The defining macro in the source file names twelve
// parameters, and a row with another count fails there. Neither macro can notice two languages in
// swapped places, so the order within a row must be kept by hand. A further language needs a new
// parameter and Tr entry in that macro and a new text in each row.
#define OMBRIX_MESSAGE_ACTION_TEXT_DECLARE(name, ...) static QString name();
    // The expansion brings its own semicolons, hence none after it. The first argument of a row
    // becomes a member name, so it must be a valid identifier and occur once: a repeated name
    // would declare the same function twice and fail to compile. In the table, each row but the
    // last ends with a backslash, which must be the last character of its line. A line comment
    // between the rows would swallow the rows after it, since the joined lines count as one.
    OMBRIX_MESSAGE_ACTION_TEXTS(OMBRIX_MESSAGE_ACTION_TEXT_DECLARE)
#undef OMBRIX_MESSAGE_ACTION_TEXT_DECLARE
};

} // namespace text_message_widget_impl
