/*
 * Holds the texts in one table macro that is expanded twice: here to declare a function per row,
 * and in Msg.cpp to define it. A new row is therefore all that a new text needs. The order of the
 * columns carries the language, so a text in the wrong column shows up in the wrong language. The
 * rows form a single macro joined by backslashes at the line ends, so each row but the last needs
 * one, and a "//" comment inside would swallow the rows after it.
 */
#pragma once

#include <QString>

// The texts of the profile manager, one row per function:
// X(function, English, German, French, Russian, Chinese), UTF-8 literals; the other
// languages show the English text.
#define OMBRIX_PROFILE_MANAGER_TEXTS(X) \
    X(profile_name, "Profile name", "Profilname", "Nom du profil", "Имя профиля", "配置文件名称") \
    X(profile_name_requirements, "The profile name must be unique, between %1 and %2 characters long, and contain only lowercase English letters, numbers, and the characters - and _", "Der Profilname muss eindeutig und zwischen %1 und %2 Zeichen lang sein und darf nur englische Kleinbuchstaben, Ziffern und die Zeichen - und _ enthalten", "Le nom du profil doit être unique, comporter entre %1 et %2 caractères et ne contenir que des lettres anglaises minuscules, des chiffres et les caractères - et _", "Имя профиля должно быть уникальным, длиной от %1 до %2 символов и содержать только строчные английские буквы, цифры и символы - и _", "配置文件名称必须唯一，长度为 %1 到 %2 个字符，只能包含小写英文字母、数字以及字符 - 和 _") \
    X(use_english_letters_numbers_and_punctuation, "Use English letters, numbers and punctuation", "Verwenden Sie englische Buchstaben, Ziffern und Satzzeichen", "Utilisez des lettres anglaises, des chiffres et de la ponctuation", "Используйте английские буквы, цифры и знаки препинания", "请使用英文字母、数字和标点符号") \
    X(remove_extra_spaces, "Remove extra spaces", "Entfernen Sie überzählige Leerzeichen", "Supprimez les espaces superflus", "Удалите лишние пробелы", "请删除多余的空格") \
    X(profile_name_already_in_use, "This profile name is already in use", "Dieser Profilname wird bereits verwendet", "Ce nom de profil est déjà utilisé", "Это имя профиля уже используется", "此配置文件名称已被使用") \
    X(profile_name_not_allowed, "A profile name cannot hold / or \\ and cannot be . or ..", "Ein Profilname darf weder / noch \\ enthalten und nicht . oder .. sein", "Un nom de profil ne peut contenir ni / ni \\ et ne peut pas être . ou ..", "Имя профиля не может содержать / или \\ и не может быть . или ..", "配置文件名称不能包含 / 或 \\，也不能是 . 或 ..") \
    X(profile_not_saved, "The profile could not be saved", "Das Profil konnte nicht gespeichert werden", "Le profil n'a pas pu être enregistré", "Не удалось сохранить профиль", "无法保存配置文件") \
    X(create_a_new_profile, "Create a New Profile", "Neues Profil erstellen", "Créer un nouveau profil", "Создать новый профиль", "创建新配置文件") \
    X(rename_profile, "Rename Profile", "Profil umbenennen", "Renommer le profil", "Переименовать профиль", "重命名配置文件") \
    X(delete_profile, "Delete Profile", "Profil löschen", "Supprimer le profil", "Удалить профиль", "删除配置文件") \
    X(the_profile_will_be_deleted, "The profile %1 will be deleted along with all its settings", "Das Profil %1 wird mit allen seinen Einstellungen gelöscht", "Le profil %1 sera supprimé avec tous ses paramètres", "Профиль %1 будет удалён вместе со всеми его настройками", "配置文件 %1 及其所有设置将被删除") \
    X(show_profile_window, "Show profile window", "Profilfenster anzeigen", "Afficher la fenêtre du profil", "Показать окно профиля", "显示配置文件窗口") \
    X(profiles_help, "You can login to several accounts concurrently. A separate profile should be created for each account. Your login credentials and the app preferences will be stored in the profile", "Sie können sich gleichzeitig bei mehreren Konten anmelden. Für jedes Konto sollte ein eigenes Profil angelegt werden. Ihre Anmeldedaten und die App-Einstellungen werden im Profil gespeichert", "Vous pouvez vous connecter à plusieurs comptes simultanément. Un profil distinct doit être créé pour chaque compte. Vos identifiants et les préférences de l'application seront enregistrés dans le profil", "Вы можете одновременно войти в несколько учётных записей. Для каждой учётной записи следует создать отдельный профиль. Ваши учётные данные и настройки приложения будут храниться в профиле", "您可以同时登录多个帐户。应为每个帐户创建单独的配置文件。您的登录凭据和应用首选项将存储在配置文件中")

namespace profile_manager_impl {

// Some texts hold placeholders that the caller fills with QString::arg(), and every translation
// has to keep them: %1 and %2 in profile_name_requirements are the shortest and the longest
// length. The text of the_profile_will_be_deleted is put into HTML with a bold name for %1, so a
// "<" or "&" in it would be read as markup. It also has no full stop, as
// DeleteProfileConfirmationBox adds one.
struct Msg
{
// Uses only the first column; the "..." takes in the texts, so another language column needs no
// change here. The row of delete_profile, for example, becomes "static QString delete_profile();".
#define OMBRIX_PROFILE_MANAGER_TEXT_DECLARE(name, ...) static QString name();
    // The first column becomes a member name, so it must be a valid identifier and occur once in
    // the table. The table macro itself stays defined after this, because Msg.cpp expands it
    // again.
    OMBRIX_PROFILE_MANAGER_TEXTS(OMBRIX_PROFILE_MANAGER_TEXT_DECLARE)
#undef OMBRIX_PROFILE_MANAGER_TEXT_DECLARE
};

} // namespace profile_manager_impl
