/*
 * Holds the texts of cache clearing in one X-macro table and declares a function for each row as a
 * static member of Msg. A row added to the table therefore gets its declaration without another
 * edit here. A macro passed to the table must accept the function name followed by eleven texts in
 * the stated order. The translations keep the word Start because the dialog's button carries that
 * label in every language.
 */
#pragma once

#include <QString>

// The texts of cache clearing, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_CLEAR_CACHE_TEXTS(X) \
    X(clear_cache_instruction, "For starting to clear cache folders click on <b>Start</b> button.<br>All cache files and folders will be deleted.", "Klicken Sie auf <b>Start</b>, um die Cache-Ordner zu leeren.<br>Alle Cache-Dateien und -Ordner werden gelöscht.", "Para empezar a vaciar las carpetas de caché, pulse el botón <b>Start</b>.<br>Se eliminarán todos los archivos y carpetas de caché.", "Pour commencer à vider les dossiers du cache, cliquez sur le bouton <b>Start</b>.<br>Tous les fichiers et dossiers du cache seront supprimés.", "A gyorsítótár-mappák törléséhez kattintson a <b>Start</b> gombra.<br>Minden gyorsítótárfájl és -mappa törlődik.", "Pentru a începe golirea folderelor cache, faceți clic pe butonul <b>Start</b>.<br>Toate fișierele și folderele cache vor fi șterse.", "Чтобы начать очистку папок кэша, нажмите кнопку <b>Start</b>.<br>Все файлы и папки кэша будут удалены.", "Önbellek klasörlerini temizlemeye başlamak için <b>Start</b> düğmesine tıklayın.<br>Tüm önbellek dosyaları ve klasörleri silinecek.", "Щоб почати очищення тек кешу, натисніть кнопку <b>Start</b>.<br>Усі файли й теки кешу буде видалено.", "Để bắt đầu xóa các thư mục bộ đệm, hãy nhấn nút <b>Start</b>.<br>Mọi tệp và thư mục bộ đệm sẽ bị xóa.", "要开始清除缓存文件夹，请单击<b>Start</b>按钮。<br>所有缓存文件和文件夹都将被删除。")

namespace clear_cache_impl {

struct Msg
{
// The variadic part swallows the texts, so only the name matters: the row clear_cache_instruction
// becomes "static QString clear_cache_instruction();". The macro is undefined after use to keep it
// out of the files that include this header.
#define OMBRIX_CLEAR_CACHE_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_CLEAR_CACHE_TEXTS(OMBRIX_CLEAR_CACHE_TEXT_DECLARE)
#undef OMBRIX_CLEAR_CACHE_TEXT_DECLARE
};

} // namespace clear_cache_impl
