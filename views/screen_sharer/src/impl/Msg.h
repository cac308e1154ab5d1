/*
 * Turns the table of texts into declarations by passing it a macro. A row names a function and
 * carries eleven string columns, and OMBRIX_SCREEN_SHARER_TEXTS hands the whole row to the macro
 * given as X, so one list can serve the declarations here and other expansions as well. The table
 * macro stays defined after the header, while the helper that declares the functions is removed
 * once it has been used. Column order is the contract for an expansion that reads the strings,
 * since nothing but position tells the languages apart.
 */
#pragma once

#include <QString>

// The sharer's texts, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals. Vietnamese shows the English text.
#define OMBRIX_SCREEN_SHARER_TEXTS(X) \
    X(share_screen, "Share Screen", "Bildschirm freigeben", "Compartir pantalla", "Partager l'écran", "Képernyő megosztása", "Partajează ecranul", "Показать экран", "Ekranı paylaş", "Показати екран", "Share Screen", "共享屏幕") \
    X(msgScreenSharingAccessDenied, "Screen sharing access denied", "Zugriff auf Bildschirmfreigabe verweigert", "Acceso a compartir pantalla denegado", "Accès au partage d'écran refusé", "A képernyőmegosztás hozzáférése megtagadva", "Accesul la partajarea ecranului a fost refuzat", "Доступ к демонстрации экрана запрещён", "Ekran paylaşımı erişimi reddedildi", "Доступ до демонстрації екрана заборонено", "Screen sharing access denied", "屏幕共享访问被拒绝") \
    X(msgDisabledUnderWayland, "Screen sharing is disabled under Wayland desktop session. To enable this feature, please switch to X11.", "Die Bildschirmfreigabe ist in einer Wayland-Sitzung deaktiviert. Um diese Funktion zu nutzen, wechseln Sie bitte zu X11.", "Compartir pantalla está desactivado en una sesión de escritorio Wayland. Para activar esta función, cambie a X11.", "Le partage d'écran est désactivé dans une session de bureau Wayland. Pour activer cette fonction, passez à X11.", "A képernyőmegosztás Wayland munkamenetben le van tiltva. A funkció használatához váltson X11-re.", "Partajarea ecranului este dezactivată într-o sesiune Wayland. Pentru a activa această funcție, treceți la X11.", "Демонстрация экрана отключена в сеансе Wayland. Чтобы включить эту функцию, переключитесь на X11.", "Ekran paylaşımı Wayland masaüstü oturumunda devre dışıdır. Bu özelliği etkinleştirmek için X11'e geçin.", "Демонстрацію екрана вимкнено в сеансі Wayland. Щоб увімкнути цю функцію, перейдіть на X11.", "Screen sharing is disabled under Wayland desktop session. To enable this feature, please switch to X11.", "Wayland 桌面会话下已禁用屏幕共享。要启用此功能，请切换到 X11。") \
    X(msgAddOmbrixAppInScreenRecording, "To enable screen sharing, add or check the Ombrix application in \"Screen Recording\" privacy settings and restart the application.", "Um die Bildschirmfreigabe zu aktivieren, fügen Sie die Ombrix-Anwendung in den Datenschutzeinstellungen unter \"Bildschirmaufnahme\" hinzu oder aktivieren Sie sie und starten Sie die Anwendung neu.", "Para activar compartir pantalla, añada o marque la aplicación Ombrix en la configuración de privacidad \"Grabación de pantalla\" y reinicie la aplicación.", "Pour activer le partage d'écran, ajoutez ou cochez l'application Ombrix dans les réglages de confidentialité \"Enregistrement de l'écran\" et redémarrez l'application.", "A képernyőmegosztás engedélyezéséhez adja hozzá vagy jelölje be az Ombrix alkalmazást a \"Képernyőfelvétel\" adatvédelmi beállításai között, majd indítsa újra az alkalmazást.", "Pentru a activa partajarea ecranului, adăugați sau bifați aplicația Ombrix în setările de confidențialitate \"Înregistrarea ecranului\" și reporniți aplicația.", "Чтобы включить демонстрацию экрана, добавьте или отметьте приложение Ombrix в настройках конфиденциальности \"Запись экрана\" и перезапустите приложение.", "Ekran paylaşımını etkinleştirmek için Ombrix uygulamasını \"Ekran Kaydı\" gizlilik ayarlarına ekleyin veya işaretleyin ve uygulamayı yeniden başlatın.", "Щоб увімкнути демонстрацію екрана, додайте або позначте застосунок Ombrix у налаштуваннях конфіденційності \"Запис екрана\" і перезапустіть застосунок.", "To enable screen sharing, add or check the Ombrix application in \"Screen Recording\" privacy settings and restart the application.", "要启用屏幕共享，请在“屏幕录制”隐私设置中添加或勾选 Ombrix 应用程序，然后重新启动应用程序。")

namespace screen_sharer_impl {

// Holds no data: the members are static functions returning QString by value, so callers write
// Msg::share_screen() without an object. A table row is what creates a function, so renaming its
// first column renames the function and breaks its callers.
struct Msg
{
// The variadic tail swallows the string columns, so the declaration depends on the name alone and
// a row can gain a language without a change here. The first row becomes a static function
// share_screen() returning QString. Commas inside the quoted texts do not split macro arguments.
#define OMBRIX_SCREEN_SHARER_TEXT_DECLARE(name, ...) static QString name();
    // Expands to four declarations, one for a row. A function that is declared here and called,
    // but defined nowhere, fails at link time and not at this line.
    OMBRIX_SCREEN_SHARER_TEXTS(OMBRIX_SCREEN_SHARER_TEXT_DECLARE)
#undef OMBRIX_SCREEN_SHARER_TEXT_DECLARE
};

} // namespace screen_sharer_impl
