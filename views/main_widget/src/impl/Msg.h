#pragma once

#include <QString>

// The texts of the main widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out.
#define OMBRIX_MAIN_WIDGET_TEXTS(X) \
    X(loading, "Loading", "Wird geladen", "Cargando", "Chargement", "Betöltés", "Se încarcă", "Загрузка", "Yükleniyor", "Завантаження", "Đang tải", "正在加载")

namespace main_widget_impl {

struct Msg
{
#define OMBRIX_MAIN_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MAIN_WIDGET_TEXTS(OMBRIX_MAIN_WIDGET_TEXT_DECLARE)
#undef OMBRIX_MAIN_WIDGET_TEXT_DECLARE
};

} // namespace main_widget_impl
