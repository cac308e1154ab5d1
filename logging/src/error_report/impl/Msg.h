#pragma once

#include <QString>

// The texts of the crash report dialog, one row per function:
// X(function, English, German, French, Russian, Chinese). UTF-8 literals; the other
// languages show the English text.
#define OMBRIX_ERROR_REPORT_TEXTS(X) \
    X(fatal_error, "Fatal Error", "Schwerwiegender Fehler", "Erreur fatale", "Критическая ошибка", "致命错误") \
    X(save_as, "Save as...", "Speichern unter...", "Enregistrer sous...", "Сохранить как...", "另存为...") \
    X(copy_to_clipboard, "Copy to Clipboard", "In die Zwischenablage kopieren", "Copier dans le presse-papiers", "Копировать в буфер обмена", "复制到剪贴板") \
    X(save_error_report, "Save Error Report", "Fehlerbericht speichern", "Enregistrer le rapport d'erreur", "Сохранить отчёт об ошибке", "保存错误报告") \
    X(text_files, "Text Files", "Textdateien", "Fichiers texte", "Текстовые файлы", "文本文件") \
    X(cannot_save_error_report, "Cannot save the error report to %1", "Der Fehlerbericht kann nicht in %1 gespeichert werden", "Impossible d'enregistrer le rapport d'erreur dans %1", "Не удалось сохранить отчёт об ошибке в %1", "无法将错误报告保存到 %1")

namespace error_report_impl {

struct Msg
{
#define OMBRIX_ERROR_REPORT_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_ERROR_REPORT_TEXTS(OMBRIX_ERROR_REPORT_TEXT_DECLARE)
#undef OMBRIX_ERROR_REPORT_TEXT_DECLARE
};

} // namespace error_report_impl
