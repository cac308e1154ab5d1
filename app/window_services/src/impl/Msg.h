#pragma once

#include <QString>

// The texts of the main window's services, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_WINDOW_SERVICES_TEXTS(X) \
    X(new_profile_description, "The new application tab will open when a new profile is created. You will be able to enter your login credentials and go online.", "Der neue Anwendungs-Tab öffnet sich, sobald ein neues Profil erstellt ist. Dort können Sie Ihre Anmeldedaten eingeben und online gehen.", "La nueva pestaña de la aplicación se abrirá al crear un perfil nuevo. Podrá introducir sus credenciales y conectarse.", "Le nouvel onglet de l'application s'ouvrira à la création d'un nouveau profil. Vous pourrez saisir vos identifiants et vous connecter.", "Új profil létrehozásakor megnyílik az alkalmazás új lapja. Ott megadhatja bejelentkezési adatait, és csatlakozhat.", "Noua filă a aplicației se va deschide la crearea unui profil nou. Veți putea introduce datele de autentificare și vă veți putea conecta.", "При создании нового профиля откроется новая вкладка приложения. В ней вы сможете ввести учётные данные и подключиться.", "Yeni bir profil oluşturulduğunda yeni uygulama sekmesi açılır. Giriş bilgilerinizi girip çevrimiçi olabilirsiniz.", "Після створення нового профілю відкриється нова вкладка застосунку. У ній ви зможете ввести облікові дані й під'єднатися.", "Thẻ ứng dụng mới sẽ mở khi tạo hồ sơ mới. Bạn có thể nhập thông tin đăng nhập và trực tuyến.", "创建新配置文件后将打开新的应用标签页。您可以在其中输入登录凭据并上线。")

namespace window_services_impl {

struct Msg
{
#define OMBRIX_WINDOW_SERVICES_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_WINDOW_SERVICES_TEXTS(OMBRIX_WINDOW_SERVICES_TEXT_DECLARE)
#undef OMBRIX_WINDOW_SERVICES_TEXT_DECLARE
};

} // namespace window_services_impl
