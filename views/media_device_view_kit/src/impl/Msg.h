#pragma once

#include <QString>

// The words of the device selectors, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXTS(X) \
    X(microphone, "Microphone", "Mikrofon", "Micrófono", "Microphone", "Mikrofon", "Microfon", "Микрофон", "Mikrofon", "Мікрофон", nullptr, "麦克风") \
    X(speaker, "Speaker", "Lautsprecher", "Altavoz", "Haut-parleur", "Hangszóró", "Difuzor", "Динамик", "Hoparlör", "Динамік", nullptr, "扬声器") \
    X(camera, "Camera", "Kamera", "Cámara", "Caméra", "Kamera", "Cameră", "Камера", "Kamera", "Камера", nullptr, "摄像头") \
    X(notification, "Notification Sound Device", "Gerät für Benachrichtigungstöne", "Dispositivo de sonido de notificaciones", "Périphérique des sons de notification", "Értesítési hangok eszköze", "Dispozitiv pentru sunetele notificărilor", "Устройство для звуков уведомлений", "Bildirim Sesi Aygıtı", "Пристрій для звуків сповіщень", nullptr, "通知声音设备")

namespace media_device_view_kit_impl {

struct Msg
{
#define OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXTS(OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE)
#undef OMBRIX_MEDIA_DEVICE_VIEW_KIT_TEXT_DECLARE
};

} // namespace media_device_view_kit_impl
