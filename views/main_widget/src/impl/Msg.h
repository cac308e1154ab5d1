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
    X(serverPortLabel, "Chat Server Port: ", "Chat-Server-Port: ", "Puerto del servidor de chat: ", "Port du serveur de chat : ", "Csevegőszerver portja: ", "Portul serverului de chat: ", "Порт сервера чата: ", "Sohbet sunucusu bağlantı noktası: ", "Порт сервера чату: ", "Cổng máy chủ trò chuyện: ", "聊天服务器端口：")

namespace main_widget_impl {

struct Msg
{
#define OMBRIX_MAIN_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MAIN_WIDGET_TEXTS(OMBRIX_MAIN_WIDGET_TEXT_DECLARE)
#undef OMBRIX_MAIN_WIDGET_TEXT_DECLARE
};

} // namespace main_widget_impl
