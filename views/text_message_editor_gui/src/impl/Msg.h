/*
 * Keeps the edit control's menu and Enter-key texts in one macro table, a row per text and a
 * column per language, and turns each row into the declaration of a function that returns a
 * QString. The table takes another macro as its argument and applies it to each row, so a user of
 * it defines a small macro, expands the table and undefines the macro again. Since the rows are
 * the single source, a new text or language is added here, and a macro applied to them has to
 * accept all columns in the stated order.
 */
#pragma once

#include <QString>

// The texts of the message edit control, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_TEXT_MESSAGE_EDITOR_GUI_TEXTS(X) \
    X(sendByEnter, "Send by Enter", "Mit Eingabetaste senden", "Enviar con Intro", "Envoyer avec Entrée", "Küldés Enterrel", "Trimite cu Enter", "Отправлять по Enter", "Enter ile gönder", "Надсилати за Enter", "Gửi bằng Enter", "按 Enter 发送") \
    X(newLineByCtrlEnter, "New line by Ctrl+Enter", "Neue Zeile mit Strg+Eingabetaste", "Nueva línea con Ctrl+Intro", "Nouvelle ligne avec Ctrl+Entrée", "Új sor Ctrl+Enterrel", "Linie nouă cu Ctrl+Enter", "Новая строка по Ctrl+Enter", "Ctrl+Enter ile yeni satır", "Новий рядок за Ctrl+Enter", "Xuống dòng bằng Ctrl+Enter", "按 Ctrl+Enter 换行") \
    X(newLineByShiftEnter, "New line by Shift+Enter", "Neue Zeile mit Umschalt+Eingabetaste", "Nueva línea con Mayús+Intro", "Nouvelle ligne avec Maj+Entrée", "Új sor Shift+Enterrel", "Linie nouă cu Shift+Enter", "Новая строка по Shift+Enter", "Shift+Enter ile yeni satır", "Новий рядок за Shift+Enter", "Xuống dòng bằng Shift+Enter", "按 Shift+Enter 换行") \
    X(newLineByEnter, "New line by Enter", "Neue Zeile mit Eingabetaste", "Nueva línea con Intro", "Nouvelle ligne avec Entrée", "Új sor Enterrel", "Linie nouă cu Enter", "Новая строка по Enter", "Enter ile yeni satır", "Новий рядок за Enter", "Xuống dòng bằng Enter", "按 Enter 换行") \
    X(sendByCtrlEnter, "Send by Ctrl+Enter", "Mit Strg+Eingabetaste senden", "Enviar con Ctrl+Intro", "Envoyer avec Ctrl+Entrée", "Küldés Ctrl+Enterrel", "Trimite cu Ctrl+Enter", "Отправлять по Ctrl+Enter", "Ctrl+Enter ile gönder", "Надсилати за Ctrl+Enter", "Gửi bằng Ctrl+Enter", "按 Ctrl+Enter 发送") \
    X(sendByShiftEnter, "Send by Shift+Enter", "Mit Umschalt+Eingabetaste senden", "Enviar con Mayús+Intro", "Envoyer avec Maj+Entrée", "Küldés Shift+Enterrel", "Trimite cu Shift+Enter", "Отправлять по Shift+Enter", "Shift+Enter ile gönder", "Надсилати за Shift+Enter", "Gửi bằng Shift+Enter", "按 Shift+Enter 发送") \
    X(cut, "Cut", "Ausschneiden", "Cortar", "Couper", "Kivágás", "Decupează", "Вырезать", "Kes", "Вирізати", "Cắt", "剪切") \
    X(copy, "Copy", "Kopieren", "Copiar", "Copier", "Másolás", "Copiază", "Копировать", "Kopyala", "Копіювати", "Sao chép", "复制") \
    X(paste, "Paste", "Einfügen", "Pegar", "Coller", "Beillesztés", "Lipește", "Вставить", "Yapıştır", "Вставити", "Dán", "粘贴") \
    X(undo, "Undo", "Rückgängig", "Deshacer", "Annuler", "Visszavonás", "Anulează", "Отменить", "Geri al", "Скасувати", "Hoàn tác", "撤销") \
    X(redo, "Redo", "Wiederholen", "Rehacer", "Rétablir", "Mégis", "Refă", "Повторить", "Yinele", "Повторити", "Làm lại", "重做") \
    X(selectAll, "Select All", "Alles auswählen", "Seleccionar todo", "Tout sélectionner", "Az összes kijelölése", "Selectează tot", "Выделить всё", "Tümünü seç", "Виділити все", "Chọn tất cả", "全选") \
    X(addWordToUserDictionary, "Add word to user dictionary", "Wort zum Benutzerwörterbuch hinzufügen", "Añadir la palabra al diccionario del usuario", "Ajouter le mot au dictionnaire personnel", "Szó hozzáadása a felhasználói szótárhoz", "Adaugă cuvântul în dicționarul utilizatorului", "Добавить слово в пользовательский словарь", "Sözcüğü kullanıcı sözlüğüne ekle", "Додати слово до словника користувача", "Thêm từ vào từ điển người dùng", "将单词添加到用户词典")

namespace text_message_editor_gui_impl {

// Serves as a holder of names: the functions are static, so callers write Msg::cut() without an
// object. Each declared function still needs a definition under the same name, or a call to it
// fails at link time.
struct Msg
{
// Takes the function name and swallows the translations through the variadic part, so a new
// language column needs no change here. The row for cut, for example, becomes static QString
// cut();
#define OMBRIX_TEXT_MESSAGE_EDITOR_GUI_TEXT_DECLARE(name, ...) static QString name();
    // The declaration macro brings its own semicolon, so none follows here. A row added to the
    // table is declared without further edits.
    OMBRIX_TEXT_MESSAGE_EDITOR_GUI_TEXTS(OMBRIX_TEXT_MESSAGE_EDITOR_GUI_TEXT_DECLARE)
#undef OMBRIX_TEXT_MESSAGE_EDITOR_GUI_TEXT_DECLARE
};

} // namespace text_message_editor_gui_impl
