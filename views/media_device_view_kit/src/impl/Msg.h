/*
 * Keeps the texts of the device selectors in one macro table and turns each row into a function
 * that returns the text. The struct below expands the table for the declarations, and Msg.cpp
 * expands it again with another macro for the definitions, so a new row gives both and the two
 * can't drift apart. Callers take a text by its row name, as in Msg::camera() for the title of the
 * camera menu or Msg::no_camera() for the placeholder of the preview.
 */
#pragma once

#include <QString>

// The words of the device selectors, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXTS(X) \
    X(microphone, "Microphone", "Mikrofon", "Micrófono", "Microphone", "Mikrofon", "Microfon", "Микрофон", "Mikrofon", "Мікрофон", nullptr, "麦克风") \
    X(speaker, "Speaker", "Lautsprecher", "Altavoz", "Haut-parleur", "Hangszóró", "Difuzor", "Динамик", "Hoparlör", "Динамік", nullptr, "扬声器") \
    X(camera, "Camera", "Kamera", "Cámara", "Caméra", "Kamera", "Cameră", "Камера", "Kamera", "Камера", nullptr, "摄像头") \
    X(notification, "Notification Sound Device", "Gerät für Benachrichtigungstöne", "Dispositivo de sonido de notificaciones", "Périphérique des sons de notification", "Értesítési hangok eszköze", "Dispozitiv pentru sunetele notificărilor", "Устройство для звуков уведомлений", "Bildirim Sesi Aygıtı", "Пристрій для звуків сповіщень", nullptr, "通知声音设备") \
    X(no_microphone, "No microphone found. Connect one, or check that the sound server (PulseAudio or PipeWire) is running.", "Kein Mikrofon gefunden. Schließen Sie eines an oder prüfen Sie, ob der Soundserver (PulseAudio oder PipeWire) läuft.", "No se encontró ningún micrófono. Conecte uno o compruebe que el servidor de sonido (PulseAudio o PipeWire) esté en marcha.", "Aucun microphone trouvé. Branchez-en un ou vérifiez que le serveur de son (PulseAudio ou PipeWire) fonctionne.", "Nem található mikrofon. Csatlakoztasson egyet, vagy ellenőrizze, hogy fut-e a hangkiszolgáló (PulseAudio vagy PipeWire).", "Nu s-a găsit niciun microfon. Conectați unul sau verificați dacă serverul de sunet (PulseAudio sau PipeWire) rulează.", "Микрофон не найден. Подключите микрофон или проверьте, что звуковой сервер (PulseAudio или PipeWire) запущен.", "Mikrofon bulunamadı. Bir mikrofon bağlayın ya da ses sunucusunun (PulseAudio veya PipeWire) çalıştığını denetleyin.", "Мікрофон не знайдено. Під'єднайте мікрофон або перевірте, чи запущено звуковий сервер (PulseAudio або PipeWire).", "Không tìm thấy micrô. Hãy cắm micrô, hoặc kiểm tra máy chủ âm thanh (PulseAudio hoặc PipeWire) có đang chạy không.", "未找到麦克风。请连接一个麦克风，或检查声音服务器（PulseAudio 或 PipeWire）是否正在运行。") \
    X(no_speaker, "No speaker found. Connect one, or check that the sound server (PulseAudio or PipeWire) is running.", "Kein Lautsprecher gefunden. Schließen Sie einen an oder prüfen Sie, ob der Soundserver (PulseAudio oder PipeWire) läuft.", "No se encontró ningún altavoz. Conecte uno o compruebe que el servidor de sonido (PulseAudio o PipeWire) esté en marcha.", "Aucun haut-parleur trouvé. Branchez-en un ou vérifiez que le serveur de son (PulseAudio ou PipeWire) fonctionne.", "Nem található hangszóró. Csatlakoztasson egyet, vagy ellenőrizze, hogy fut-e a hangkiszolgáló (PulseAudio vagy PipeWire).", "Nu s-a găsit niciun difuzor. Conectați unul sau verificați dacă serverul de sunet (PulseAudio sau PipeWire) rulează.", "Динамик не найден. Подключите динамик или проверьте, что звуковой сервер (PulseAudio или PipeWire) запущен.", "Hoparlör bulunamadı. Bir hoparlör bağlayın ya da ses sunucusunun (PulseAudio veya PipeWire) çalıştığını denetleyin.", "Динамік не знайдено. Під'єднайте динамік або перевірте, чи запущено звуковий сервер (PulseAudio або PipeWire).", "Không tìm thấy loa. Hãy cắm loa, hoặc kiểm tra máy chủ âm thanh (PulseAudio hoặc PipeWire) có đang chạy không.", "未找到扬声器。请连接一个扬声器，或检查声音服务器（PulseAudio 或 PipeWire）是否正在运行。") \
    X(no_camera, "No camera found. Connect one; it shows here as soon as it is found.", "Keine Kamera gefunden. Schließen Sie eine an; sie erscheint hier, sobald sie gefunden ist.", "No se encontró ninguna cámara. Conecte una; aparecerá aquí en cuanto se detecte.", "Aucune caméra trouvée. Branchez-en une ; elle apparaîtra ici dès qu'elle sera détectée.", "Nem található kamera. Csatlakoztasson egyet; itt jelenik meg, amint megtalálható.", "Nu s-a găsit nicio cameră. Conectați una; apare aici imediat ce este găsită.", "Камера не найдена. Подключите камеру; она появится здесь, как только будет найдена.", "Kamera bulunamadı. Bir kamera bağlayın; bulunur bulunmaz burada görünür.", "Камеру не знайдено. Під'єднайте камеру; вона з'явиться тут, щойно її буде знайдено.", "Không tìm thấy camera. Hãy cắm camera; nó sẽ hiện ở đây ngay khi được tìm thấy.", "未找到摄像头。请连接一个摄像头；一旦找到，它就会显示在这里。")

namespace media_device_view_kit_impl {

// The functions are static, so callers need no object. To add a text, add a row with a function
// name and eleven entries, which are told apart by position alone. A language without a text still
// needs its nullptr: in the camera row the tenth entry is nullptr, and dropping it would move the
// Chinese text into the Vietnamese place. Every row but the last ends in a backslash, and a //
// comment inside the table would swallow the rows after it, because lines are joined before
// comments are removed.
struct Msg
{
// Uses only the function name of a row and lets the variadic part take the texts, so the speaker
// row becomes "static QString speaker();". The macro is undefined again right after the table is
// expanded, which keeps it out of the files that include this header.
#define OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXTS(OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE
};

} // namespace media_device_view_kit_impl
