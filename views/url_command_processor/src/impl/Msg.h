/*
 * Keeps the user-visible texts in one table macro that is expanded twice: here into the
 * declarations of Msg and in Msg.cpp into their definitions. A new text therefore needs just one
 * new row, and declaration and definition can't drift apart. The columns are matched by position,
 * so a swapped pair of translations compiles but shows the wrong language. The placeholders are
 * filled by the callers: in mediaQuestion %1 is the room and %2 the profile, and some translations
 * name %2 first, so the numbers and not their order in the sentence must be kept.
 */
#pragma once

#include <QString>

// The texts of the URL command processor, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr shows the English text.
#define OMBRIX_URL_COMMAND_PROCESSOR_TEXTS(X) \
    X(confirmTitle, "Link from Outside", "Link von außen", "Enlace externo", "Lien externe", "Külső hivatkozás", "Link din exterior", "Внешняя ссылка", "Dışarıdan bağlantı", "Зовнішнє посилання", "Liên kết bên ngoài", "外部链接") \
    X(replaceLogin, "A link asks to change the login of the profile \"%1\".", "Ein Link möchte die Anmeldung des Profils „%1“ ändern.", "Un enlace quiere cambiar el inicio de sesión del perfil «%1».", "Un lien veut modifier la connexion du profil « %1 ».", "Egy hivatkozás módosítaná a(z) „%1” profil bejelentkezését.", "Un link vrea să schimbe autentificarea profilului „%1”.", "Ссылка хочет изменить вход профиля «%1».", "Bir bağlantı \"%1\" profilinin girişini değiştirmek istiyor.", "Посилання хоче змінити вхід профілю «%1».", "Một liên kết muốn thay đổi đăng nhập của hồ sơ \"%1\".", "一个链接要更改配置文件“%1”的登录信息。") \
    X(serverChange, "Server: %1 becomes %2", "Server: %1 wird zu %2", "Servidor: %1 pasa a ser %2", "Serveur : %1 devient %2", "Szerver: %1 helyett %2", "Server: %1 devine %2", "Сервер: %1 станет %2", "Sunucu: %1, %2 olur", "Сервер: %1 стане %2", "Máy chủ: %1 thành %2", "服务器：%1 变为 %2") \
    X(userChange, "User: %1 becomes %2", "Benutzer: %1 wird zu %2", "Usuario: %1 pasa a ser %2", "Utilisateur : %1 devient %2", "Felhasználó: %1 helyett %2", "Utilizator: %1 devine %2", "Пользователь: %1 станет %2", "Kullanıcı: %1, %2 olur", "Користувач: %1 стане %2", "Người dùng: %1 thành %2", "用户：%1 变为 %2") \
    X(passwordChange, "The stored password is replaced.", "Das gespeicherte Passwort wird ersetzt.", "Se reemplaza la contraseña guardada.", "Le mot de passe enregistré est remplacé.", "A tárolt jelszó lecserélődik.", "Parola salvată este înlocuită.", "Сохранённый пароль будет заменён.", "Kayıtlı parola değiştirilir.", "Збережений пароль буде замінено.", "Mật khẩu đã lưu sẽ bị thay thế.", "已保存的密码将被替换。") \
    X(proxyChange, "Proxy: %1 becomes %2", "Proxy: %1 wird zu %2", "Proxy: %1 pasa a ser %2", "Proxy : %1 devient %2", "Proxy: %1 helyett %2", "Proxy: %1 devine %2", "Прокси: %1 станет %2", "Vekil sunucu: %1, %2 olur", "Проксі: %1 стане %2", "Proxy: %1 thành %2", "代理：%1 变为 %2") \
    X(applyQuestion, "Apply the change?", "Änderung übernehmen?", "¿Aplicar el cambio?", "Appliquer la modification ?", "Alkalmazza a módosítást?", "Aplicați modificarea?", "Применить изменение?", "Değişiklik uygulansın mı?", "Застосувати зміну?", "Áp dụng thay đổi?", "应用此更改？") \
    X(mediaQuestion, "A link asks to switch on your microphone or camera in the room \"%1\" of the profile \"%2\". Switch them on?", "Ein Link möchte Ihr Mikrofon oder Ihre Kamera im Raum „%1“ des Profils „%2“ einschalten. Einschalten?", "Un enlace quiere encender su micrófono o cámara en la sala «%1» del perfil «%2». ¿Encenderlos?", "Un lien veut activer votre micro ou votre caméra dans le salon « %1 » du profil « %2 ». Les activer ?", "Egy hivatkozás bekapcsolná a mikrofonját vagy kameráját a(z) „%2” profil „%1” szobájában. Bekapcsolja?", "Un link vrea să pornească microfonul sau camera în camera „%1” a profilului „%2”. Le porniți?", "Ссылка хочет включить ваш микрофон или камеру в комнате «%1» профиля «%2». Включить?", "Bir bağlantı \"%2\" profilinin \"%1\" odasında mikrofonunuzu veya kameranızı açmak istiyor. Açılsın mı?", "Посилання хоче увімкнути ваш мікрофон або камеру в кімнаті «%1» профілю «%2». Увімкнути?", "Một liên kết muốn bật micrô hoặc camera của bạn trong phòng \"%1\" của hồ sơ \"%2\". Bật chúng?", "一个链接要在配置文件“%2”的房间“%1”中打开您的麦克风或摄像头。要打开吗？") \
    X(none, "none", "keiner", "ninguno", "aucun", "nincs", "niciunul", "нет", "yok", "немає", "không có", "无")

namespace url_command_processor_impl {

// Has static functions only, so callers write Msg::mediaQuestion() and need no object. Each
// returns a QString with its placeholders still open, to be filled with arg().
struct Msg
{
// Uses the function name alone and swallows the translations through the variadic part. A row with
// a missing column would thus pass here, but the definition macro in Msg.cpp takes a fixed number
// of arguments and rejects it.
#define OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DECLARE(name, ...) static QString name();
    // Each row becomes one declaration, for example static QString applyQuestion(); for the
    // applyQuestion row. The helper macro is removed right after, while the table stays defined
    // because Msg.cpp expands it again.
    OMBRIX_URL_COMMAND_PROCESSOR_TEXTS(OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DECLARE)
#undef OMBRIX_URL_COMMAND_PROCESSOR_TEXT_DECLARE
};

} // namespace url_command_processor_impl
