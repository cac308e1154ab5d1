/*
 * Keeps the main widget's texts in one macro list, so that a text's function name and its
 * translations stand in the same row. The list takes another macro X and applies it to each row;
 * here X turns a row into the declaration of a static function that returns a QString. Because the
 * list macro stays defined after the include, a source file can pass another X and get the same
 * rows with their translations. A new row therefore adds a declaration here and also reaches
 * whatever else expands the list.
 */
#pragma once

#include <QString>

// The texts of the main widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out.
#define OMBRIX_MAIN_WIDGET_TEXTS(X) \
    X(loading, "Loading", "Wird geladen", "Cargando", "Chargement", "Betöltés", "Se încarcă", "Загрузка", "Yükleniyor", "Завантаження", "Đang tải", "正在加载") \
    X(handshakeFailed, "Client-Server Handshake Failed", "Handshake zwischen Client und Server fehlgeschlagen", "Falló el protocolo de enlace entre cliente y servidor", "Échec de la négociation client-serveur", "Sikertelen kliens–szerver kézfogás", "Negocierea client-server a eșuat", "Не удалось согласование клиента с сервером", "İstemci-sunucu el sıkışması başarısız", "Не вдалося узгодження клієнта із сервером", "Bắt tay máy khách - máy chủ thất bại", "客户端与服务器握手失败") \
    X(changeYourPassword, "Change Your Password", "Ändern Sie Ihr Passwort", "Cambie su contraseña", "Changez votre mot de passe", "Változtassa meg jelszavát", "Schimbați-vă parola", "Смените пароль", "Parolanızı değiştirin", "Змініть пароль", "Đổi mật khẩu của bạn", "更改您的密码") \
    X(pleaseChangeYourPassword, "Please change your password to continue.", "Bitte ändern Sie Ihr Passwort, um fortzufahren.", "Cambie su contraseña para continuar.", "Veuillez changer votre mot de passe pour continuer.", "A folytatáshoz változtassa meg jelszavát.", "Schimbați-vă parola pentru a continua.", "Чтобы продолжить, смените пароль.", "Devam etmek için lütfen parolanızı değiştirin.", "Щоб продовжити, змініть пароль.", "Vui lòng đổi mật khẩu để tiếp tục.", "请更改密码以继续。") \
    X(passwordChanged, "Password changed successfully", "Passwort erfolgreich geändert", "Contraseña cambiada correctamente", "Mot de passe modifié avec succès", "A jelszó sikeresen megváltozott", "Parola a fost schimbată cu succes", "Пароль успешно изменён", "Parola başarıyla değiştirildi", "Пароль успішно змінено", "Đã đổi mật khẩu thành công", "密码已成功更改") \
    X(profileLabel, "Profile: ", "Profil: ", "Perfil: ", "Profil : ", "Profil: ", "Profil: ", "Профиль: ", "Profil: ", "Профіль: ", "Hồ sơ: ", "配置文件：") \
    X(userNameLabel, "Username: ", "Benutzername: ", "Nombre de usuario: ", "Nom d'utilisateur : ", "Felhasználónév: ", "Nume de utilizator: ", "Имя пользователя: ", "Kullanıcı adı: ", "Ім'я користувача: ", "Tên người dùng: ", "用户名：") \
    X(serverHostLabel, "Chat Server Host: ", "Chat-Server-Host: ", "Host del servidor de chat: ", "Hôte du serveur de chat : ", "Csevegőszerver gazdagépe: ", "Gazda serverului de chat: ", "Хост сервера чата: ", "Sohbet sunucusu ana bilgisayarı: ", "Хост сервера чату: ", "Máy chủ trò chuyện: ", "聊天服务器主机：") \
    X(serverPortLabel, "Chat Server Port: ", "Chat-Server-Port: ", "Puerto del servidor de chat: ", "Port du serveur de chat : ", "Csevegőszerver portja: ", "Portul serverului de chat: ", "Порт сервера чата: ", "Sohbet sunucusu bağlantı noktası: ", "Порт сервера чату: ", "Cổng máy chủ trò chuyện: ", "聊天服务器端口：") \
    X(diskFull, "The disk is full: new messages cannot be saved on this computer. Free some disk space; the missing messages are then fetched from the server again.", "Der Datenträger ist voll: Neue Nachrichten können auf diesem Computer nicht gespeichert werden. Geben Sie Speicherplatz frei; fehlende Nachrichten werden dann erneut vom Server geholt.", "El disco está lleno: los mensajes nuevos no se pueden guardar en este equipo. Libere espacio en el disco; los mensajes que faltan se volverán a obtener del servidor.", "Le disque est plein : les nouveaux messages ne peuvent pas être enregistrés sur cet ordinateur. Libérez de l'espace disque ; les messages manquants seront alors récupérés à nouveau depuis le serveur.", "A lemez megtelt: az új üzenetek nem menthetők erre a számítógépre. Szabadítson fel lemezterületet; a hiányzó üzenetek ezután újra letöltődnek a szerverről.", "Discul este plin: mesajele noi nu pot fi salvate pe acest computer. Eliberați spațiu pe disc; mesajele lipsă vor fi apoi preluate din nou de pe server.", "Диск заполнен: новые сообщения не удаётся сохранить на этом компьютере. Освободите место на диске; недостающие сообщения будут снова загружены с сервера.", "Disk dolu: yeni iletiler bu bilgisayara kaydedilemiyor. Diskte yer açın; eksik iletiler ardından sunucudan yeniden alınacak.", "Диск заповнено: нові повідомлення не вдається зберегти на цьому комп'ютері. Звільніть місце на диску; відсутні повідомлення буде знову отримано із сервера.", "Ổ đĩa đã đầy: không thể lưu tin nhắn mới trên máy tính này. Hãy giải phóng dung lượng ổ đĩa; các tin nhắn bị thiếu sẽ được tải lại từ máy chủ.", "磁盘已满：新消息无法保存到这台电脑上。请释放磁盘空间；缺少的消息随后会从服务器重新获取。")

namespace main_widget_impl {

// Has static functions and no data, so callers write Msg::diskFull() without an object, as the
// storage notice does for its label. The text comes back as a QString by value, which the caller
// may keep or change.
struct Msg
{
// The first argument of a row becomes the function name and the variadic rest, the eleven texts,
// is dropped: the loading row gives "static QString loading();". A language left out with nullptr
// makes no difference to the declaration. The semicolon belongs to this macro, since the rows
// follow one another without a separator.
#define OMBRIX_MAIN_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    // Expands to ten declarations in list order. The list is a single logical line, so a new last
    // row needs a backslash at the end of the row before it; without one the macro would end there
    // and the new row would be read as ordinary code. A // comment between the rows would swallow
    // the rows joined after it.
    OMBRIX_MAIN_WIDGET_TEXTS(OMBRIX_MAIN_WIDGET_TEXT_DECLARE)
#undef OMBRIX_MAIN_WIDGET_TEXT_DECLARE
};

} // namespace main_widget_impl
