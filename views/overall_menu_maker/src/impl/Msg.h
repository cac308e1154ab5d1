#pragma once

#include <QString>

// The menu texts, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_OVERALL_MENU_MAKER_TEXTS(X) \
    X(file, "File", "Datei", "Archivo", "Fichier", "Fájl", "Fișier", "Файл", "Dosya", "Файл", nullptr, "文件") \
    X(view, "View", "Ansicht", "Ver", "Affichage", "Nézet", "Vizualizare", "Вид", "Görünüm", "Вигляд", nullptr, "视图") \
    X(tools, "Tools", "Werkzeuge", "Herramientas", "Outils", "Eszközök", "Instrumente", "Инструменты", "Araçlar", "Інструменти", nullptr, "工具") \
    X(administration, "Administration", "Verwaltung", "Administración", "Administration", "Adminisztráció", "Administrare", "Администрирование", "Yönetim", "Адміністрування", nullptr, "管理") \
    X(help, "Help", "Hilfe", "Ayuda", "Aide", "Súgó", "Ajutor", "Справка", "Yardım", "Довідка", nullptr, "帮助") \
    X(more, "More", "Mehr", "Más", "Plus", "Továbbiak", "Mai mult", "Ещё", "Daha fazla", "Більше", nullptr, "更多")

namespace overall_menu_maker_impl {

struct Msg
{
#define OMBRIX_OVERALL_MENU_MAKER_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_OVERALL_MENU_MAKER_TEXTS(OMBRIX_OVERALL_MENU_MAKER_TEXT_DECLARE)
#undef OMBRIX_OVERALL_MENU_MAKER_TEXT_DECLARE
};

} // namespace overall_menu_maker_impl
