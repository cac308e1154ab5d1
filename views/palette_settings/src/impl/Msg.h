/*
 * Holds the page's texts as one X-macro table that is expanded twice with different row macros:
 * here into declarations, and in Msg.cpp through OMBRIX_TR_MSG_TEXT. A new row therefore adds a
 * text to both places at once, and the two cannot drift apart.
 */
#pragma once

#include <QString>

// The texts of the palette page, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_PALETTE_SETTINGS_TEXTS(X) \
    X(palette, "Palette", "Farbpalette", "Paleta", "Palette", "Paletta", "Paletă", "Палитра", "Palet", "Палітра", "Bảng màu", "调色板") \
    X(display_mode, "Display Mode", "Anzeigemodus", "Modo de visualización", "Mode d'affichage", "Megjelenítési mód", "Mod de afișare", "Режим отображения", "Görüntü modu", "Режим відображення", "Chế độ hiển thị", "显示模式") \
    X(light, "Light", "Hell", "Claro", "Clair", "Világos", "Luminos", "Светлый", "Açık", "Світлий", "Sáng", "浅色") \
    X(dark, "Dark", "Dunkel", "Oscuro", "Sombre", "Sötét", "Întunecat", "Тёмный", "Koyu", "Темний", "Tối", "深色") \
    X(system, "System", "System", "Sistema", "Système", "Rendszer", "Sistem", "Системный", "Sistem", "Системний", "Hệ thống", "系统") \
    X(tint, "Tint", "Farbton", "Tono", "Teinte", "Árnyalat", "Nuanță", "Оттенок", "Renk tonu", "Відтінок", "Sắc màu", "色调") \
    X(saturation, "Saturation", "Sättigung", "Saturación", "Saturation", "Telítettség", "Saturație", "Насыщенность", "Doygunluk", "Насиченість", "Độ bão hòa", "饱和度") \
    X(lightness, "Lightness", "Helligkeit", "Luminosidad", "Luminosité", "Világosság", "Luminozitate", "Яркость", "Açıklık", "Яскравість", "Độ sáng", "亮度") \
    X(light_mode_base_color, "Light Mode Base Color", "Grundfarbe des hellen Modus", "Color base del modo claro", "Couleur de base du mode clair", "Világos mód alapszíne", "Culoarea de bază a modului luminos", "Базовый цвет светлого режима", "Açık mod temel rengi", "Базовий колір світлого режиму", "Màu cơ bản chế độ sáng", "浅色模式基色") \
    X(dark_mode_base_color, "Dark Mode Base Color", "Grundfarbe des dunklen Modus", "Color base del modo oscuro", "Couleur de base du mode sombre", "Sötét mód alapszíne", "Culoarea de bază a modului întunecat", "Базовый цвет тёмного режима", "Koyu mod temel rengi", "Базовий колір темного режиму", "Màu cơ bản chế độ tối", "深色模式基色")

namespace palette_settings_impl {

// The texts carry no trailing colon. Captions append one themselves, so display_mode() becomes
// "Display Mode:" on the page, while group titles use their text unchanged.
struct Msg
{
// Uses just the first argument of a row and drops the translations through the variadic part, so
// the row starting with palette becomes "static QString palette();".
#define OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE(name, ...) static QString name();
    // Needs no semicolon, as the row macro supplies one per declaration. The first argument of a
    // row must be a valid identifier and unique in the table, since a repeated name would declare
    // the same member twice and fail to compile.
    OMBRIX_PALETTE_SETTINGS_TEXTS(OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE)
#undef OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE
};

} // namespace palette_settings_impl
