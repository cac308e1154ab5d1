/*
 * Holds the task board's texts in one macro table that is expanded with a different X for each
 * need: here to declare the functions of Msg, in Msg.cpp to define them. A caller writes
 * Msg::sort() and gets a QString. A new text is one new row, and both expansions pick it up, so
 * declaration and definition can't drift apart. The texts in a row are told apart by position
 * alone: two swapped texts still compile and show up under the wrong language. The header must
 * stay saved as UTF-8, since the literals hold their characters directly.
 */
#pragma once

#include <QString>

// The texts of the task board, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_TASK_BOARD_VIEW_TEXTS(X) \
    X(task_board, "Task Board", "Aufgabentafel", "Tablero de tareas", "Tableau des tâches", "Feladattábla", "Panou de sarcini", "Доска задач", "Görev panosu", "Дошка завдань", "Bảng công việc", "任务板") \
    X(loading, "loading", "wird geladen", "cargando", "chargement", "betöltés", "se încarcă", "загрузка", "yükleniyor", "завантаження", "đang tải", "正在加载") \
    X(sort, "Sort", "Sortieren", "Ordenar", "Trier", "Rendezés", "Sortare", "Сортировка", "Sırala", "Сортування", "Sắp xếp", "排序") \
    X(by_creation_time, "By creation time", "Nach Erstellungszeit", "Por fecha de creación", "Par date de création", "Létrehozás ideje szerint", "După data creării", "По времени создания", "Oluşturma zamanına göre", "За часом створення", "Theo thời gian tạo", "按创建时间") \
    X(by_creator, "By creator", "Nach Ersteller", "Por creador", "Par créateur", "Létrehozó szerint", "După creator", "По автору", "Oluşturana göre", "За автором", "Theo người tạo", "按创建者") \
    X(by_assignee, "By assignee", "Nach Bearbeiter", "Por responsable", "Par responsable", "Felelős szerint", "După responsabil", "По исполнителю", "Atanana göre", "За виконавцем", "Theo người được giao", "按负责人") \
    X(by_priority, "By priority", "Nach Priorität", "Por prioridad", "Par priorité", "Prioritás szerint", "După prioritate", "По приоритету", "Önceliğe göre", "За пріоритетом", "Theo mức ưu tiên", "按优先级") \
    X(by_issue_type, "By issue type", "Nach Aufgabentyp", "Por tipo de incidencia", "Par type de ticket", "Feladattípus szerint", "După tipul problemei", "По типу задачи", "Görev türüne göre", "За типом задачі", "Theo loại công việc", "按问题类型") \
    X(by_last_modified_time, "By last modified time", "Nach letzter Änderung", "Por última modificación", "Par dernière modification", "Utolsó módosítás szerint", "După ultima modificare", "По времени изменения", "Son değişiklik zamanına göre", "За часом зміни", "Theo thời gian sửa đổi", "按最后修改时间") \
    X(rooms_prefix, "Rooms: ", "Räume: ", "Salas: ", "Salons : ", "Szobák: ", "Camere: ", "Комнаты: ", "Odalar: ", "Кімнати: ", "Phòng: ", "聊天室：") \
    X(status_prefix, "Status: ", "Status: ", "Estado: ", "Statut : ", "Állapot: ", "Stare: ", "Статус: ", "Durum: ", "Статус: ", "Trạng thái: ", "状态：") \
    X(type_prefix, "Type: ", "Typ: ", "Tipo: ", "Type : ", "Típus: ", "Tip: ", "Тип: ", "Tür: ", "Тип: ", "Loại: ", "类型：") \
    X(priority_prefix, "Priority: ", "Priorität: ", "Prioridad: ", "Priorité : ", "Prioritás: ", "Prioritate: ", "Приоритет: ", "Öncelik: ", "Пріоритет: ", "Ưu tiên: ", "优先级：") \
    X(reporter_prefix, "Reporter: ", "Melder: ", "Informador: ", "Rapporteur : ", "Bejelentő: ", "Raportor: ", "Автор: ", "Bildiren: ", "Автор: ", "Người báo cáo: ", "报告人：") \
    X(assignee_prefix, "Assignee: ", "Bearbeiter: ", "Responsable: ", "Responsable : ", "Felelős: ", "Responsabil: ", "Исполнитель: ", "Atanan: ", "Виконавець: ", "Người được giao: ", "负责人：") \
    X(all, "All", "Alle", "Todos", "Tous", "Mind", "Toate", "Все", "Tümü", "Усі", "Tất cả", "全部") \
    X(filter_by, "Filter by ", "Filtern nach ", "Filtrar por ", "Filtrer par ", "Szűrés: ", "Filtrare după ", "Фильтр: ", "Filtre: ", "Фільтр: ", "Lọc theo ", "筛选 ") \
    X(status_word, "status", "Status", "estado", "statut", "állapot", "stare", "статус", "durum", "статус", "trạng thái", "个状态") \
    X(statuses_word, "statuses", "Status", "estados", "statuts", "állapot", "stări", "статуса", "durum", "статуси", "trạng thái", "个状态") \
    X(type_word, "type", "Typ", "tipo", "type", "típus", "tip", "тип", "tür", "тип", "loại", "个类型") \
    X(types_word, "types", "Typen", "tipos", "types", "típus", "tipuri", "типа", "tür", "типи", "loại", "个类型") \
    X(priority_word, "priority", "Priorität", "prioridad", "priorité", "prioritás", "prioritate", "приоритет", "öncelik", "пріоритет", "mức ưu tiên", "个优先级") \
    X(priorities_word, "priorities", "Prioritäten", "prioridades", "priorités", "prioritás", "priorități", "приоритета", "öncelik", "пріоритети", "mức ưu tiên", "个优先级") \
    X(reporter_word, "Reporter", "Melder", "informador", "rapporteur", "bejelentő", "raportor", "автор", "bildiren", "автор", "người báo cáo", "个报告人") \
    X(reporters_word, "Reporters", "Melder", "informadores", "rapporteurs", "bejelentő", "raportori", "автора", "bildiren", "автори", "người báo cáo", "个报告人") \
    X(assignee_word, "assignee", "Bearbeiter", "responsable", "responsable", "felelős", "responsabil", "исполнитель", "atanan", "виконавець", "người được giao", "个负责人") \
    X(assignees_word, "assignees", "Bearbeiter", "responsables", "responsables", "felelős", "responsabili", "исполнителя", "atanan", "виконавці", "người được giao", "个负责人") \
    X(no_filter_by_status, "No filter by status", "Kein Statusfilter", "Sin filtro por estado", "Aucun filtre par statut", "Nincs állapotszűrő", "Fără filtru după stare", "Без фильтра по статусу", "Durum filtresi yok", "Без фільтра за статусом", "Không lọc theo trạng thái", "不按状态筛选") \
    X(no_filter_by_type, "No filter by type", "Kein Typfilter", "Sin filtro por tipo", "Aucun filtre par type", "Nincs típusszűrő", "Fără filtru după tip", "Без фильтра по типу", "Tür filtresi yok", "Без фільтра за типом", "Không lọc theo loại", "不按类型筛选") \
    X(no_filter_by_priority, "No filter by priority", "Kein Prioritätsfilter", "Sin filtro por prioridad", "Aucun filtre par priorité", "Nincs prioritásszűrő", "Fără filtru după prioritate", "Без фильтра по приоритету", "Öncelik filtresi yok", "Без фільтра за пріоритетом", "Không lọc theo mức ưu tiên", "不按优先级筛选") \
    X(no_filter_by_reporter, "No filter by Reporter", "Kein Melderfilter", "Sin filtro por informador", "Aucun filtre par rapporteur", "Nincs bejelentőszűrő", "Fără filtru după raportor", "Без фильтра по автору", "Bildiren filtresi yok", "Без фільтра за автором", "Không lọc theo người báo cáo", "不按报告人筛选") \
    X(no_filter_by_assignee, "No filter by Assignee", "Kein Bearbeiterfilter", "Sin filtro por responsable", "Aucun filtre par responsable", "Nincs felelősszűrő", "Fără filtru după responsabil", "Без фильтра по исполнителю", "Atanan filtresi yok", "Без фільтра за виконавцем", "Không lọc theo người được giao", "不按负责人筛选") \
    X(unassigned, "Unassigned", "Nicht zugewiesen", "Sin asignar", "Non attribué", "Nincs hozzárendelve", "Neatribuit", "Не назначено", "Atanmamış", "Не призначено", "Chưa giao", "未分配") \
    X(show_in_room, "Show in Room", "Im Raum anzeigen", "Mostrar en la sala", "Afficher dans le salon", "Megjelenítés a szobában", "Arată în cameră", "Показать в комнате", "Odada göster", "Показати в кімнаті", "Hiển thị trong phòng", "在聊天室中显示") \
    X(copy_issue_text, "Copy issue text", "Aufgabentext kopieren", "Copiar el texto de la incidencia", "Copier le texte du ticket", "Feladat szövegének másolása", "Copiază textul problemei", "Копировать текст задачи", "Görev metnini kopyala", "Копіювати текст задачі", "Sao chép nội dung công việc", "复制问题文本") \
    X(creator_prefix, "Creator: ", "Ersteller: ", "Creador: ", "Créateur : ", "Létrehozó: ", "Creator: ", "Автор: ", "Oluşturan: ", "Автор: ", "Người tạo: ", "创建者：") \
    X(export_, "Export", "Exportieren", "Exportar", "Exporter", "Exportálás", "Exportă", "Экспорт", "Dışa aktar", "Експорт", "Xuất", "导出") \
    X(csv_files, "CSV files", "CSV-Dateien", "Archivos CSV", "Fichiers CSV", "CSV-fájlok", "Fișiere CSV", "Файлы CSV", "CSV dosyaları", "Файли CSV", "Tệp CSV", "CSV 文件") \
    X(column_issue, "Issue", "Aufgabe", "Incidencia", "Ticket", "Feladat", "Problemă", "Задача", "Görev", "Задача", "Công việc", "问题") \
    X(column_room, "Room", "Raum", "Sala", "Salon", "Szoba", "Cameră", "Комната", "Oda", "Кімната", "Phòng", "聊天室") \
    X(column_creator, "Creator", "Ersteller", "Creador", "Créateur", "Létrehozó", "Creator", "Автор", "Oluşturan", "Автор", "Người tạo", "创建者") \
    X(column_created, "Created", "Erstellt", "Creada", "Créé", "Létrehozva", "Creat", "Создано", "Oluşturulma", "Створено", "Ngày tạo", "创建时间") \
    X(column_type, "Type", "Typ", "Tipo", "Type", "Típus", "Tip", "Тип", "Tür", "Тип", "Loại", "类型") \
    X(column_status, "Status", "Status", "Estado", "Statut", "Állapot", "Stare", "Статус", "Durum", "Статус", "Trạng thái", "状态") \
    X(column_priority, "Priority", "Priorität", "Prioridad", "Priorité", "Prioritás", "Prioritate", "Приоритет", "Öncelik", "Пріоритет", "Ưu tiên", "优先级") \
    X(column_assignees, "Assignees", "Bearbeiter", "Responsables", "Responsables", "Felelősök", "Responsabili", "Исполнители", "Atananlar", "Виконавці", "Người được giao", "负责人") \
    X(column_text, "Text", "Text", "Texto", "Texte", "Szöveg", "Text", "Текст", "Metin", "Текст", "Nội dung", "文本")

namespace task_board_view_impl {

// Has no state: its members are static functions without parameters, so IssueSortCriterion.cpp can
// keep their addresses in a table. The _prefix texts bring their own separator, which differs by
// language: "Status: " in English, "Statut : " in French and a full-width colon without a space in
// Chinese. Code that appends a value therefore needs no colon or space of its own. The sort text
// has no separator, and SortByWidget appends ": " itself. The _word texts come as a singular and a
// plural row, and the Chinese ones begin with the measure word, which belongs directly after a
// number.
struct Msg
{
// Takes the function name and swallows the texts in the variadic part, so X(sort, "Sort",
// "Sortieren", ...) becomes static QString sort(); and no literal reaches the class. Being
// variadic, it also goes on working when a language column is added; the macro that Msg.cpp passes
// in is the one that deals with the texts. The name must be a valid identifier, which is why the
// row for "Export" is called export_: export is a C++ keyword. The helper is undefined after use
// so that it doesn't leak into the files that include this header, while the table macro stays
// defined for Msg.cpp.
#define OMBRIX_TASK_BOARD_VIEW_TEXT_DECLARE(name, ...) static QString name();
    // The whole table expands on this single line, so a compiler error caused by a row can point
    // here instead of at the row. Two rows with the same name would declare the same member twice,
    // which doesn't compile. Every row but the last ends in a backslash: a row added at the end
    // needs one on the row before it, and a missing one in the middle cuts the table short and
    // leaves the rest as stray code. A // comment between rows would swallow the rows after it,
    // because the lines are joined before comments are removed.
    OMBRIX_TASK_BOARD_VIEW_TEXTS(OMBRIX_TASK_BOARD_VIEW_TEXT_DECLARE)
#undef OMBRIX_TASK_BOARD_VIEW_TEXT_DECLARE
};

} // namespace task_board_view_impl
