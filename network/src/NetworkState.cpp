/*
 * Turns a connection state into text: its identifier for logs, or a translated phrase for the
 * user. Both methods look the value up in the same table and fall back to the number in decimal,
 * after a critical log entry, when the value has no row.
 */
#include "NetworkState.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {

// The order here is the column order of the translations in kEntries, so a language added or moved
// here needs the same change in each row.
constexpr Tr::LanguageId kLanguages[] = {Tr::English, Tr::German, Tr::Spanish, Tr::French, Tr::Hungarian,
                                         Tr::Romanian, Tr::Russian, Tr::Turkish, Tr::Ukrainian, Tr::Chinese};

constexpr EnumDisplayNameEntry<NetworkState::Value, std::size(kLanguages)> kEntries[] = {
    {NetworkState::Offline, "Offline", {"Offline", "Offline", "Desconectado", "Hors ligne", "Offline", "Deconectat", "Не в сети", "Çevrimdışı", "Не в мережі", "离线"}},
    {NetworkState::ServerUnreachable, "ServerUnreachable", {"Server Is Unreachable", "Server ist nicht erreichbar", "El servidor no está accesible", "Le serveur est injoignable", "A szerver nem érhető el", "Serverul nu este accesibil", "Сервер недоступен", "Sunucuya ulaşılamıyor", "Сервер недоступний", "服务器无法访问"}},
    {NetworkState::Connecting, "Connecting", {"Connecting", "Verbinden", "Conectando", "Connexion", "Kapcsolódás", "Conectare", "Подключение", "Bağlanıyor", "Підключення", "正在连接"}},
    {NetworkState::Authenticating, "Authenticating", {"Authenticating", "Anmelden", "Autenticando", "Authentification", "Hitelesítés", "Autentificare", "Аутентификация", "Kimlik doğrulanıyor", "Автентифікація", "正在验证"}},
    {NetworkState::LoggedIn, "LoggedIn", {"Is Logged In", "Ist angemeldet", "Sesión iniciada", "Connecté", "Bejelentkezve", "Autentificat", "Вход выполнен", "Oturum açık", "Вхід виконано", "已登录"}},
    {NetworkState::LoggingOut, "LoggingOut", {"Logging Out", "Abmelden", "Cerrando sesión", "Déconnexion", "Kijelentkezés", "Deconectare", "Выход", "Oturum kapatılıyor", "Вихід", "正在注销"}},
};

// The rows in kEntries carry no ellipsis; these three states get it here, the same for each
// language.
bool endsWithEllipsis(NetworkState::Value value)
{
    return value == NetworkState::Connecting || value == NetworkState::Authenticating
           || value == NetworkState::LoggingOut;
}

} // namespace

QString NetworkState::name() const
{
    if (const auto *entry = enum_name_table::find(kEntries, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unhandled case:" << int(m_value);
    return QString::number(int(m_value));
}

QString NetworkState::displayName() const
{
    const auto *entry = enum_name_table::find(kEntries, m_value);
    if (!entry) {
        qCritical() << "Unhandled case:" << int(m_value);
        // name() misses the same table as well, so the user sees the bare number and the log gets
        // a second entry.
        return name();
    }
    QString text = enum_name_table::displayName(*entry, kLanguages);
    // In English, Connecting becomes "Connecting…", while Offline stays "Offline".
    if (endsWithEllipsis(m_value))
        text += QChar(0x2026);
    return text;
}
