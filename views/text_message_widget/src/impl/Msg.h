#pragma once

#include <QString>

// The texts of the message widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals. A row of plural forms separates them
// with "|", in the order of the language's plural rule (Msg::pluralForm).
#define OMBRIX_TEXT_MESSAGE_WIDGET_TEXTS(X) \
    X(created_prefix, "Created: ", "Erstellt: ", "Creado: ", "Créé : ", "Létrehozva: ", "Creat: ", "Создано: ", "Oluşturuldu: ", "Створено: ", "Đã tạo: ", "创建于：") \
    X(edited_prefix, "Edited: ", "Bearbeitet: ", "Editado: ", "Modifié : ", "Szerkesztve: ", "Editat: ", "Изменено: ", "Düzenlendi: ", "Змінено: ", "Đã sửa: ", "编辑于：") \
    X(unread, "Unread", "Ungelesen", "No leído", "Non lu", "Olvasatlan", "Necitit", "Не прочитано", "Okunmadı", "Не прочитано", "Chưa đọc", "未读") \
    X(read_by_users, "Read by %1 users", "Gelesen von %1 Benutzern", "Leído por %1 usuarios", "Lu par %1 utilisateurs", "%1 felhasználó olvasta", "Citit de %1 utilizatori", "Прочитали пользователей: %1", "%1 kullanıcı okudu", "Прочитали користувачів: %1", "%1 người đã đọc", "已有 %1 位用户阅读") \
    X(read_prefix, "Read: ", "Gelesen: ", "Leído: ", "Lu : ", "Olvasva: ", "Citit: ", "Прочитано: ", "Okundu: ", "Прочитано: ", "Đã đọc: ", "已读：") \
    X(comment_forms, " comment| comments", " Kommentar| Kommentare", " comentario| comentarios", " commentaire| commentaires", " hozzászólás", " comentariu| comentarii| de comentarii", " комментарий| комментария| комментариев", " yorum", " коментар| коментарі| коментарів", " bình luận", " 条评论")

namespace text_message_widget_impl {

struct Msg
{
#define OMBRIX_TEXT_MESSAGE_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_TEXT_MESSAGE_WIDGET_TEXTS(OMBRIX_TEXT_MESSAGE_WIDGET_TEXT_DECLARE)
#undef OMBRIX_TEXT_MESSAGE_WIDGET_TEXT_DECLARE

    // The count in decimal followed by the comment word in the display language's form
    // for it: "1 comment", "2 comments".
    static QString commentsCount(qint64 count);
    // The form of a "|"-separated row that the display language uses for the count.
    static QString pluralForm(const QString &forms, qint64 count);
};

} // namespace text_message_widget_impl
