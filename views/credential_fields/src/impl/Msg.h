/*
 * Keeps the texts of the credential fields in one macro table and declares one function of Msg for
 * each row. Msg.cpp expands the same table for the function bodies, so a new row adds the
 * declaration and the definition together and the two cannot drift apart. Languages are told apart
 * by position alone, so a row has to fill all columns in the stated order, with a null pointer for
 * a gap.
 */
#pragma once

#include <QString>

// The texts of the password and e-mail fields, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_CREDENTIAL_FIELDS_TEXTS(X) \
    X(password, "Password", "Passwort", "Contraseña", "Mot de passe", "Jelszó", "Parolă", "Пароль", "Parola", "Пароль", nullptr, "密码") \
    X(show_password, "Show password", "Passwort anzeigen", "Mostrar contraseña", "Afficher le mot de passe", "Jelszó megjelenítése", "Afișați parola", "Показать пароль", "Parolayı göster", "Показати пароль", nullptr, "显示密码") \
    X(hide_password, "Hide password", "Passwort verbergen", "Ocultar contraseña", "Masquer le mot de passe", "Jelszó elrejtése", "Ascundeți parola", "Скрыть пароль", "Parolayı gizle", "Приховати пароль", nullptr, "隐藏密码") \
    X(generate_random_password, "Generate random password", "Zufälliges Passwort erzeugen", "Generar contraseña aleatoria", "Générer un mot de passe aléatoire", "Véletlenszerű jelszó létrehozása", "Generați o parolă aleatorie", "Создать случайный пароль", "Rastgele parola oluştur", "Створити випадковий пароль", nullptr, "生成随机密码") \
    X(email_address, "E-mail address", "E-Mail-Adresse", "Dirección de correo electrónico", "Adresse e-mail", "E-mail-cím", "Adresă de e-mail", "Адрес электронной почты", "E-posta adresi", "Адреса електронної пошти", nullptr, "电子邮件地址") \
    X(current_password, "Current Password", "Aktuelles Passwort", "Contraseña actual", "Mot de passe actuel", "Jelenlegi jelszó", "Parola curentă", "Текущий пароль", "Mevcut parola", "Поточний пароль", nullptr, "当前密码") \
    X(new_password, "New Password", "Neues Passwort", "Contraseña nueva", "Nouveau mot de passe", "Új jelszó", "Parolă nouă", "Новый пароль", "Yeni parola", "Новий пароль", nullptr, "新密码") \
    X(submit, "Submit", "Absenden", "Enviar", "Valider", "Küldés", "Trimiteți", "Отправить", "Gönder", "Надіслати", nullptr, "提交")

namespace credential_fields_impl {

struct Msg
{
// Takes the function name and drops the translations through the variadic part, as a declaration
// does not need them.
#define OMBRIX_CREDENTIAL_FIELDS_TEXT_DECLARE(name, ...) static QString name();
    // The row X(submit, "Submit", ...) becomes static QString submit(); here.
    OMBRIX_CREDENTIAL_FIELDS_TEXTS(OMBRIX_CREDENTIAL_FIELDS_TEXT_DECLARE)
#undef OMBRIX_CREDENTIAL_FIELDS_TEXT_DECLARE
};

} // namespace credential_fields_impl
