/*
 * Keeps the texts of the core actions in one macro table and derives a static function declaration
 * from each row. Whoever includes this header can expand the same table with another X to use the
 * translations, so names and texts can't drift apart.
 */
#pragma once

#include <QString>

// The texts of the core actions, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out, which
// then shows the English text.
#define OMBRIX_CORE_ACTIONS_TEXTS(X) \
    X(synchronize, "Synchronize", "Synchronisieren", "Sincronizar", "Synchroniser", "Szinkronizálás", "Sincronizează", "Синхронизировать", "Eşitle", "Синхронізувати", "Đồng bộ", "同步") \
    X(meetings, "Meetings", "Besprechungen", "Reuniones", "Réunions", "Megbeszélések", "Întâlniri", "Встречи", "Toplantılar", "Зустрічі", "Cuộc họp", "会议") \
    X(taskBoard, "Task Board", "Aufgabentafel", "Tablero de tareas", "Tableau des tâches", "Feladattábla", "Panou de sarcini", "Доска задач", "Görev panosu", "Дошка завдань", "Bảng công việc", "任务板") \
    X(cameraShots, "Camera Shots", "Kamerabilder", "Fotos de cámara", "Photos de la caméra", "Kamerafelvételek", "Fotografii cu camera", "Снимки с камеры", "Kamera çekimleri", "Знімки з камери", "Ảnh chụp camera", "摄像头快照") \
    X(darkMode, "Dark Mode", "Dunkelmodus", "Modo oscuro", "Mode sombre", "Sötét mód", "Mod întunecat", "Тёмная тема", "Karanlık mod", "Темна тема", "Chế độ tối", "深色模式") \
    X(lightMode, "Light Mode", "Hellmodus", "Modo claro", "Mode clair", "Világos mód", "Mod luminos", "Светлая тема", "Aydınlık mod", "Світла тема", "Chế độ sáng", "浅色模式") \
    X(myUserSessions, "My Sessions on the Server", "Meine Sitzungen auf dem Server", "Mis sesiones en el servidor", "Mes sessions sur le serveur", "Munkameneteim a szerveren", "Sesiunile mele pe server", "Мои сеансы на сервере", "Sunucudaki oturumlarım", "Мої сеанси на сервері", "Phiên của tôi trên máy chủ", "我在服务器上的会话") \
    X(aboutApplication, "About Ombrix Messenger", "Über Ombrix Messenger", "Acerca de Ombrix Messenger", "À propos d'Ombrix Messenger", "Az Ombrix Messenger névjegye", "Despre Ombrix Messenger", "О программе Ombrix Messenger", "Ombrix Messenger hakkında", "Про Ombrix Messenger", "Giới thiệu Ombrix Messenger", "关于 Ombrix Messenger") \
    X(testSuite, "Test Suite", "Testsuite", "Batería de pruebas", "Suite de tests", "Tesztkészlet", "Suită de teste", "Набор тестов", "Test paketi", "Набір тестів", "Bộ kiểm thử", "测试套件") \
    X(cancelLogin, "Cancel Login", "Anmeldung abbrechen", "Cancelar el inicio de sesión", "Annuler la connexion", "Bejelentkezés megszakítása", "Anulează autentificarea", "Отменить вход", "Girişi iptal et", "Скасувати вхід", "Hủy đăng nhập", "取消登录") \
    X(logOut, "Log out", "Abmelden", "Cerrar sesión", "Se déconnecter", "Kijelentkezés", "Deconectare", "Выйти", "Çıkış yap", "Вийти", "Đăng xuất", "退出登录")

namespace core_actions_impl {

// The columns are matched by position: a language without a text needs nullptr in its place, or
// the later ones shift. A row added after logOut needs a backslash at the end of the logOut row.
struct Msg
{
// Uses the first column and swallows the texts through the variadic part: the synchronize row
// becomes "static QString synchronize();". The first column must therefore be a unique C++
// identifier.
#define OMBRIX_CORE_ACTIONS_TEXT_DECLARE(name, ...) static QString name();
    // No semicolon follows, as each expanded row brings its own. The helper macro is undefined
    // afterwards, while the table stays available to includers.
    OMBRIX_CORE_ACTIONS_TEXTS(OMBRIX_CORE_ACTIONS_TEXT_DECLARE)
#undef OMBRIX_CORE_ACTIONS_TEXT_DECLARE
};

} // namespace core_actions_impl
