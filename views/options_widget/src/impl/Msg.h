/*
 * Keeps the framework's translated texts in one table macro, from which the struct below takes its
 * declarations and Msg.cpp its definitions. One new row therefore adds both, and the two cannot
 * drift apart.
 */
#pragma once

#include <QString>

// The texts of the options framework, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_OPTIONS_WIDGET_TEXTS(X) \
    X(default_, "Default", "Standard", "Predeterminado", "Par défaut", "Alapértelmezett", "Implicit", "По умолчанию", "Varsayılan", "За замовчуванням", "Mặc định", "默认") \
    X(restore_defaults, "Restore Defaults", "Standardwerte wiederherstellen", "Restaurar valores predeterminados", "Restaurer les valeurs par défaut", "Alapértékek visszaállítása", "Restabilește valorile implicite", "Восстановить значения по умолчанию", "Varsayılanları geri yükle", "Відновити значення за замовчуванням", "Khôi phục mặc định", "恢复默认值") \
    X(application_restart_is_required_to_take_effect, "Application restart is required to take effect", "Ein Neustart der Anwendung ist erforderlich, damit die Änderung wirksam wird", "Es necesario reiniciar la aplicación para que surta efecto", "Un redémarrage de l'application est nécessaire pour que la modification prenne effet", "A változás érvényesítéséhez újra kell indítani az alkalmazást", "Este necesară repornirea aplicației pentru a intra în vigoare", "Для вступления изменений в силу требуется перезапуск приложения", "Değişikliğin geçerli olması için uygulamanın yeniden başlatılması gerekiyor", "Щоб зміни набули чинності, потрібно перезапустити застосунок", "Cần khởi động lại ứng dụng để có hiệu lực", "需要重新启动应用程序才能生效")

namespace options_widget_impl {

// Callers fetch a text through a static function, for example Msg::restore_defaults(). The first
// row is named default_ because default is a C++ keyword.
struct Msg
{
// Uses the function name and swallows the translations in the variadic part, so the second row
// becomes "static QString restore_defaults();". It is undefined right after use to keep it out of
// the including files.
#define OMBRIX_OPTIONS_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_OPTIONS_WIDGET_TEXTS(OMBRIX_OPTIONS_WIDGET_TEXT_DECLARE)
#undef OMBRIX_OPTIONS_WIDGET_TEXT_DECLARE
};

} // namespace options_widget_impl
