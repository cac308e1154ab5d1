#pragma once

#include "application_logger/LogSeverity.h"

#include <QString>

// The texts of the logger's settings and viewer, one row per function:
// X(function, English, German, French, Russian, Chinese). UTF-8 literals; the other
// languages show the English text.
#define OMBRIX_LOGGER_WIDGET_TEXTS(X) \
    X(log_viewer, "Log Viewer", "Protokollanzeige", "Visionneuse de journaux", "Просмотр журнала", "日志查看器") \
    X(write_logs_to_system_console, "Write log events to system console", "Protokollereignisse in die Systemkonsole schreiben", "Écrire les événements du journal dans la console système", "Записывать события журнала в системную консоль", "将日志事件写入系统控制台") \
    X(write_logs_to_log_file, "Write log events to log file", "Protokollereignisse in die Protokolldatei schreiben", "Écrire les événements du journal dans le fichier journal", "Записывать события журнала в файл журнала", "将日志事件写入日志文件") \
    X(open_log_folder, "Open log folder", "Protokollordner öffnen", "Ouvrir le dossier des journaux", "Открыть папку журналов", "打开日志文件夹") \
    X(enable_log_event_filter, "Enable (wildcard-based) log event filter:", "(Platzhalterbasierten) Protokollereignisfilter aktivieren:", "Activer le filtre d'événements du journal (à caractères génériques) :", "Включить фильтр событий журнала (на основе шаблонов):", "启用（基于通配符的）日志事件过滤器：") \
    X(log_severity, "Log severity:", "Protokollschweregrad:", "Gravité du journal :", "Уровень журнала:", "日志级别：") \
    X(max_size_of_log_file, "Max size of log file in MB:", "Maximale Größe der Protokolldatei in MB:", "Taille maximale du fichier journal en Mo :", "Максимальный размер файла журнала в МБ:", "日志文件最大大小（MB）：") \
    X(max_number_of_log_files, "Max number of log files", "Maximale Anzahl der Protokolldateien", "Nombre maximal de fichiers journaux", "Максимальное количество файлов журнала", "日志文件最大数量") \
    X(fatal, "Fatal", "Fatal", "Fatal", "Фатальный", "致命") \
    X(critical, "Critical", "Kritisch", "Critique", "Критический", "严重") \
    X(warning, "Warning", "Warnung", "Avertissement", "Предупреждение", "警告") \
    X(info, "Info", "Info", "Info", "Информация", "信息") \
    X(debug, "Debug", "Debug", "Débogage", "Отладка", "调试")

namespace logger_widgets_impl {

struct Msg
{
#define OMBRIX_LOGGER_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_LOGGER_WIDGET_TEXTS(OMBRIX_LOGGER_WIDGET_TEXT_DECLARE)
#undef OMBRIX_LOGGER_WIDGET_TEXT_DECLARE

    // "Application Logger", also in Spanish, Hungarian, Romanian, Turkish and Ukrainian.
    static QString application_logger();
    // The name of a severity; empty for a value that is no severity.
    static QString log_severity_helper(LogSeverity severity);
};

} // namespace logger_widgets_impl
