#pragma once

#include <QString>

// The texts of screen sharing's views, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_SCREEN_SHARING_GUI_TEXTS(X) \
    X(screen_sharing, "Screen Sharing", "Bildschirmfreigabe", "Compartir pantalla", "Partage d'écran", "Képernyőmegosztás", "Partajarea ecranului", "Демонстрация экрана", "Ekran paylaşımı", "Демонстрація екрана", "Chia sẻ màn hình", "屏幕共享") \
    X(remote_control_cursor_style, "Remote control cursor style", "Stil des Fernsteuerungszeigers", "Estilo del cursor de control remoto", "Style du curseur de contrôle à distance", "A távvezérlési kurzor stílusa", "Stilul cursorului de control la distanță", "Стиль курсора удалённого управления", "Uzaktan kontrol imleci stili", "Стиль курсора віддаленого керування", "Kiểu con trỏ điều khiển từ xa", "远程控制光标样式") \
    X(cursor_size, "Cursor size:", "Zeigergröße:", "Tamaño del cursor:", "Taille du curseur :", "Kurzorméret:", "Dimensiunea cursorului:", "Размер курсора:", "İmleç boyutu:", "Розмір курсора:", "Kích thước con trỏ:", "光标大小：") \
    X(highlight_spot_size, "Highlight spot size:", "Größe des Hervorhebungspunkts:", "Tamaño del punto de resaltado:", "Taille de la zone de surbrillance :", "A kiemelő folt mérete:", "Dimensiunea punctului de evidențiere:", "Размер пятна подсветки:", "Vurgu noktası boyutu:", "Розмір плями підсвічування:", "Kích thước điểm tô sáng:", "高亮点大小：") \
    X(highlight_spot_color, "Highlight spot color:", "Farbe des Hervorhebungspunkts:", "Color del punto de resaltado:", "Couleur de la zone de surbrillance :", "A kiemelő folt színe:", "Culoarea punctului de evidențiere:", "Цвет пятна подсветки:", "Vurgu noktası rengi:", "Колір плями підсвічування:", "Màu điểm tô sáng:", "高亮点颜色：") \
    X(highlight_area_opacity, "Opacity of the highlight area:", "Deckkraft des Hervorhebungsbereichs:", "Opacidad del área de resaltado:", "Opacité de la zone de surbrillance :", "A kiemelt terület átlátszatlansága:", "Opacitatea zonei de evidențiere:", "Непрозрачность области подсветки:", "Vurgu alanının opaklığı:", "Непрозорість області підсвічування:", "Độ mờ của vùng tô sáng:", "高亮区域不透明度：")

namespace screen_sharing_gui_impl {

struct Msg
{
#define OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_SCREEN_SHARING_GUI_TEXTS(OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE)
#undef OMBRIX_SCREEN_SHARING_GUI_TEXT_DECLARE
};

} // namespace screen_sharing_gui_impl
