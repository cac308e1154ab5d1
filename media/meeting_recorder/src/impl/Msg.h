/*
 * Keeps the recorder's interface texts in one table that is expanded more than once, each time
 * with a different macro in place of X. Here it yields the declarations in Msg, and Msg.cpp
 * expands it again with its own macro, so adding, renaming or removing a row changes both
 * together. A language is known only by its position, so each row needs the name and eleven
 * entries in the fixed order, with nullptr holding the place of a missing text. Rows are joined by
 * trailing backslashes; a line comment between them would swallow the rows that follow.
 */
#pragma once

#include <QString>

// The texts of the meeting recorder, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_MEETING_RECORDER_TEXTS(X) \
    X(startMeetingRecording, "Start meeting recording", "Besprechungsaufzeichnung starten", "Iniciar la grabación de la reunión", "Démarrer l'enregistrement de la réunion", "Értekezlet rögzítésének indítása", "Pornire înregistrare ședință", "Начать запись встречи", "Toplantı kaydını başlat", "Почати запис зустрічі", nullptr, "开始会议录制") \
    X(finishMeetingRecording, "Finish meeting recording", "Besprechungsaufzeichnung beenden", "Finalizar la grabación de la reunión", "Terminer l'enregistrement de la réunion", "Értekezlet rögzítésének befejezése", "Încheiere înregistrare ședință", "Завершить запись встречи", "Toplantı kaydını bitir", "Завершити запис зустрічі", nullptr, "结束会议录制") \
    X(meetingRecordingInProgress, "Meeting recording in progress", "Besprechungsaufzeichnung läuft", "Grabación de la reunión en curso", "Enregistrement de la réunion en cours", "Értekezlet rögzítése folyamatban", "Înregistrare ședință în desfășurare", "Идёт запись встречи", "Toplantı kaydı sürüyor", "Триває запис зустрічі", nullptr, "会议录制进行中") \
    X(pause, "Pause", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) \
    X(resume, "Resume", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) \
    X(recordingSaved, "Recording saved", "Aufzeichnung gespeichert", "Grabación guardada", "Enregistrement sauvegardé", "Felvétel mentve", "Înregistrare salvată", "Запись сохранена", "Kayıt kaydedildi", "Запис збережено", nullptr, "录制已保存") \
    X(roomName, "Room “%1”", "Raum „%1“", "Sala «%1»", "Salon « %1 »", "„%1” szoba", "Camera „%1”", "Комната «%1»", "“%1” odası", "Кімната «%1»", nullptr, "房间“%1”") \
    X(play, "Play", "Abspielen", "Reproducir", "Lire", "Lejátszás", "Redare", "Воспроизвести", "Oynat", "Відтворити", nullptr, "播放") \
    X(showInFolder, "Show in folder", "Im Ordner anzeigen", "Mostrar en la carpeta", "Afficher dans le dossier", "Megjelenítés a mappában", "Afișare în dosar", "Показать в папке", "Klasörde göster", "Показати в теці", nullptr, "在文件夹中显示") \
    X(deleteRecord, "Delete record", "Aufzeichnung löschen", "Eliminar grabación", "Supprimer l'enregistrement", "Felvétel törlése", "Ștergere înregistrare", "Удалить запись", "Kaydı sil", "Видалити запис", nullptr, "删除录制") \
    X(sendToThisRoom, "Send the recording to this room", "Aufzeichnung an diesen Raum senden", "Enviar la grabación a esta sala", "Envoyer l'enregistrement à ce salon", "Felvétel küldése ebbe a szobába", "Trimitere înregistrare în această cameră", "Отправить запись в эту комнату", "Kaydı bu odaya gönder", "Надіслати запис до цієї кімнати", nullptr, "将录制发送到此房间") \
    X(sendToOtherRoom, "Send the recording to another room", "Aufzeichnung an einen anderen Raum senden", "Enviar la grabación a otra sala", "Envoyer l'enregistrement à un autre salon", "Felvétel küldése másik szobába", "Trimitere înregistrare în altă cameră", "Отправить запись в другую комнату", "Kaydı başka bir odaya gönder", "Надіслати запис до іншої кімнати", nullptr, "将录制发送到其他房间") \
    X(deleteRecording, "Delete recording", "Aufzeichnung löschen", "Eliminar grabación", "Supprimer l'enregistrement", "Felvétel törlése", "Ștergere înregistrare", "Удаление записи", "Kaydı sil", "Видалення запису", nullptr, "删除录制") \
    X(recordingWillBeDeleted, "Meeting recording will be permanently deleted", "Die Besprechungsaufzeichnung wird endgültig gelöscht", "La grabación de la reunión se eliminará de forma permanente", "L'enregistrement de la réunion sera définitivement supprimé", "Az értekezlet felvétele véglegesen törlődik", "Înregistrarea ședinței va fi ștearsă definitiv", "Запись встречи будет удалена безвозвратно", "Toplantı kaydı kalıcı olarak silinecek", "Запис зустрічі буде видалено назавжди", nullptr, "会议录制将被永久删除") \
    X(sendRecording, "Send recording", "Aufzeichnung senden", "Enviar grabación", "Envoyer l'enregistrement", "Felvétel küldése", "Trimitere înregistrare", "Отправка записи", "Kaydı gönder", "Надсилання запису", nullptr, "发送录制") \
    X(recordingWillBeSent, "Meeting recording will be sent to room %1", "Die Besprechungsaufzeichnung wird an den Raum %1 gesendet", "La grabación de la reunión se enviará a la sala %1", "L'enregistrement de la réunion sera envoyé au salon %1", "Az értekezlet felvétele a(z) %1 szobába lesz elküldve", "Înregistrarea ședinței va fi trimisă în camera %1", "Запись встречи будет отправлена в комнату %1", "Toplantı kaydı %1 odasına gönderilecek", "Запис зустрічі буде надіслано до кімнати %1", nullptr, "会议录制将发送到房间 %1") \
    X(findARoom, "Find a room…", "Raum suchen…", "Buscar una sala…", "Rechercher un salon…", "Szoba keresése…", "Căutare cameră…", "Найти комнату…", "Oda bul…", "Знайти кімнату…", nullptr, "查找房间…") \
    X(noRoomsFound, "No rooms found", "Keine Räume gefunden", "No se encontraron salas", "Aucun salon trouvé", "Nem található szoba", "Nu s-au găsit camere", "Комнаты не найдены", "Oda bulunamadı", "Кімнат не знайдено", nullptr, "未找到房间")

namespace meeting_recorder_impl {

// Used without an instance, as in Msg::pause(). The functions take no arguments, so callers must
// fill in the %1 of roomName and recordingWillBeSent themselves, and a translation of these has to
// keep that mark. recordingWillBeDeleted has no full stop at its end because DeleteConfirmationBox
// appends one; a stop added in the table would show twice.
struct Msg
{
// Takes the function name from a row and drops all its texts through the variadic part: X(pause,
// "Pause", nullptr, ...) becomes static QString pause();. The semicolon belongs to the macro
// because the rows have no separator between them.
#define OMBRIX_MEETING_RECORDER_TEXT_DECLARE(name, ...) static QString name();
    // The macro's name is passed as X, so the preprocessor applies it to every row. The helper has
    // no use after that and is undefined again, which keeps it out of the files that include this
    // header.
    OMBRIX_MEETING_RECORDER_TEXTS(OMBRIX_MEETING_RECORDER_TEXT_DECLARE)
#undef OMBRIX_MEETING_RECORDER_TEXT_DECLARE
};

} // namespace meeting_recorder_impl
