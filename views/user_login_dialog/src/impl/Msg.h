/*
 * Keeps the login dialog's texts in one table and declares a function for each of its rows. The
 * table is a macro that takes another macro and applies it to every row: the struct below uses it
 * for the declarations, and Msg.cpp uses it again for the definitions. A new row therefore reaches
 * both places without further edits. The languages are told apart only by their position, so a
 * column left out without a null pointer shifts the ones after it. Each row but the last ends in a
 * backslash, and a line comment between rows would swallow those that follow.
 */
#pragma once

#include <QString>

// The texts of the login dialog, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_USER_LOGIN_DIALOG_TEXTS(X) \
    X(welcome, "Welcome to Ombrix", "Willkommen bei Ombrix", "Bienvenido a Ombrix", "Bienvenue dans Ombrix", "Üdvözli az Ombrix", "Bun venit la Ombrix", "Добро пожаловать в Ombrix", "Ombrix'e hoş geldiniz", "Ласкаво просимо до Ombrix", "Chào mừng đến với Ombrix", "欢迎使用 Ombrix") \
    X(password_info, "Enter your password. For the first administrator login, use the password chosen at server setup: the server prints it when it creates its accounts, or takes it from OMBRIX_SERVER_INITIAL_PASSWORD.", "Geben Sie Ihr Passwort ein. Verwenden Sie für die erste Anmeldung als Administrator das bei der Servereinrichtung gewählte Passwort: Der Server gibt es beim Anlegen seiner Konten aus oder übernimmt es aus OMBRIX_SERVER_INITIAL_PASSWORD.", "Introduzca su contraseña. Para el primer inicio de sesión del administrador, use la contraseña elegida al configurar el servidor: el servidor la muestra al crear sus cuentas o la toma de OMBRIX_SERVER_INITIAL_PASSWORD.", "Saisissez votre mot de passe. Pour la première connexion de l'administrateur, utilisez le mot de passe choisi lors de l'installation du serveur : le serveur l'affiche lorsqu'il crée ses comptes ou le lit dans OMBRIX_SERVER_INITIAL_PASSWORD.", "Adja meg a jelszavát. Az első rendszergazdai bejelentkezéshez a szerver telepítésekor választott jelszót használja: a szerver kiírja a fiókok létrehozásakor, vagy az OMBRIX_SERVER_INITIAL_PASSWORD változóból veszi.", "Introduceți parola. Pentru prima autentificare ca administrator, folosiți parola aleasă la configurarea serverului: serverul o afișează când își creează conturile sau o preia din OMBRIX_SERVER_INITIAL_PASSWORD.", "Введите пароль. Для первого входа администратора используйте пароль, выбранный при настройке сервера: сервер выводит его при создании учётных записей или берёт из OMBRIX_SERVER_INITIAL_PASSWORD.", "Parolanızı girin. İlk yönetici girişi için sunucu kurulumunda seçilen parolayı kullanın: sunucu bunu hesaplarını oluştururken yazdırır veya OMBRIX_SERVER_INITIAL_PASSWORD değişkeninden alır.", "Введіть пароль. Для першого входу адміністратора використайте пароль, вибраний під час налаштування сервера: сервер виводить його під час створення облікових записів або бере з OMBRIX_SERVER_INITIAL_PASSWORD.", "Nhập mật khẩu. Với lần đăng nhập quản trị viên đầu tiên, hãy dùng mật khẩu đã chọn khi cài đặt máy chủ: máy chủ in ra khi tạo tài khoản, hoặc lấy từ OMBRIX_SERVER_INITIAL_PASSWORD.", "输入您的密码。管理员首次登录时，请使用服务器安装时选择的密码：服务器在创建账户时会打印该密码，或从 OMBRIX_SERVER_INITIAL_PASSWORD 读取。") \
    X(register_label, "Register", "Registrieren", "Registrarse", "S'inscrire", "Regisztráció", "Înregistrare", "Зарегистрироваться", "Kaydol", "Зареєструватися", "Đăng ký", "注册") \
    X(logging_in, "Logging in...", "Anmeldung...", "Iniciando sesión...", "Connexion...", "Bejelentkezés...", "Autentificare...", "Вход...", "Giriş yapılıyor...", "Вхід...", "Đang đăng nhập...", "正在登录...") \
    X(self_registration, "Self-Registration", "Selbstregistrierung", "Autorregistro", "Auto-inscription", "Önregisztráció", "Autoînregistrare", "Самостоятельная регистрация", "Kendi kendine kayıt", "Самостійна реєстрація", "Tự đăng ký", "自助注册") \
    X(return_to_login_form, "Return to Login Form", "Zurück zur Anmeldung", "Volver al inicio de sesión", "Retour à la connexion", "Vissza a bejelentkezéshez", "Înapoi la autentificare", "Вернуться ко входу", "Giriş formuna dön", "Повернутися до входу", "Quay lại đăng nhập", "返回登录")

namespace user_login_dialog_impl {

// Has only static functions, one per row of the table, so no object is needed: Msg::welcome() is
// the call for the first row.
struct Msg
{
// Takes the function name and drops the translations through the variadic part, so it keeps
// working when a language column is added.
#define OMBRIX_USER_LOGIN_DIALOG_TEXT_DECLARE(name, ...) static QString name();
    // The first row expands to static QString welcome(); and the others follow in the same way.
    // The semicolon comes from the helper macro, as the rows in the table have none, and the
    // helper is undefined right afterwards to keep it out of the files that include this header.
    OMBRIX_USER_LOGIN_DIALOG_TEXTS(OMBRIX_USER_LOGIN_DIALOG_TEXT_DECLARE)
#undef OMBRIX_USER_LOGIN_DIALOG_TEXT_DECLARE
};

} // namespace user_login_dialog_impl
