/*
 * Holds the update checker's texts in one macro table that is expanded twice: below into
 * declarations, and in Msg.cpp, through OMBRIX_TR_MSG_TEXT, into definitions. A new row therefore
 * adds both at once, and the two cannot drift apart. The texts are told apart by position alone,
 * so a row must keep the column order and put a null pointer where a language is left out. Every
 * row but the last ends in a backslash, and a blank line or a line comment between rows would cut
 * the table short.
 */
#pragma once

#include <QString>

// The texts of the update checker, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_UPDATE_CHECKER_TEXTS(X) \
    X(check_for_updates, "Check for Updates", "Nach Updates suchen", "Buscar actualizaciones", "Rechercher des mises à jour", "Frissítések keresése", "Căutați actualizări", "Проверить обновления", "Güncellemeleri denetle", "Перевірити оновлення", "Kiểm tra cập nhật", "检查更新") \
    X(update_check, "Update Check", "Update-Prüfung", "Comprobación de actualizaciones", "Vérification des mises à jour", "Frissítések ellenőrzése", "Verificarea actualizărilor", "Проверка обновлений", "Güncelleme denetimi", "Перевірка оновлень", "Kiểm tra cập nhật", "更新检查") \
    X(check_in_background, "Check Available Application Version in Background", "Verfügbare Anwendungsversion im Hintergrund prüfen", "Comprobar en segundo plano la versión disponible de la aplicación", "Vérifier en arrière-plan la version disponible de l'application", "Az elérhető alkalmazásverzió ellenőrzése a háttérben", "Verificați în fundal versiunea disponibilă a aplicației", "Проверять доступную версию приложения в фоне", "Mevcut uygulama sürümünü arka planda denetle", "Перевіряти доступну версію застосунку у фоні", "Kiểm tra phiên bản ứng dụng hiện có ở chế độ nền", "在后台检查可用的应用版本") \
    X(update_the_application, "Update the application", "Anwendung aktualisieren", "Actualizar la aplicación", "Mettre à jour l'application", "Az alkalmazás frissítése", "Actualizați aplicația", "Обновить приложение", "Uygulamayı güncelle", "Оновити застосунок", "Cập nhật ứng dụng", "更新应用") \
    X(skip_this_version, "Skip this version", "Diese Version überspringen", "Omitir esta versión", "Ignorer cette version", "Ennek a verziónak a kihagyása", "Omiteți această versiune", "Пропустить эту версию", "Bu sürümü atla", "Пропустити цю версію", "Bỏ qua phiên bản này", "跳过此版本") \
    X(current_version, "Current application version: %1", "Aktuelle Anwendungsversion: %1", "Versión actual de la aplicación: %1", "Version actuelle de l'application : %1", "Jelenlegi alkalmazásverzió: %1", "Versiunea curentă a aplicației: %1", "Текущая версия приложения: %1", "Geçerli uygulama sürümü: %1", "Поточна версія застосунку: %1", "Phiên bản ứng dụng hiện tại: %1", "当前应用版本：%1") \
    X(checking, "Checking for available application version", "Verfügbare Anwendungsversion wird geprüft", "Comprobando la versión disponible de la aplicación", "Vérification de la version disponible de l'application", "Az elérhető alkalmazásverzió ellenőrzése", "Se verifică versiunea disponibilă a aplicației", "Проверка доступной версии приложения", "Mevcut uygulama sürümü denetleniyor", "Перевірка доступної версії застосунку", "Đang kiểm tra phiên bản ứng dụng hiện có", "正在检查可用的应用版本") \
    X(available_version, "Available application version: %1", "Verfügbare Anwendungsversion: %1", "Versión disponible de la aplicación: %1", "Version disponible de l'application : %1", "Elérhető alkalmazásverzió: %1", "Versiunea disponibilă a aplicației: %1", "Доступная версия приложения: %1", "Mevcut uygulama sürümü: %1", "Доступна версія застосунку: %1", "Phiên bản ứng dụng hiện có: %1", "可用的应用版本：%1") \
    X(up_to_date, "Ombrix is up to date", "Ombrix ist auf dem neuesten Stand", "Ombrix está actualizado", "Ombrix est à jour", "Az Ombrix naprakész", "Ombrix este actualizat", "Ombrix обновлён", "Ombrix güncel", "Ombrix оновлено", "Ombrix đã được cập nhật", "Ombrix 已是最新版本") \
    X(unable_to_retrieve, "Unable to retrieve the available application version", "Die verfügbare Anwendungsversion konnte nicht abgerufen werden", "No se pudo obtener la versión disponible de la aplicación", "Impossible d'obtenir la version disponible de l'application", "Nem sikerült lekérni az elérhető alkalmazásverziót", "Nu s-a putut obține versiunea disponibilă a aplicației", "Не удалось получить доступную версию приложения", "Mevcut uygulama sürümü alınamadı", "Не вдалося отримати доступну версію застосунку", "Không thể lấy phiên bản ứng dụng hiện có", "无法获取可用的应用版本")

namespace update_checker_impl {

// Groups the texts as static functions, so callers write Msg::check_for_updates() and need no
// object. The functions take no arguments: current_version and available_version return their text
// with %1 still in it, and the caller fills in the version. A translation of these two rows must
// keep the %1, or the version has no place to go.
struct Msg
{
// Uses only the first column; the variadic part swallows the texts, so adding a language column
// needs no change here. The macro is undefined right after use, while the table itself stays
// defined because Msg.cpp expands it again.
#define OMBRIX_UPDATE_CHECKER_TEXT_DECLARE(name, ...) static QString name();
    // The row for up_to_date, for example, becomes static QString up_to_date(); and the other rows
    // follow the same pattern.
    OMBRIX_UPDATE_CHECKER_TEXTS(OMBRIX_UPDATE_CHECKER_TEXT_DECLARE)
#undef OMBRIX_UPDATE_CHECKER_TEXT_DECLARE
};

} // namespace update_checker_impl
