/*
 * Keeps the captions of the user profile form in one table and derives the Msg functions from it.
 * The table takes another macro as its argument and applies it to every row, so the declarations
 * here and the definitions in the source file come from the same rows and cannot drift apart. A
 * new text therefore needs one new row with all its columns in the fixed language order.
 */
#pragma once

#include <QString>

// The texts of the user profile form, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_USER_PROFILE_FORM_TEXTS(X) \
    X(title, "Title", "Titel", "Tratamiento", "Civilité", "Titulus", "Titlu", "Обращение", "Unvan", "Звертання", nullptr, "称谓") \
    X(first_name, "First Name", "Vorname", "Nombre", "Prénom", "Keresztnév", "Prenume", "Имя", "Ad", "Ім'я", nullptr, "名") \
    X(last_name, "Last Name", "Nachname", "Apellido", "Nom", "Vezetéknév", "Nume", "Фамилия", "Soyadı", "Прізвище", nullptr, "姓") \
    X(middle_name, "Middle Name", "Zweiter Vorname", "Segundo nombre", "Deuxième prénom", "Középső név", "Al doilea prenume", "Отчество", "İkinci ad", "По батькові", nullptr, "中间名") \
    X(nickname, "Nickname", "Spitzname", "Apodo", "Surnom", "Becenév", "Poreclă", "Псевдоним", "Takma ad", "Псевдонім", nullptr, "昵称") \
    X(date_of_birth, "Date of Birth", "Geburtsdatum", "Fecha de nacimiento", "Date de naissance", "Születési dátum", "Data nașterii", "Дата рождения", "Doğum tarihi", "Дата народження", nullptr, "出生日期") \
    X(job_title, "Job Title", "Berufsbezeichnung", "Cargo", "Poste", "Beosztás", "Funcție", "Должность", "Unvan (iş)", "Посада", nullptr, "职位") \
    X(job_department, "Job Department", "Abteilung", "Departamento", "Service", "Részleg", "Departament", "Отдел", "Departman", "Відділ", nullptr, "部门") \
    X(job_description, "Job Description", "Tätigkeitsbeschreibung", "Descripción del puesto", "Description du poste", "Munkaköri leírás", "Descrierea postului", "Описание должности", "İş tanımı", "Опис посади", nullptr, "职位描述") \
    X(phone_number, "Phone Number", "Telefonnummer", "Número de teléfono", "Numéro de téléphone", "Telefonszám", "Număr de telefon", "Номер телефона", "Telefon numarası", "Номер телефону", nullptr, "电话号码") \
    X(email_address, "Email Address", "E-Mail-Adresse", "Correo electrónico", "Adresse e-mail", "E-mail-cím", "Adresă de e-mail", "Адрес электронной почты", "E-posta adresi", "Адреса електронної пошти", nullptr, "电子邮件地址") \
    X(social_network_profile, "Social Network Profile", "Profil in sozialen Netzwerken", "Perfil en redes sociales", "Profil de réseau social", "Közösségi profil", "Profil de rețea socială", "Профиль в соцсети", "Sosyal ağ profili", "Профіль у соцмережі", nullptr, "社交网络资料") \
    X(postal_address, "Postal Address", "Postanschrift", "Dirección postal", "Adresse postale", "Postacím", "Adresă poștală", "Почтовый адрес", "Posta adresi", "Поштова адреса", nullptr, "邮政地址")

namespace user_profile_fields_form_impl {

// Has one static function per table row and no data, so it is used without an object, as in
// Msg::title().
struct Msg
{
// Takes only the function name from a row; the variadic part swallows the eleven language columns.
// The row for title thus becomes static QString title(); and its texts play no part in the
// declaration.
#define OMBRIX_USER_PROFILE_FORM_TEXT_DECLARE(name, ...) static QString name();
    // Expands to thirteen declarations: twelve for the text fields and one for the date of birth.
    // The helper macro is needed only for this expansion and is undefined right after it.
    OMBRIX_USER_PROFILE_FORM_TEXTS(OMBRIX_USER_PROFILE_FORM_TEXT_DECLARE)
#undef OMBRIX_USER_PROFILE_FORM_TEXT_DECLARE
};

} // namespace user_profile_fields_form_impl
