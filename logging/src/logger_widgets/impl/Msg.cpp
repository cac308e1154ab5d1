/*
 * Serves the logger widgets' texts in the display language. The row table in the header yields a
 * declaration there and a definition here for each row, so a new text needs only a new row.
 * application_logger() is written out because it has more languages than a row holds, and
 * log_severity_helper() picks among the row functions.
 */
#include "logger_widgets/impl/Msg.h"

#include "internationalization/Tr.h"

namespace logger_widgets_impl {

// The Tr is built once, on the first call, while text() is asked on each call; a widget keeps the
// string it was given until it is set again.
#define OMBRIX_LOGGER_WIDGET_TEXT_DEFINE(name, en, de, fr, ru, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::French, fr}, {Tr::Russian, ru}, \
                           {Tr::Chinese, zh}}); \
        return m.text(); \
    }

OMBRIX_LOGGER_WIDGET_TEXTS(OMBRIX_LOGGER_WIDGET_TEXT_DEFINE)

#undef OMBRIX_LOGGER_WIDGET_TEXT_DEFINE

QString Msg::application_logger()
{
    static const Tr m({{Tr::English, "Application Logger"},
                       {Tr::German, "Anwendungsprotokoll"},
                       {Tr::Spanish, "Registro de la aplicación"},
                       {Tr::French, "Journal de l'application"},
                       {Tr::Hungarian, "Alkalmazásnapló"},
                       {Tr::Romanian, "Jurnalul aplicației"},
                       {Tr::Russian, "Журнал приложения"},
                       {Tr::Turkish, "Uygulama günlüğü"},
                       {Tr::Ukrainian, "Журнал програми"},
                       {Tr::Chinese, "应用程序日志"}});
    return m.text();
}

QString Msg::log_severity_helper(LogSeverity severity)
{
    switch (severity.value()) {
    case LogSeverity::Fatal:
        return fatal();
    case LogSeverity::Critical:
        return critical();
    case LogSeverity::Warning:
        return warning();
    case LogSeverity::Info:
        return info();
    case LogSeverity::Debug:
        return debug();
    }
    return QString();
}

} // namespace logger_widgets_impl
