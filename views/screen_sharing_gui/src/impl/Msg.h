/*
 * Keeps the texts in one macro table and builds the Msg struct from it, so names and translations
 * are maintained in a single place. The table takes another macro as its argument X and applies it
 * to each row: here a row becomes a function declaration, and Msg.cpp expands the same rows again
 * with a different macro. The table macro must therefore stay defined after this header. Views
 * call the resulting functions by row name, for example Msg::maximize(), so renaming a row breaks
 * its callers at compile time rather than at run time.
 */
#pragma once

#include <QString>

// The texts of screen sharing's views, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_SCREEN_SHARING_GUI_TEXTS(X) \
    X(screen_sharing, "Screen Sharing", "Bildschirmfreigabe", "Compartir pantalla", "Partage d'écran", "Képernyőmegosztás", "Partajarea ecranului", "Демонстрация экрана", "Ekran paylaşımı", "Демонстрація екрана", "Chia sẻ màn hình", "屏幕共享") \
    X(remote_control_cursor_style, "Remote control cursor style", "Stil des Fernsteuerungszeigers", "Estilo del cursor de control remoto", "Style du curseur de contrôle à distance", "A távvezérlési kurzor stílusa", "Stilul cursorului de control la distanță", "Стиль курсора удалённого управления", "Uzaktan kontrol imleci stili", "Стиль курсора віддаленого керування", "Kiểu con trỏ điều khiển từ xa", "远程控制光标样式") \
    X(cursor_size, "Cursor size:", "Zeigergröße:", "Tamaño del cursor:", "Taille du curseur :", "Kurzorméret:", "Dimensiunea cursorului:", "Размер курсора:", "İmleç boyutu:", "Розмір курсора:", "Kích thước con trỏ:", "光标大小：") \
    X(highlight_spot_size, "Highlight spot size:", "Größe des Hervorhebungspunkts:", "Tamaño del punto de resaltado:", "Taille de la zone de surbrillance :", "A kiemelő folt mérete:", "Dimensiunea punctului de evidențiere:", "Размер пятна подсветки:", "Vurgu noktası boyutu:", "Розмір плями підсвічування:", "Kích thước điểm tô sáng:", "高亮点大小：") \
    X(highlight_spot_color, "Highlight spot color:", "Farbe des Hervorhebungspunkts:", "Color del punto de resaltado:", "Couleur de la zone de surbrillance :", "A kiemelő folt színe:", "Culoarea punctului de evidențiere:", "Цвет пятна подсветки:", "Vurgu noktası rengi:", "Колір плями підсвічування:", "Màu điểm tô sáng:", "高亮点颜色：") \
    X(highlight_area_opacity, "Opacity of the highlight area:", "Deckkraft des Hervorhebungsbereichs:", "Opacidad del área de resaltado:", "Opacité de la zone de surbrillance :", "A kiemelt terület átlátszatlansága:", "Opacitatea zonei de evidențiere:", "Непрозрачность области подсветки:", "Vurgu alanının opaklığı:", "Непрозорість області підсвічування:", "Độ mờ của vùng tô sáng:", "高亮区域不透明度：") \
    X(start_screen_sharing, "Start Screen Sharing", "Bildschirmfreigabe starten", "Iniciar uso compartido de pantalla", "Démarrer le partage d'écran", "Képernyőmegosztás indítása", "Pornește partajarea ecranului", "Начать демонстрацию экрана", "Ekran paylaşımını başlat", "Почати демонстрацію екрана", "Start Screen Sharing", "开始屏幕共享") \
    X(stop_screen_sharing, "Stop Screen Sharing", "Bildschirmfreigabe beenden", "Detener uso compartido de pantalla", "Arrêter le partage d'écran", "Képernyőmegosztás leállítása", "Oprește partajarea ecranului", "Остановить демонстрацию экрана", "Ekran paylaşımını durdur", "Зупинити демонстрацію екрана", "Stop Screen Sharing", "停止屏幕共享") \
    X(select_window, "Select Window", "Fenster auswählen", "Seleccionar ventana", "Choisir une fenêtre", "Ablak kiválasztása", "Selectează fereastra", "Выбрать окно", "Pencere seç", "Вибрати вікно", "Select Window", "选择窗口") \
    X(give_remote_control, "Give Remote Control", "Fernsteuerung erlauben", "Dar control remoto", "Donner le contrôle à distance", "Távvezérlés átadása", "Oferă control la distanță", "Передать удалённое управление", "Uzaktan kontrol ver", "Надати віддалене керування", "Give Remote Control", "授予远程控制") \
    X(picture_quality, "Picture Quality", "Bildqualität", "Calidad de imagen", "Qualité d'image", "Képminőség", "Calitatea imaginii", "Качество изображения", "Görüntü kalitesi", "Якість зображення", "Picture Quality", "画面质量") \
    X(share_audio, "Share audio", "Audio freigeben", "Compartir audio", "Partager le son", "Hang megosztása", "Partajează sunetul", "Транслировать звук", "Sesi paylaş", "Транслювати звук", "Share audio", "共享音频") \
    X(maximize, "Maximize", "Maximieren", "Maximizar", "Agrandir", "Teljes méret", "Maximizează", "Развернуть", "Büyüt", "Розгорнути", "Maximize", "最大化") \
    X(restore, "Restore", "Wiederherstellen", "Restaurar", "Restaurer", "Visszaállítás", "Restabilește", "Восстановить", "Geri yükle", "Відновити", "Restore", "还原") \
    X(highest_quality, "Highest Quality", "Höchste Qualität", "Calidad máxima", "Qualité maximale", "Legjobb minőség", "Calitate maximă", "Наивысшее качество", "En yüksek kalite", "Найвища якість", "Highest Quality", "最高质量") \
    X(high_quality, "High Quality", "Hohe Qualität", "Calidad alta", "Haute qualité", "Magas minőség", "Calitate înaltă", "Высокое качество", "Yüksek kalite", "Висока якість", "High Quality", "高质量") \
    X(medium_quality, "Medium Quality", "Mittlere Qualität", "Calidad media", "Qualité moyenne", "Közepes minőség", "Calitate medie", "Среднее качество", "Orta kalite", "Середня якість", "Medium Quality", "中等质量") \
    X(low_quality, "Low Quality", "Niedrige Qualität", "Calidad baja", "Basse qualité", "Alacsony minőség", "Calitate scăzută", "Низкое качество", "Düşük kalite", "Низька якість", "Low Quality", "低质量") \
    X(lowest_quality, "Lowest Quality", "Niedrigste Qualität", "Calidad mínima", "Qualité minimale", "Legalacsonyabb minőség", "Calitate minimă", "Самое низкое качество", "En düşük kalite", "Найнижча якість", "Lowest Quality", "最低质量") \
    X(capturing, "Capturing: ", "Aufnahme: ", "Capturando: ", "Capture : ", "Rögzítés: ", "Se capturează: ", "Захват: ", "Yakalanıyor: ", "Захоплення: ", "Đang ghi: ", "正在捕获：") \
    X(remote_control_access_denied, "Remote control access denied", "Zugriff auf Fernsteuerung verweigert", "Acceso al control remoto denegado", "Accès au contrôle à distance refusé", "A távvezérlési hozzáférés megtagadva", "Accesul la controlul de la distanță a fost refuzat", "Доступ к удалённому управлению запрещён", "Uzaktan kontrol erişimi reddedildi", "Доступ до віддаленого керування заборонено", "Quyền điều khiển từ xa bị từ chối", "远程控制访问被拒绝") \
    X(add_ombrix_app_in_accessibility, "To enable remote control, add or check the Ombrix application in \"Accessibility\" privacy settings and restart the application.", "Um die Fernsteuerung zu aktivieren, fügen Sie die Ombrix-Anwendung in den Datenschutzeinstellungen unter \"Bedienungshilfen\" hinzu oder aktivieren Sie sie und starten Sie die Anwendung neu.", "Para activar el control remoto, añada o marque la aplicación Ombrix en la configuración de privacidad \"Accesibilidad\" y reinicie la aplicación.", "Pour activer le contrôle à distance, ajoutez ou cochez l'application Ombrix dans les réglages de confidentialité \"Accessibilité\" et redémarrez l'application.", "A távvezérlés engedélyezéséhez adja hozzá vagy jelölje be az Ombrix alkalmazást a \"Kisegítő lehetőségek\" adatvédelmi beállításai között, majd indítsa újra az alkalmazást.", "Pentru a activa controlul la distanță, adăugați sau bifați aplicația Ombrix în setările de confidențialitate \"Accesibilitate\" și reporniți aplicația.", "Чтобы включить удалённое управление, добавьте или отметьте приложение Ombrix в настройках конфиденциальности \"Универсальный доступ\" и перезапустите приложение.", "Uzaktan kontrolü etkinleştirmek için Ombrix uygulamasını \"Erişilebilirlik\" gizlilik ayarlarına ekleyin veya işaretleyin ve uygulamayı yeniden başlatın.", "Щоб увімкнути віддалене керування, додайте або позначте застосунок Ombrix у налаштуваннях конфіденційності \"Спеціальні можливості\" і перезапустіть застосунок.", "Để bật điều khiển từ xa, hãy thêm hoặc chọn ứng dụng Ombrix trong cài đặt quyền riêng tư \"Trợ năng\" và khởi động lại ứng dụng.", "要启用远程控制，请在“辅助功能”隐私设置中添加或勾选 Ombrix 应用程序，然后重新启动应用程序。")

namespace screen_sharing_gui_impl {

// Has no data and no instances are needed, as each function is static and takes no arguments. To
// add a text, add a row to the table: the declaration here follows by itself. Row names must be
// valid C++ identifiers and unique, because a second row with the same name would declare the same
// member function twice. Columns are matched by position alone, so two swapped translations still
// compile and merely appear under the wrong language. Each row except the last needs a backslash
// at its very end, and a line comment between rows would swallow the rows after it.
struct Msg
{
// Uses only the first column; the dots absorb the translations, so this declaration does not
// depend on how many languages a row has. For example, the row that starts with restore becomes
// static QString restore(); and its literals vanish from the struct. The semicolon belongs in this
// macro because the rows are joined without any separator. Commas and escaped quotes inside a
// literal do no harm, since the preprocessor treats a whole string literal as one token.
#define OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE(name, ...) static QString name();
    // Expands into one declaration per row, all on a single logical line, so a compiler message
    // about a bad row may point here instead of at the row. The helper macro is undefined right
    // afterwards: macros ignore namespaces and struct scope, and it would otherwise leak into each
    // source that includes this header. That is also why both macro names carry the long module
    // prefix.
    OMBRIX_SCREEN_SHARING_GUI_TEXTS(OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE)
#undef OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE
};

} // namespace screen_sharing_gui_impl
