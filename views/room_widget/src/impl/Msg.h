/*
 * Keeps the user-visible texts of the room widget in one table and derives the Msg functions from
 * it. The table takes a macro as its argument and applies it to each row: here that yields the
 * declarations, and Msg.cpp passes another macro to get the definitions. A new row therefore adds
 * both at once, and the two can't drift apart. Languages are told apart by position alone, so a
 * missing text needs its nullptr, or the texts after it would move to the wrong language.
 * Placeholders such as %1 and %2 have to appear in each translation of a row, as the callers don't
 * know which language they get.
 */
#pragma once

#include <QString>

// The texts of the room widget, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_ROOM_WIDGET_TEXTS(X) \
    X(messenger, "Messenger", "Messenger", "Mensajero", "Messagerie", "Üzenetküldő", "Mesagerie", "Мессенджер", "Mesajlaşma", "Месенджер", nullptr, "消息") \
    X(open_file_security_warning, "Open File - Security Warning", "Datei öffnen - Sicherheitswarnung", "Abrir archivo - Advertencia de seguridad", "Ouvrir le fichier - Avertissement de sécurité", "Fájl megnyitása - Biztonsági figyelmeztetés", "Deschide fișierul - Avertisment de securitate", "Открыть файл - Предупреждение безопасности", "Dosyayı Aç - Güvenlik Uyarısı", "Відкрити файл - Попередження безпеки", nullptr, "打开文件 - 安全警告") \
    X(file_is_installer, "The file <b>%1</b> is an installer. <br/><br/>Do you want to run this installer?<br/><br/>", "Die Datei <b>%1</b> ist ein Installationsprogramm. <br/><br/>Möchten Sie dieses Installationsprogramm ausführen?<br/><br/>", "El archivo <b>%1</b> es un instalador. <br/><br/>¿Desea ejecutar este instalador?<br/><br/>", "Le fichier <b>%1</b> est un programme d'installation. <br/><br/>Voulez-vous exécuter ce programme d'installation ?<br/><br/>", "A(z) <b>%1</b> fájl egy telepítő. <br/><br/>Futtatja ezt a telepítőt?<br/><br/>", "Fișierul <b>%1</b> este un program de instalare. <br/><br/>Doriți să rulați acest program de instalare?<br/><br/>", "Файл <b>%1</b> является установщиком. <br/><br/>Запустить этот установщик?<br/><br/>", "<b>%1</b> dosyası bir yükleyicidir. <br/><br/>Bu yükleyiciyi çalıştırmak istiyor musunuz?<br/><br/>", "Файл <b>%1</b> є інсталятором. <br/><br/>Запустити цей інсталятор?<br/><br/>", nullptr, "文件 <b>%1</b> 是安装程序。<br/><br/>是否要运行此安装程序？<br/><br/>") \
    X(file_is_executable, "The file <b>%1</b> is executable. <br/><br/>Do you want to run this file?<br/><br/>", "Die Datei <b>%1</b> ist ausführbar. <br/><br/>Möchten Sie diese Datei ausführen?<br/><br/>", "El archivo <b>%1</b> es ejecutable. <br/><br/>¿Desea ejecutar este archivo?<br/><br/>", "Le fichier <b>%1</b> est exécutable. <br/><br/>Voulez-vous exécuter ce fichier ?<br/><br/>", "A(z) <b>%1</b> fájl futtatható. <br/><br/>Futtatja ezt a fájlt?<br/><br/>", "Fișierul <b>%1</b> este executabil. <br/><br/>Doriți să rulați acest fișier?<br/><br/>", "Файл <b>%1</b> является исполняемым. <br/><br/>Запустить этот файл?<br/><br/>", "<b>%1</b> dosyası çalıştırılabilir. <br/><br/>Bu dosyayı çalıştırmak istiyor musunuz?<br/><br/>", "Файл <b>%1</b> є виконуваним. <br/><br/>Запустити цей файл?<br/><br/>", nullptr, "文件 <b>%1</b> 是可执行文件。<br/><br/>是否要运行此文件？<br/><br/>") \
    X(open_file, "Open File", "Datei öffnen", "Abrir archivo", "Ouvrir le fichier", "Fájl megnyitása", "Deschide fișierul", "Открыть файл", "Dosyayı Aç", "Відкрити файл", nullptr, "打开文件") \
    X(no_application_opens_file, "No application could be started to open <b>%1</b>.<br/><br/>The file is saved in the folder %2.<br/><br/>", "Es konnte keine Anwendung gestartet werden, um <b>%1</b> zu öffnen.<br/><br/>Die Datei liegt im Ordner %2.<br/><br/>", "No se pudo iniciar ninguna aplicación para abrir <b>%1</b>.<br/><br/>El archivo está guardado en la carpeta %2.<br/><br/>", "Aucune application n'a pu être lancée pour ouvrir <b>%1</b>.<br/><br/>Le fichier est enregistré dans le dossier %2.<br/><br/>", "Nem sikerült alkalmazást indítani a(z) <b>%1</b> megnyitásához.<br/><br/>A fájl a(z) %2 mappában található.<br/><br/>", "Nu a putut fi pornită nicio aplicație pentru a deschide <b>%1</b>.<br/><br/>Fișierul este salvat în dosarul %2.<br/><br/>", "Не удалось запустить приложение для открытия <b>%1</b>.<br/><br/>Файл сохранён в папке %2.<br/><br/>", "<b>%1</b> dosyasını açmak için hiçbir uygulama başlatılamadı.<br/><br/>Dosya %2 klasörüne kaydedildi.<br/><br/>", "Не вдалося запустити застосунок, щоб відкрити <b>%1</b>.<br/><br/>Файл збережено в теці %2.<br/><br/>", nullptr, "无法启动任何应用程序来打开 <b>%1</b>。<br/><br/>文件保存在文件夹 %2 中。<br/><br/>") \
    X(s_screen, "'s Screen", "s Bildschirm", " - Pantalla", " - Écran", " képernyője", " - Ecran", " - Экран", " Ekranı", " - Екран", nullptr, "的屏幕")

namespace room_widget_impl {

// Has static functions only, so no object of it is needed. Each call returns a QString by value,
// and the caller fills in any placeholders. The question and error texts contain markup such as
// bold tags and line breaks, so they need a widget that renders rich text.
struct Msg
{
// Takes the function name and drops the texts, so it needs no change when a language column is
// added. The row of open_file, for instance, becomes "static QString open_file();".
#define OMBRIX_ROOM_WIDGET_TEXT_DECLARE(name, ...) static QString name();
    // The helper macro is undefined right after this use to keep it out of the including files,
    // while the table macro has to stay defined because Msg.cpp expands it again.
    OMBRIX_ROOM_WIDGET_TEXTS(OMBRIX_ROOM_WIDGET_TEXT_DECLARE)
#undef OMBRIX_ROOM_WIDGET_TEXT_DECLARE
};

} // namespace room_widget_impl
