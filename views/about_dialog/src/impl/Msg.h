/*
 * Holds the about dialog's translations in one table macro that is expanded more than once. Here
 * each row becomes a declaration in Msg; Msg.cpp expands the same rows with OMBRIX_TR_MSG_TEXT to
 * get the definitions. A text is therefore added or renamed in its row alone, and both sides
 * follow. The columns are positional, so a row needs its eleven texts in the stated order, and
 * every row but the last must end with a backslash. AboutDialog puts these texts into rich text
 * without escaping them, so a < or & in one would be read as markup.
 */
#pragma once

#include <QString>

// The texts of the about dialog, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ABOUT_DIALOG_TEXTS(X) \
    X(about_ombrix_messenger, "About Ombrix Messenger", "Über Ombrix Messenger", "Acerca de Ombrix Messenger", "À propos d'Ombrix Messenger", "Az Ombrix Messenger névjegye", "Despre Ombrix Messenger", "О программе Ombrix Messenger", "Ombrix Messenger hakkında", "Про Ombrix Messenger", "Giới thiệu Ombrix Messenger", "关于 Ombrix Messenger") \
    X(version, "Version", "Version", "Versión", "Version", "Verzió", "Versiune", "Версия", "Sürüm", "Версія", "Phiên bản", "版本") \
    X(app_build, "App Build", "App-Build", "Compilación de la aplicación", "Build de l'application", "Alkalmazás buildje", "Build aplicație", "Сборка приложения", "Uygulama derlemesi", "Збірка застосунку", "Bản dựng ứng dụng", "应用构建") \
    X(libs_build, "Libs Build", "Bibliotheken-Build", "Compilación de bibliotecas", "Build des bibliothèques", "Könyvtárak buildje", "Build biblioteci", "Сборка библиотек", "Kitaplık derlemesi", "Збірка бібліотек", "Bản dựng thư viện", "库构建") \
    X(network_protocol_version, "Network Protocol Version", "Netzwerkprotokollversion", "Versión del protocolo de red", "Version du protocole réseau", "Hálózati protokoll verziója", "Versiunea protocolului de rețea", "Версия сетевого протокола", "Ağ protokolü sürümü", "Версія мережевого протоколу", "Phiên bản giao thức mạng", "网络协议版本") \
    X(system_info, "System Info", "Systeminformationen", "Información del sistema", "Informations système", "Rendszerinformáció", "Informații despre sistem", "Сведения о системе", "Sistem bilgisi", "Відомості про систему", "Thông tin hệ thống", "系统信息") \
    X(boot_unique_id, "Boot Unique Id", "Eindeutige Boot-ID", "Id. única de arranque", "Identifiant unique de démarrage", "Egyedi rendszerindítási azonosító", "Id unic de pornire", "Уникальный идентификатор загрузки", "Benzersiz önyükleme kimliği", "Унікальний ідентифікатор завантаження", "Mã khởi động duy nhất", "启动唯一标识") \
    X(build_abi, "Build ABI", "Build-ABI", "ABI de compilación", "ABI de compilation", "Build ABI", "ABI build", "ABI сборки", "Derleme ABI", "ABI збірки", "ABI bản dựng", "构建 ABI") \
    X(build_cpu, "Build CPU", "Build-CPU", "CPU de compilación", "CPU de compilation", "Build CPU", "CPU build", "Процессор сборки", "Derleme CPU", "Процесор збірки", "CPU bản dựng", "构建 CPU") \
    X(current_cpu, "Current CPU", "Aktuelle CPU", "CPU actual", "CPU actuel", "Jelenlegi CPU", "CPU curent", "Текущий процессор", "Geçerli CPU", "Поточний процесор", "CPU hiện tại", "当前 CPU") \
    X(machine_host_name, "Machine Host Name", "Hostname des Rechners", "Nombre de host del equipo", "Nom d'hôte de la machine", "Gép állomásneve", "Numele gazdei", "Имя узла компьютера", "Makine ana bilgisayar adı", "Ім'я вузла комп'ютера", "Tên máy chủ", "计算机主机名") \
    X(os, "OS", "Betriebssystem", "SO", "OS", "OS", "SO", "ОС", "İS", "ОС", "HĐH", "操作系统") \
    X(logical, "Logical", "Logisch", "Lógico", "Logique", "Logikai", "Logic", "Логический", "Mantıksal", "Логічний", "Logic", "逻辑") \
    X(physical, "Physical", "Physisch", "Físico", "Physique", "Fizikai", "Fizic", "Физический", "Fiziksel", "Фізичний", "Vật lý", "物理") \
    X(scale, "Scale", "Skalierung", "Escala", "Échelle", "Méretezés", "Scară", "Масштаб", "Ölçek", "Масштаб", "Tỷ lệ", "缩放")

namespace about_dialog_impl {

// Has static functions only, so callers write Msg::version() without an object. Each function is
// named after the first column of its row, which must therefore be a valid C++ identifier, unique
// in the table.
struct Msg
{
// Takes the function name and swallows the translations through the dots: the row for version
// becomes "static QString version();". A row with a missing or extra language still compiles here,
// so this expansion does not check the column count.
#define OMBRIX_ABOUT_DIALOG_TEXT_DECLARE(name, ...) static QString name();
    // No semicolon follows, as each expanded row brings its own. The helper macro is undefined
    // right after its use to keep it out of including files, while the table macro stays defined
    // because Msg.cpp needs it.
    OMBRIX_ABOUT_DIALOG_TEXTS(OMBRIX_ABOUT_DIALOG_TEXT_DECLARE)
#undef OMBRIX_ABOUT_DIALOG_TEXT_DECLARE
};

} // namespace about_dialog_impl
