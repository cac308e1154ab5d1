/*
 * Holds the pane's texts in one table macro that is expanded with different row macros. Here the
 * expansion declares one static function per row in Msg; Msg.cpp expands the same table again with
 * a row macro of its own. A text is therefore added or renamed in the table alone, and both
 * expansions follow. Each row needs the function name and all eleven language columns in the fixed
 * order, with nullptr holding the place of a language that is left out, since a skipped column
 * would shift the later languages by one.
 */
#pragma once

#include <QString>

// The texts of the navigation pane, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_NAVIGATION_PANE_TEXTS(X) \
    X(youPrefix, "You: ", "Du: ", "Tú: ", "Vous : ", "Te: ", "Tu: ", "Вы: ", "Sen: ", "Ви: ", nullptr, "你：") \
    X(navigationPane, "Navigation Pane", "Navigationsbereich", "Panel de navegación", "Volet de navigation", "Navigációs panel", "Panou de navigare", "Панель навигации", "Gezinti bölmesi", "Панель навігації", nullptr, "导航窗格") \
    X(normalList, "Normal List", "Normale Liste", "Lista normal", "Liste normale", "Normál lista", "Listă normală", "Обычный список", "Normal liste", "Звичайний список", nullptr, "普通列表") \
    X(compactList, "Compact List", "Kompakte Liste", "Lista compacta", "Liste compacte", "Tömör lista", "Listă compactă", "Компактный список", "Sıkı liste", "Компактний список", nullptr, "紧凑列表") \
    X(roomListDisplayMode, "Room list display mode", "Anzeigemodus der Raumliste", "Modo de visualización de la lista de salas", "Mode d'affichage de la liste des salons", "A szobalista megjelenítési módja", "Modul de afișare a listei de camere", "Режим отображения списка комнат", "Oda listesi görüntüleme modu", "Режим відображення списку кімнат", nullptr, "房间列表显示模式") \
    X(recentRoomsToolTip, "Recent rooms", "Letzte Räume", "Salas recientes", "Salons récents", "Legutóbbi szobák", "Camere recente", "Недавние комнаты", "Son odalar", "Нещодавні кімнати", nullptr, "最近的房间") \
    X(recentRoomsTitle, "Recent Rooms", "Letzte Räume", "Salas recientes", "Salons récents", "Legutóbbi szobák", "Camere recente", "Недавние комнаты", "Son Odalar", "Нещодавні кімнати", nullptr, "最近的房间") \
    X(goBack, "Go back (Navigation History)", "Zurück (Navigationsverlauf)", "Atrás (historial de navegación)", "Précédent (historique de navigation)", "Vissza (navigációs előzmények)", "Înapoi (istoric de navigare)", "Назад (история навигации)", "Geri (gezinti geçmişi)", "Назад (історія навігації)", nullptr, "后退（导航历史）") \
    X(goForward, "Go forward (Navigation History)", "Vorwärts (Navigationsverlauf)", "Adelante (historial de navegación)", "Suivant (historique de navigation)", "Előre (navigációs előzmények)", "Înainte (istoric de navigare)", "Вперёд (история навигации)", "İleri (gezinti geçmişi)", "Вперед (історія навігації)", nullptr, "前进（导航历史）") \
    X(initializing, "Initializing", "Initialisierung", "Inicializando", "Initialisation", "Inicializálás", "Inițializare", "Инициализация", "Başlatılıyor", "Ініціалізація", nullptr, "正在初始化") \
    X(syncTitle, "Synchronization with the Server", "Synchronisierung mit dem Server", "Sincronización con el servidor", "Synchronisation avec le serveur", "Szinkronizálás a kiszolgálóval", "Sincronizare cu serverul", "Синхронизация с сервером", "Sunucu ile eşitleme", "Синхронізація з сервером", nullptr, "与服务器同步") \
    X(users, "Users", "Benutzer", "Usuarios", "Utilisateurs", "Felhasználók", "Utilizatori", "Пользователи", "Kullanıcılar", "Користувачі", nullptr, "用户") \
    X(userPictures, "User Pictures", "Benutzerbilder", "Imágenes de usuario", "Images des utilisateurs", "Felhasználói képek", "Imagini utilizatori", "Изображения пользователей", "Kullanıcı resimleri", "Зображення користувачів", nullptr, "用户图片") \
    X(rooms, "Rooms", "Räume", "Salas", "Salons", "Szobák", "Camere", "Комнаты", "Odalar", "Кімнати", nullptr, "房间") \
    X(textMessages, "Text Messages", "Textnachrichten", "Mensajes de texto", "Messages texte", "Szöveges üzenetek", "Mesaje text", "Текстовые сообщения", "Metin mesajları", "Текстові повідомлення", nullptr, "文本消息") \
    X(attachments, "Attachments", "Anhänge", "Archivos adjuntos", "Pièces jointes", "Mellékletek", "Atașamente", "Вложения", "Ekler", "Вкладення", nullptr, "附件")

namespace navigation_pane_impl {

// Has static functions only and no state, so it is used without an object, as in Msg::youPrefix().
// The texts come back exactly as in the table: youPrefix() brings its own trailing space where the
// language wants one, and initializing() has no ellipsis, which the caller appends.
struct Msg
{
// Takes the name and swallows the texts through the variadic part, so the first row becomes
// "static QString youPrefix();". The macro is undefined again below because it serves this struct
// only, while the table macro stays defined for Msg.cpp.
#define OMBRIX_NAVIGATION_PANE_TEXT_DECLARE(name, ...) static QString name();
    // Needs no semicolon here, as each expanded row ends with its own. In the table, every row but
    // the last ends with a backslash, so a row added at the end needs one on the row before it.
    OMBRIX_NAVIGATION_PANE_TEXTS(OMBRIX_NAVIGATION_PANE_TEXT_DECLARE)
#undef OMBRIX_NAVIGATION_PANE_TEXT_DECLARE
};

} // namespace navigation_pane_impl
