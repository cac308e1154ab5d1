#pragma once

#include <QString>

// The texts of the central tab widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_CENTRAL_TAB_WIDGET_TEXTS(X) \
    X(profile, "Profile", "Profil", "Perfil", "Profil", "Profil", "Profil", "Профиль", "Profil", "Профіль", "Hồ sơ", "配置文件") \
    X(clear_local_cache, "Clear local cache", "Lokalen Cache leeren", "Borrar la caché local", "Vider le cache local", "Helyi gyorsítótár törlése", "Goliți memoria cache locală", "Очистить локальный кэш", "Yerel önbelleği temizle", "Очистити локальний кеш", "Xóa bộ nhớ đệm cục bộ", "清除本地缓存") \
    X(clear_local_cache_question, "The chat history of profile %1 will be deleted locally from your device but will remain on the server. The settings of profile %1 will remain untouched. Upon re-login, the chat history will be downloaded from the server to your device.", "Der Chatverlauf des Profils %1 wird lokal von Ihrem Gerät gelöscht, bleibt aber auf dem Server erhalten. Die Einstellungen des Profils %1 bleiben unverändert. Bei der nächsten Anmeldung wird der Chatverlauf vom Server auf Ihr Gerät heruntergeladen.", "El historial de chat del perfil %1 se eliminará localmente de su dispositivo, pero permanecerá en el servidor. La configuración del perfil %1 no se modificará. Al volver a iniciar sesión, el historial de chat se descargará del servidor a su dispositivo.", "L'historique des discussions du profil %1 sera supprimé localement de votre appareil mais restera sur le serveur. Les paramètres du profil %1 resteront inchangés. À la prochaine connexion, l'historique sera téléchargé du serveur vers votre appareil.", "A(z) %1 profil csevegési előzményei törlődnek az eszközéről, de a szerveren megmaradnak. A(z) %1 profil beállításai változatlanok maradnak. Újbóli bejelentkezéskor az előzmények letöltődnek a szerverről az eszközére.", "Istoricul conversațiilor profilului %1 va fi șters local de pe dispozitiv, dar va rămâne pe server. Setările profilului %1 rămân neschimbate. La o nouă autentificare, istoricul va fi descărcat de pe server pe dispozitiv.", "История чатов профиля %1 будет удалена с вашего устройства, но останется на сервере. Настройки профиля %1 не изменятся. При повторном входе история чатов будет загружена с сервера на ваше устройство.", "%1 profilinin sohbet geçmişi cihazınızdan yerel olarak silinecek ancak sunucuda kalacak. %1 profilinin ayarları değişmeyecek. Yeniden girişte sohbet geçmişi sunucudan cihazınıza indirilecek.", "Історію чатів профілю %1 буде видалено з вашого пристрою, але вона залишиться на сервері. Налаштування профілю %1 не зміняться. Під час повторного входу історію чатів буде завантажено з сервера на ваш пристрій.", "Lịch sử trò chuyện của hồ sơ %1 sẽ bị xóa khỏi thiết bị của bạn nhưng vẫn còn trên máy chủ. Cài đặt của hồ sơ %1 được giữ nguyên. Khi đăng nhập lại, lịch sử trò chuyện sẽ được tải từ máy chủ về thiết bị.", "配置文件 %1 的聊天记录将从您的设备中删除，但会保留在服务器上。配置文件 %1 的设置保持不变。重新登录后，聊天记录将从服务器下载到您的设备。")

namespace central_tab_widget_impl {

struct Msg
{
#define OMBRIX_CENTRAL_TAB_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_CENTRAL_TAB_WIDGET_TEXTS(OMBRIX_CENTRAL_TAB_WIDGET_TEXT_DECLARE)
#undef OMBRIX_CENTRAL_TAB_WIDGET_TEXT_DECLARE
};

} // namespace central_tab_widget_impl
