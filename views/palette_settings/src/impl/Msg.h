#pragma once

#include <QString>

// The texts of the palette page, one row per function:
// X(function, English, German, French, Russian, Chinese), UTF-8 literals; the other
// languages show the English text.
#define OMBRIX_PALETTE_SETTINGS_TEXTS(X) \
    X(palette, "Palette", "Farbpalette", "Palette", "Палитра", "调色板") \
    X(display_mode, "Display Mode", "Anzeigemodus", "Mode d'affichage", "Режим отображения", "显示模式") \
    X(light, "Light", "Hell", "Clair", "Светлый", "浅色") \
    X(dark, "Dark", "Dunkel", "Sombre", "Тёмный", "深色") \
    X(system, "System", "System", "Système", "Системный", "系统") \
    X(tint, "Tint", "Farbton", "Teinte", "Оттенок", "色调") \
    X(saturation, "Saturation", "Sättigung", "Saturation", "Насыщенность", "饱和度") \
    X(lightness, "Lightness", "Helligkeit", "Luminosité", "Яркость", "亮度") \
    X(light_mode_base_color, "Light Mode Base Color", "Grundfarbe des hellen Modus", "Couleur de base du mode clair", "Базовый цвет светлого режима", "浅色模式基色") \
    X(dark_mode_base_color, "Dark Mode Base Color", "Grundfarbe des dunklen Modus", "Couleur de base du mode sombre", "Базовый цвет тёмного режима", "深色模式基色")

namespace palette_settings_impl {

struct Msg
{
#define OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_PALETTE_SETTINGS_TEXTS(OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE)
#undef OMBRIX_PALETTE_SETTINGS_TEXT_DECLARE
};

} // namespace palette_settings_impl
