/*
 * Keeps the texts of the server health views in one table macro and declares a function for each
 * of its rows. The table takes another macro as its argument and applies it to every row, so
 * declarations here and definitions in the source file come from the same list and cannot drift
 * apart. A caller gets a text through a static function of Msg, named by the first column.
 */
#pragma once

#include <QString>

// The texts of the server health views, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Chinese), UTF-8 literals. Vietnamese shows the English texts.
#define OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXTS(X) \
    X(low_disk_space_warning, "Server Low Disk Space Warning", "Warnung: wenig Speicherplatz auf dem Server", "Advertencia: poco espacio en disco en el servidor", "Avertissement : espace disque faible sur le serveur", "Figyelmeztetés: kevés a szabad lemezterület a szerveren", "Avertisment: spațiu redus pe discul serverului", "Предупреждение: мало места на диске сервера", "Uyarı: Sunucuda disk alanı azaldı", "Попередження: мало місця на диску сервера", "警告：服务器磁盘空间不足") \
    X(limited_disk_space, "The server has limited disk space remaining. Immediate action may be required to prevent service disruption.", "Auf dem Server ist nur noch wenig Speicherplatz frei. Möglicherweise muss sofort gehandelt werden, um eine Unterbrechung des Dienstes zu vermeiden.", "Al servidor le queda poco espacio en disco. Puede ser necesario actuar de inmediato para evitar una interrupción del servicio.", "Il reste peu d'espace disque sur le serveur. Une action immédiate peut être nécessaire pour éviter une interruption du service.", "A szerveren kevés szabad lemezterület maradt. Azonnali beavatkozásra lehet szükség a szolgáltatás kiesésének elkerüléséhez.", "Serverului îi mai rămâne puțin spațiu pe disc. Poate fi nevoie de o acțiune imediată pentru a evita întreruperea serviciului.", "На диске сервера осталось мало места. Чтобы избежать перебоев в работе, могут потребоваться срочные меры.", "Sunucuda kalan disk alanı sınırlı. Hizmet kesintisini önlemek için hemen işlem yapılması gerekebilir.", "На диску сервера залишилося мало місця. Щоб уникнути перебоїв у роботі, можуть знадобитися негайні дії.", "服务器剩余磁盘空间有限。可能需要立即采取措施以避免服务中断。") \
    X(contact_administrator, "Contact your Ombrix server administrator to resolve this issue.", "Wenden Sie sich an die Administration Ihres Ombrix-Servers, um das Problem zu beheben.", "Póngase en contacto con el administrador de su servidor Ombrix para resolver este problema.", "Contactez l'administrateur de votre serveur Ombrix pour résoudre ce problème.", "A probléma megoldásához forduljon az Ombrix-szerver rendszergazdájához.", "Contactați administratorul serverului Ombrix pentru a rezolva această problemă.", "Обратитесь к администратору вашего сервера Ombrix, чтобы решить эту проблему.", "Bu sorunu çözmek için Ombrix sunucu yöneticinize başvurun.", "Зверніться до адміністратора вашого сервера Ombrix, щоб розв'язати цю проблему.", "请联系您的 Ombrix 服务器管理员解决此问题。") \
    X(remind_me_in_a_day, "Remind me in a day", "In einem Tag erinnern", "Recordármelo en un día", "Me le rappeler dans un jour", "Emlékeztess egy nap múlva", "Amintește-mi peste o zi", "Напомнить через день", "Bir gün sonra hatırlat", "Нагадати через день", "一天后提醒我") \
    X(remind_me_in_a_week, "Remind me in a week", "In einer Woche erinnern", "Recordármelo en una semana", "Me le rappeler dans une semaine", "Emlékeztess egy hét múlva", "Amintește-mi peste o săptămână", "Напомнить через неделю", "Bir hafta sonra hatırlat", "Нагадати через тиждень", "一周后提醒我") \
    X(close, "Close", "Schließen", "Cerrar", "Fermer", "Bezárás", "Închide", "Закрыть", "Kapat", "Закрити", "关闭")

namespace server_health_view_kit_impl {

// A new text needs just a new row in the table, with all ten languages in the order given there.
// The declaration below accepts a row of any length, but the macro that defines the functions
// takes a fixed number of columns, so a row with a missing language fails to compile there and not
// here.
struct Msg
{
// Uses only the name; the variadic part swallows the translations. The semicolon belongs to this
// macro because the table puts no separator between its rows.
#define OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    // The first row becomes static QString low_disk_space_warning(); and the others follow in the
    // same way. The helper is undefined right after, so it does not leak into including files,
    // while the table macro stays defined for the definitions.
    OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXTS(OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_SERVER_HEALTH_VIEW_KIT_TEXT_DECLARE
};

} // namespace server_health_view_kit_impl
