/*
 * Keeps the page's translations in one table and generates a set of static functions from it, one
 * per row. The table is an X-macro: code that expands it passes in a macro, which receives the
 * function name followed by the eleven translations. Declarations and definitions can thus be made
 * from the same rows and keep the same names.
 */
#pragma once

#include <QString>

// The texts of the video streamer page, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_VIDEO_STREAMER_TEXTS(X) \
    X(video_streamer, "Video Streamer", "Videostreamer", "Transmisor de vídeo", "Diffuseur vidéo", "Videóközvetítő", "Transmițător video", "Видеотрансляция", "Video yayıncısı", "Відеотрансляція", "Trình phát video", "视频推流") \
    X(use_experimental_streamer, "Use the experimental version of the video streamer", "Die experimentelle Version des Videostreamers verwenden", "Usar la versión experimental del transmisor de vídeo", "Utiliser la version expérimentale du diffuseur vidéo", "A videóközvetítő kísérleti változatának használata", "Folosește versiunea experimentală a transmițătorului video", "Использовать экспериментальную версию видеотрансляции", "Video yayıncısının deneysel sürümünü kullan", "Використовувати експериментальну версію відеотрансляції", "Dùng phiên bản thử nghiệm của trình phát video", "使用实验版视频推流") \
    X(use_codec, "Use codec:", "Codec verwenden:", "Usar códec:", "Utiliser le codec :", "Kodek:", "Folosește codecul:", "Кодек:", "Kodek:", "Кодек:", "Dùng codec:", "使用编解码器：") \
    X(frame_rate, "Frame rate: %1 per second", "Bildrate: %1 pro Sekunde", "Velocidad de fotogramas: %1 por segundo", "Fréquence d'images : %1 par seconde", "Képkockasebesség: %1 másodpercenként", "Cadențe: %1 pe secundă", "Частота кадров: %1 в секунду", "Kare hızı: saniyede %1", "Частота кадрів: %1 за секунду", "Tốc độ khung hình: %1 mỗi giây", "帧率：每秒 %1 帧") \
    X(resolution, "Resolution: %1x%2 pixels", "Auflösung: %1x%2 Pixel", "Resolución: %1x%2 píxeles", "Résolution : %1x%2 pixels", "Felbontás: %1x%2 képpont", "Rezoluție: %1x%2 pixeli", "Разрешение: %1x%2 пикселей", "Çözünürlük: %1x%2 piksel", "Роздільність: %1x%2 пікселів", "Độ phân giải: %1x%2 điểm ảnh", "分辨率：%1x%2 像素") \
    X(estimated_bitrate, "Estimated Bitrate", "Geschätzte Bitrate", "Tasa de bits estimada", "Débit estimé", "Becsült bitráta", "Rată de biți estimată", "Оценка битрейта", "Tahmini bit hızı", "Орієнтовний бітрейт", "Tốc độ bit ước tính", "估计码率") \
    X(codec, "Codec", "Codec", "Códec", "Codec", "Kodek", "Codec", "Кодек", "Kodek", "Кодек", "Codec", "编解码器")

namespace video_streamer_impl {

// The frame_rate text has a %1 place and resolution has %1 and %2, the form that QString::arg
// fills. Translations in a row must keep the same places, or a value is lost in one language.
struct Msg
{
// Takes the name and drops the translations through the variadic part, so another language column
// needs no change here. The row codec becomes: static QString codec();
#define OMBRIX_VIDEO_STREAMER_TEXT_DECLARE(name, ...) static QString name();
    // Each declaration brings its own semicolon, so none follows here.
    OMBRIX_VIDEO_STREAMER_TEXTS(OMBRIX_VIDEO_STREAMER_TEXT_DECLARE)
#undef OMBRIX_VIDEO_STREAMER_TEXT_DECLARE
};

} // namespace video_streamer_impl
