#pragma once

#include <QString>

class Tr;

// The texts of the find-user panel, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out, which
// then shows the English text.
#define OMBRIX_FIND_USER_TEXTS(X) \
    X(caption, "Username or User Display Name", "Benutzername oder Anzeigename", "Nombre de usuario o nombre visible", "Nom d'utilisateur ou nom affiché", "Felhasználónév vagy megjelenített név", "Nume de utilizator sau nume afișat", "Имя пользователя или отображаемое имя", "Kullanıcı adı veya görünen ad", "Ім'я користувача або відображуване ім'я", nullptr, "用户名或显示名称") \
    X(showUserProfile, "Show User Profile", "Benutzerprofil anzeigen", "Mostrar perfil de usuario", "Afficher le profil", "Felhasználói profil megjelenítése", "Afișează profilul utilizatorului", "Показать профиль пользователя", "Kullanıcı profilini göster", "Показати профіль користувача", nullptr, "显示用户资料")

namespace find_user_widget_impl {

struct Msg
{
#define OMBRIX_FIND_USER_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_FIND_USER_TEXTS(OMBRIX_FIND_USER_TEXT_DECLARE)
#undef OMBRIX_FIND_USER_TEXT_DECLARE
};

} // namespace find_user_widget_impl
