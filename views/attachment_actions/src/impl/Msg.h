/*
 * Holds the interface texts in one table and turns it into the functions of Msg. The table is an X
 * macro: it takes the name of another macro and applies it to every row, once here for the
 * declarations and once in the source file for the bodies. A new text therefore needs one new row
 * and no other edit to be callable. The banner's text stands outside the table as a plain inline
 * function, and its %1 is left for the caller to fill with the file name.
 */
#pragma once

#include <QString>

// The texts of the attachment actions, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out, which
// then shows the English text.
#define OMBRIX_ATTACHMENT_ACTIONS_TEXTS(X) \
    X(pauseUpload, "Pause Attachment Upload", "Hochladen des Anhangs anhalten", "Pausar la subida del adjunto", "Suspendre l'envoi de la pièce jointe", "Melléklet feltöltésének szüneteltetése", "Întrerupe încărcarea atașamentului", "Приостановить загрузку вложения", "Ek yüklemesini duraklat", "Призупинити вивантаження вкладення", nullptr, "暂停附件上传") \
    X(resumeUpload, "Resume Attachment Upload", "Hochladen des Anhangs fortsetzen", "Reanudar la subida del adjunto", "Reprendre l'envoi de la pièce jointe", "Melléklet feltöltésének folytatása", "Reia încărcarea atașamentului", "Возобновить загрузку вложения", "Ek yüklemesini sürdür", "Відновити вивантаження вкладення", nullptr, "继续附件上传") \
    X(pauseDownload, "Pause Attachment Download", "Herunterladen des Anhangs anhalten", "Pausar la descarga del adjunto", "Suspendre le téléchargement de la pièce jointe", "Melléklet letöltésének szüneteltetése", "Întrerupe descărcarea atașamentului", "Приостановить скачивание вложения", "Ek indirmesini duraklat", "Призупинити завантаження вкладення", nullptr, "暂停附件下载") \
    X(resumeDownload, "Resume Attachment Download", "Herunterladen des Anhangs fortsetzen", "Reanudar la descarga del adjunto", "Reprendre le téléchargement de la pièce jointe", "Melléklet letöltésének folytatása", "Reia descărcarea atașamentului", "Возобновить скачивание вложения", "Ek indirmesini sürdür", "Відновити завантаження вкладення", nullptr, "继续附件下载") \
    X(cancelDownload, "Cancel Attachment Download", "Herunterladen des Anhangs abbrechen", "Cancelar la descarga del adjunto", "Annuler le téléchargement de la pièce jointe", "Melléklet letöltésének megszakítása", "Anulează descărcarea atașamentului", "Отменить скачивание вложения", "Ek indirmesini iptal et", "Скасувати завантаження вкладення", nullptr, "取消附件下载") \
    X(saveFileAs, "Save File As", "Datei speichern unter", "Guardar archivo como", "Enregistrer le fichier sous", "Fájl mentése másként", "Salvează fișierul ca", "Сохранить файл как", "Dosyayı farklı kaydet", "Зберегти файл як", nullptr, "文件另存为") \
    X(saveFileAsTitle, "Save File as", "Datei speichern unter", "Guardar archivo como", "Enregistrer le fichier sous", "Fájl mentése másként", "Salvează fișierul ca", "Сохранить файл как", "Dosyayı farklı kaydet", "Зберегти файл як", nullptr, "文件另存为") \
    X(showInFolder, "Show In Folder", "Im Ordner anzeigen", "Mostrar en la carpeta", "Afficher dans le dossier", "Megjelenítés a mappában", "Arată în dosar", "Показать в папке", "Klasörde göster", "Показати в теці", nullptr, "在文件夹中显示") \
    X(copyImage, "Copy Image to Clipboard", "Bild in die Zwischenablage kopieren", "Copiar la imagen al portapapeles", "Copier l'image dans le presse-papiers", "Kép másolása a vágólapra", "Copiază imaginea în clipboard", "Копировать изображение в буфер обмена", "Resmi panoya kopyala", "Копіювати зображення в буфер обміну", nullptr, "复制图片到剪贴板") \
    X(copyLink, "Copy Attachment Link", "Link zum Anhang kopieren", "Copiar el enlace del adjunto", "Copier le lien de la pièce jointe", "Melléklet hivatkozásának másolása", "Copiază linkul atașamentului", "Копировать ссылку на вложение", "Ek bağlantısını kopyala", "Копіювати посилання на вкладення", nullptr, "复制附件链接") \
    X(attachmentInfo, "Attachment Info", "Informationen zum Anhang", "Información del adjunto", "Informations sur la pièce jointe", "Melléklet adatai", "Informații despre atașament", "Сведения о вложении", "Ek bilgisi", "Відомості про вкладення", nullptr, "附件信息") \
    X(renameAttachment, "Rename Attachment", "Anhang umbenennen", "Cambiar el nombre del adjunto", "Renommer la pièce jointe", "Melléklet átnevezése", "Redenumește atașamentul", "Переименовать вложение", "Eki yeniden adlandır", "Перейменувати вкладення", nullptr, "重命名附件") \
    X(moveAttachment, "Move Attachment", "Anhang verschieben", "Mover el adjunto", "Déplacer la pièce jointe", "Melléklet áthelyezése", "Mută atașamentul", "Переместить вложение", "Eki taşı", "Перемістити вкладення", nullptr, "移动附件") \
    X(deleteAttachment, "Delete Attachment", "Anhang löschen", "Eliminar el adjunto", "Supprimer la pièce jointe", "Melléklet törlése", "Șterge atașamentul", "Удалить вложение", "Eki sil", "Видалити вкладення", nullptr, "删除附件") \
    X(deleteConfirmation, "Delete Attachment Confirmation", "Löschen des Anhangs bestätigen", "Confirmar la eliminación del adjunto", "Confirmer la suppression de la pièce jointe", "Melléklet törlésének megerősítése", "Confirmă ștergerea atașamentului", "Подтверждение удаления вложения", "Ek silme onayı", "Підтвердження видалення вкладення", nullptr, "确认删除附件") \
    X(deleteText, "The attachment will be permanently deleted for all users. \r\n\r\nAre you sure?", "Der Anhang wird für alle Benutzer endgültig gelöscht. \r\n\r\nSind Sie sicher?", "El adjunto se eliminará definitivamente para todos los usuarios. \r\n\r\n¿Está seguro?", "La pièce jointe sera supprimée définitivement pour tous les utilisateurs. \r\n\r\nÊtes-vous sûr ?", "A melléklet minden felhasználó számára véglegesen törlődik. \r\n\r\nBiztos benne?", "Atașamentul va fi șters definitiv pentru toți utilizatorii. \r\n\r\nSunteți sigur?", "Вложение будет безвозвратно удалено для всех пользователей. \r\n\r\nВы уверены?", "Ek tüm kullanıcılar için kalıcı olarak silinecek. \r\n\r\nEmin misiniz?", "Вкладення буде остаточно видалено для всіх користувачів. \r\n\r\nВи впевнені?", nullptr, "该附件将为所有用户永久删除。\r\n\r\n您确定吗？") \
    X(fileNameLabel, "File name", "Dateiname", "Nombre del archivo", "Nom du fichier", "Fájlnév", "Numele fișierului", "Имя файла", "Dosya adı", "Ім'я файлу", nullptr, "文件名") \
    X(rename, "Rename", "Umbenennen", "Cambiar nombre", "Renommer", "Átnevezés", "Redenumește", "Переименовать", "Yeniden adlandır", "Перейменувати", nullptr, "重命名") \
    X(infoFileName, "File Name", "Dateiname", "Nombre del archivo", "Nom du fichier", "Fájlnév", "Numele fișierului", "Имя файла", "Dosya adı", "Ім'я файлу", nullptr, "文件名") \
    X(infoFileSize, "File Size", "Dateigröße", "Tamaño del archivo", "Taille du fichier", "Fájlméret", "Dimensiunea fișierului", "Размер файла", "Dosya boyutu", "Розмір файлу", nullptr, "文件大小") \
    X(infoSha1, "SHA1 Sum", "SHA1-Summe", "Suma SHA1", "Somme SHA1", "SHA1 ellenőrzőösszeg", "Suma SHA1", "Сумма SHA1", "SHA1 toplamı", "Сума SHA1", nullptr, "SHA1 校验和") \
    X(infoCreated, "File Created", "Datei erstellt", "Archivo creado", "Fichier créé", "Fájl létrehozva", "Fișier creat", "Файл создан", "Dosya oluşturuldu", "Файл створено", nullptr, "文件创建时间")

namespace attachment_actions_impl {

// The first column becomes the function's name, so it must be a valid identifier and unique in the
// table; a duplicate would declare the same function twice and fail to compile. Some rows differ
// only in the English case, such as fileNameLabel with "File name" and infoFileName with "File
// Name", so merging them would change what the user sees. Vietnamese is nullptr in every row and
// thus falls back to English.
struct Msg
{
// Uses just the first column and swallows the translations in the variadic part: the row for
// rename becomes static QString rename(); and nothing more. The defining macro names all eleven
// languages, so a row with one too few or too many passes here and fails only where the source
// file expands it. A new language means a new column in each row and a new parameter and Tr entry
// in the defining macro, while this one can stay as it is.
#define OMBRIX_ATTACHMENT_ACTIONS_TEXT_DECLARE(name, ...) static QString name();
    // Expanded inside the struct, so each row becomes a static member. The helper macro has to
    // exist before this line, because the table is expanded here and not where it is written; it
    // is undefined right after, to keep it out of the files that include this header. The table
    // macro stays defined, since the source file needs it for the bodies. Each row but the last
    // ends in a backslash, so a row added at the end needs one on the row before it, or it falls
    // outside the macro.
    OMBRIX_ATTACHMENT_ACTIONS_TEXTS(OMBRIX_ATTACHMENT_ACTIONS_TEXT_DECLARE)
#undef OMBRIX_ATTACHMENT_ACTIONS_TEXT_DECLARE

    // The banner's text has no translations.
    static QString moveBannerText() { return QStringLiteral("To move the %1 attachment, click the message you want to move this attachment into."); }
};

} // namespace attachment_actions_impl
