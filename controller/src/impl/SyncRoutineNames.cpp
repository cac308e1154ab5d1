/*
 * Builds the display name of a synchronisation step from its number and a translated title. The
 * titles stand in one table whose row order mirrors the numbering of SyncStep, so the enum and the
 * table have to change together. The display language is applied when a name is built, not when
 * the table is filled.
 */
#include "impl/SyncRoutineNames.h"

#include "internationalization/Tr.h"

namespace controller_impl {

namespace {

// German, English, Spanish, French, Hungarian, Romanian, Russian, Turkish, Ukrainian,
// Chinese; Vietnamese falls back to English.
const Tr &title(SyncStep step)
{
    // Built on the first call and kept for the life of the program, which is what allows returning
    // a reference into it. The rows have no label of their own: the first belongs to step 1, the
    // last to step 6, and swapping two rows gives both steps the wrong title without any compile
    // error.
    static const Tr titles[] = {
        {{Tr::German, "Benutzer und Räume synchronisieren"},
         {Tr::English, "Synchronizing Users and Rooms"},
         {Tr::Spanish, "Sincronizando usuarios y salas"},
         {Tr::French, "Synchronisation des utilisateurs et des salles"},
         {Tr::Hungarian, "Felhasználók és szobák szinkronizálása"},
         {Tr::Romanian, "Se sincronizează utilizatorii și camerele"},
         {Tr::Russian, "Синхронизация пользователей и комнат"},
         {Tr::Turkish, "Kullanıcılar ve odalar senkronize ediliyor"},
         {Tr::Ukrainian, "Синхронізація користувачів і кімнат"},
         {Tr::Chinese, "同步用户和房间"}},
        {{Tr::German, "Benutzerbilder synchronisieren"},
         {Tr::English, "Synchronizing User Pictures"},
         {Tr::Spanish, "Sincronizando imágenes de usuario"},
         {Tr::French, "Synchronisation des photos d’utilisateur"},
         {Tr::Hungarian, "Felhasználói képek szinkronizálása"},
         {Tr::Romanian, "Se sincronizează pozele utilizatorilor"},
         {Tr::Russian, "Синхронизация пользовательских изображений"},
         {Tr::Turkish, "Kullanıcı resimleri senkronize ediliyor"},
         {Tr::Ukrainian, "Синхронізація зображень користувачів"},
         {Tr::Chinese, "同步用户图片"}},
        {{Tr::German, "Raumbilder werden synchronisiert"},
         {Tr::English, "Synchronizing Room Pictures"},
         {Tr::Spanish, "Sincronizando imágenes de habitaciones"},
         {Tr::French, "Synchronisation des images des pièces"},
         {Tr::Hungarian, "Szobaképek szinkronizálása"},
         {Tr::Romanian, "Se sincronizează imaginile camerelor"},
         {Tr::Russian, "Синхронизация изображений комнат"},
         {Tr::Turkish, "Oda resimleri senkronize ediliyor"},
         {Tr::Ukrainian, "Синхронізація зображень кімнат"},
         {Tr::Chinese, "同步房间图片"}},
        {{Tr::German, "Herunterladen von Textnachrichten vom Server"},
         {Tr::English, "Downloading text messages from the server"},
         {Tr::Spanish, "Descarga de mensajes de texto desde el servidor"},
         {Tr::French, "Téléchargement des messages texte depuis le serveur"},
         {Tr::Hungarian, "Szöveges üzenetek letöltése a szerverről"},
         {Tr::Romanian, "Descărcarea mesajelor text de pe server"},
         {Tr::Russian, "Скачивание текстовых сообщений с сервера"},
         {Tr::Turkish, "Sunucudan metin mesajlarının indirilmesi"},
         {Tr::Ukrainian, "Завантаження текстових повідомлень із сервера"},
         {Tr::Chinese, "从服务器下载文本消息"}},
        {{Tr::German, "Textnachrichten synchronisieren"},
         {Tr::English, "Synchronizing Text Messages"},
         {Tr::Spanish, "Sincronizando mensajes de texto"},
         {Tr::French, "Synchronisation des messages texte"},
         {Tr::Hungarian, "Szöveges üzenetek szinkronizálása"},
         {Tr::Romanian, "Se sincronizează mesajele text"},
         {Tr::Russian, "Синхронизация текстовых сообщений"},
         {Tr::Turkish, "Metin mesajları senkronize ediliyor"},
         {Tr::Ukrainian, "Синхронізація текстових повідомлень"},
         {Tr::Chinese, "同步文本消息"}},
        {{Tr::German, "Anhänge synchronisieren"},
         {Tr::English, "Synchronizing Attachments"},
         {Tr::Spanish, "Sincronizando archivos adjuntos"},
         {Tr::French, "Synchronisation des pièces jointes"},
         {Tr::Hungarian, "Mellékletek szinkronizálása"},
         {Tr::Romanian, "Se sincronizează atașamentele"},
         {Tr::Russian, "Синхронизация вложений"},
         {Tr::Turkish, "Ekler senkronize ediliyor"},
         {Tr::Ukrainian, "Синхронізація вкладень"},
         {Tr::Chinese, "同步附件"}},
    };
    // Steps count from 1 and the array from 0, so Attachments, step 6, reads row 5, the last one.
    // There is no range check: a new step needs its row here, or the access runs past the end.
    return titles[static_cast<int>(step) - 1];
}

} // namespace

// The number keeps the names of different steps apart even where two titles read alike.
// UserPictures is 2, so with English as the language the result is "2. Synchronizing User
// Pictures".
QString syncRoutineName(SyncStep step)
{
    return QString::number(static_cast<int>(step)) + QStringLiteral(". ") + title(step).text();
}

} // namespace controller_impl
