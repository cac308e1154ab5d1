/*
 * Keeps the viewer's texts in one table macro and derives from it a struct with one static
 * function per text. The table takes another macro as its argument and applies it to every row, so
 * the same rows serve for the declarations here and for the definitions in the source file.
 * Columns are matched by position alone: a language without a text needs its null pointer, as
 * Vietnamese has in these rows, or the later texts move to the wrong language. A line comment at
 * the end of a row would run on through the backslash and swallow the rows below it.
 */
#pragma once

#include <QString>

// The texts of the file viewer, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; a null pointer leaves a language out.
#define OMBRIX_FILE_VIEWER_TEXTS(X) \
    X(saveAs, "Save as...", "Speichern unter...", "Guardar como...", "Enregistrer sous...", "Mentés másként...", "Salvare ca...", "Сохранить как...", "Farklı kaydet...", "Зберегти як...", nullptr, "另存为...") \
    X(showInFolder, "Show in folder", "Im Ordner anzeigen", "Mostrar en la carpeta", "Afficher dans le dossier", "Megjelenítés a mappában", "Afișare în dosar", "Показать в папке", "Klasörde göster", "Показати в теці", nullptr, "在文件夹中显示") \
    X(zoomOut, "Zoom out", "Verkleinern", "Alejar", "Zoom arrière", "Kicsinyítés", "Micșorare", "Уменьшить", "Uzaklaştır", "Зменшити", nullptr, "缩小") \
    X(zoomIn, "Zoom in", "Vergrößern", "Acercar", "Zoom avant", "Nagyítás", "Mărire", "Увеличить", "Yakınlaştır", "Збільшити", nullptr, "放大") \
    X(resetZoom, "Reset zoom", "Zoom zurücksetzen", "Restablecer el zoom", "Réinitialiser le zoom", "Nagyítás visszaállítása", "Resetare zoom", "Сбросить масштаб", "Yakınlaştırmayı sıfırla", "Скинути масштаб", nullptr, "重置缩放") \
    X(rotateLeft, "Rotate 90 deegrees conterclockwise", "Um 90 Grad gegen den Uhrzeigersinn drehen", "Girar 90 grados en sentido antihorario", "Pivoter de 90 degrés dans le sens antihoraire", "Forgatás 90 fokkal az óramutató járásával ellentétesen", "Rotire cu 90 de grade în sens antiorar", "Повернуть на 90 градусов против часовой стрелки", "Saat yönünün tersine 90 derece döndür", "Повернути на 90 градусів проти годинникової стрілки", nullptr, "逆时针旋转 90 度") \
    X(rotateRight, "Rotate 90 deegrees clockwise", "Um 90 Grad im Uhrzeigersinn drehen", "Girar 90 grados en sentido horario", "Pivoter de 90 degrés dans le sens horaire", "Forgatás 90 fokkal az óramutató járásával megegyezően", "Rotire cu 90 de grade în sens orar", "Повернуть на 90 градусов по часовой стрелке", "Saat yönünde 90 derece döndür", "Повернути на 90 градусів за годинниковою стрілкою", nullptr, "顺时针旋转 90 度") \
    X(flipHorizontally, "Flip image horizontally", "Bild horizontal spiegeln", "Voltear la imagen horizontalmente", "Retourner l'image horizontalement", "Kép tükrözése vízszintesen", "Oglindire orizontală a imaginii", "Отразить изображение по горизонтали", "Görüntüyü yatay çevir", "Віддзеркалити зображення по горизонталі", nullptr, "水平翻转图像") \
    X(flipVertically, "Flip image vertically", "Bild vertikal spiegeln", "Voltear la imagen verticalmente", "Retourner l'image verticalement", "Kép tükrözése függőlegesen", "Oglindire verticală a imaginii", "Отразить изображение по вертикали", "Görüntüyü dikey çevir", "Віддзеркалити зображення по вертикалі", nullptr, "垂直翻转图像") \
    X(fitImageToDisplayArea, "Fit image to display area", "Bild an den Anzeigebereich anpassen", "Ajustar la imagen al área de visualización", "Ajuster l'image à la zone d'affichage", "Kép igazítása a megjelenítési területhez", "Potrivire imagine la zona de afișare", "Вписать изображение в область просмотра", "Görüntüyü görüntüleme alanına sığdır", "Вписати зображення в область перегляду", nullptr, "使图像适应显示区域")

namespace file_viewer_impl {

// Callers need no instance; each function hands back its text as a QString by value.
struct Msg
{
// Only the first column is used here and the ellipsis takes the rest: the row of saveAs becomes
// `static QString saveAs();`. A row with too few or too many texts therefore still passes at this
// point.
#define OMBRIX_FILE_VIEWER_TEXT_DECLARE(name, ...) static QString name();
    // A new row in the table declares its function here with no further edit. The helper is
    // undefined right after, since macros ignore namespaces and it would reach every includer; the
    // table itself stays defined for the source file.
    OMBRIX_FILE_VIEWER_TEXTS(OMBRIX_FILE_VIEWER_TEXT_DECLARE)
#undef OMBRIX_FILE_VIEWER_TEXT_DECLARE
};

} // namespace file_viewer_impl
