/*
 * Declares the editor's texts from a single table, so that a text and its translations are edited
 * in one row. OMBRIX_PICTURE_EDITOR_TEXTS calls the macro passed as X once per row: this header
 * passes one that declares two functions, and Msg.cpp passes one that defines them. A row has
 * twelve arguments, and position alone decides the language. The table is one logical line held
 * together by backslashes, so each row but the last must end in one, and a // comment inside would
 * swallow the rows after it.
 */
#pragma once

#include <QString>

// A forward declaration is enough because the functions return Tr by reference; code that uses the
// returned object has to include internationalization/Tr.h.
class Tr;

// The texts of the picture editor, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals; nullptr leaves a language out, which
// then shows the English text.
#define OMBRIX_PICTURE_EDITOR_TEXTS(X) \
    X(userPictureEditor, "User Picture Editor", "Benutzerbild-Editor", "Editor de imagen de usuario", "Éditeur d'image utilisateur", "Felhasználói kép szerkesztő", nullptr, "Редактор изображения пользователя", "Kullanıcı Resmi Düzenleyici", "Редактор зображення користувача", "Trình chỉnh sửa ảnh người dùng", "用户图片编辑器") \
    X(brightness, "Brightness", "Helligkeit", "Brillo", "Luminosité", "Fényerő", nullptr, "Яркость", "Parlaklık", "Яскравість", "Độ sáng", "亮度") \
    X(contrast, "Contrast", "Kontrast", "Contraste", "Contraste", "Kontraszt", nullptr, "Контраст", "Kontrast", "Контраст", "Độ tương phản", "对比度") \
    X(saturation, "Saturation", "Sättigung", "Saturación", "Saturation", "Telítettség", nullptr, "Насыщенность", "Doygunluk", "Насиченість", "Độ bão hòa", "饱和度") \
    X(lightness, "Lightness", "Aufhellung", "Luminosidad", "Clarté", "Világosság", nullptr, "Светлота", "Açıklık", "Світлість", "Độ sáng tối", "明度") \
    X(hue, "Hue", "Farbton", "Tono", "Teinte", "Színárnyalat", nullptr, "Оттенок", "Renk tonu", "Відтінок", "Sắc độ", "色相") \
    X(zoom, "Zoom", "Zoom", "Zoom", "Zoom", "Nagyítás", nullptr, "Масштаб", "Yakınlaştırma", "Масштаб", "Thu phóng", "缩放") \
    X(rotate, "Rotate", "Drehen", "Girar", "Pivoter", "Forgatás", nullptr, "Поворот", "Döndür", "Поворот", "Xoay", "旋转") \
    X(adjust, "Adjust", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) \
    X(filter, "Filter", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) \
    X(openImage, "Open Image", "Bild öffnen", "Abrir imagen", "Ouvrir une image", "Kép megnyitása", nullptr, "Открыть изображение", "Resim Aç", "Відкрити зображення", "Mở ảnh", "打开图片") \
    X(imageFiles, "Image Files", "Bilddateien", "Archivos de imagen", "Fichiers image", "Képfájlok", nullptr, "Файлы изображений", "Resim Dosyaları", "Файли зображень", "Tệp ảnh", "图片文件") \
    X(fileIsNoImage, "The file cannot be opened as an image.", "Die Datei kann nicht als Bild geöffnet werden.", "El archivo no se puede abrir como imagen.", "Le fichier ne peut pas être ouvert comme image.", "A fájl nem nyitható meg képként.", nullptr, "Файл не удаётся открыть как изображение.", "Dosya resim olarak açılamıyor.", "Файл не вдається відкрити як зображення.", "Không thể mở tệp dưới dạng ảnh.", "无法将该文件作为图片打开。") \
    X(cameraWindowTitle, "Camera | User Picture Editor", "Kamera | Benutzerbild-Editor", "Cámara | Editor de imagen de usuario", "Caméra | Éditeur d'image utilisateur", "Kamera | Felhasználói kép szerkesztő", nullptr, "Камера | Редактор изображения пользователя", "Kamera | Kullanıcı Resmi Düzenleyici", "Камера | Редактор зображення користувача", "Máy ảnh | Trình chỉnh sửa ảnh người dùng", "相机 | 用户图片编辑器") \
    X(shot, "Shot", "Aufnehmen", "Foto", "Photo", "Fotó", nullptr, "Снимок", "Çek", "Знімок", "Chụp", "拍摄") \
    X(del, "Delete", "Löschen", "Eliminar", "Supprimer", "Törlés", nullptr, "Удалить", "Sil", "Видалити", "Xóa", "删除") \
    X(cancel, "Cancel", "Abbrechen", "Cancelar", "Annuler", "Mégse", nullptr, "Отмена", "İptal", "Скасувати", "Hủy", "取消") \
    X(deleteAvatarQuestion, "<p><b>Delete your avatar?</b></p><p>Your avatar will be deleted from client and server.</p><p><b>Are you sure?</b></p>", "<p><b>Ihren Avatar löschen?</b></p><p>Ihr Avatar wird vom Client und vom Server gelöscht.</p><p><b>Sind Sie sicher?</b></p>", "<p><b>¿Eliminar su avatar?</b></p><p>Su avatar se eliminará del cliente y del servidor.</p><p><b>¿Está seguro?</b></p>", "<p><b>Supprimer votre avatar ?</b></p><p>Votre avatar sera supprimé du client et du serveur.</p><p><b>Êtes-vous sûr ?</b></p>", "<p><b>Törli az avatárját?</b></p><p>Az avatárja törlődik a kliensről és a szerverről.</p><p><b>Biztos benne?</b></p>", nullptr, "<p><b>Удалить ваш аватар?</b></p><p>Ваш аватар будет удалён из клиента и с сервера.</p><p><b>Вы уверены?</b></p>", "<p><b>Avatarınız silinsin mi?</b></p><p>Avatarınız istemciden ve sunucudan silinecek.</p><p><b>Emin misiniz?</b></p>", "<p><b>Видалити ваш аватар?</b></p><p>Ваш аватар буде видалено з клієнта та сервера.</p><p><b>Ви впевнені?</b></p>", "<p><b>Xóa ảnh đại diện của bạn?</b></p><p>Ảnh đại diện của bạn sẽ bị xóa khỏi máy khách và máy chủ.</p><p><b>Bạn có chắc không?</b></p>", "<p><b>删除您的头像？</b></p><p>您的头像将从客户端和服务器中删除。</p><p><b>您确定吗？</b></p>")

namespace entity_picture_editor_impl {

// name() is the text in the display language; nameTr() the text in every language, for
// tables that keep a Tr.
struct Msg
{
// The ## joins the row's name to Tr, so the row brightness declares brightness() and
// brightnessTr(). The dots take in the texts and drop them, so a further language needs no change
// here, but it does need a parameter in the defining macro of Msg.cpp. The name must be a valid
// identifier, which is why the row for "Delete" is called del, and it must be unique, or the class
// would declare the same function twice.
#define OMBRIX_PICTURE_EDITOR_TEXT_DECLARE(name, ...) \
    static QString name(); \
    static const Tr &name##Tr();
    // The row zoom, for example, becomes a static zoom() returning QString and a static zoomTr()
    // returning a const Tr reference. The reference stays valid until the program ends, as it
    // refers to a static object. A QString that a caller keeps does not change afterwards, while a
    // kept Tr can be asked for its text again. A compile error in any row is reported at this
    // line, since the whole table expands here.
    OMBRIX_PICTURE_EDITOR_TEXTS(OMBRIX_PICTURE_EDITOR_TEXT_DECLARE)
#undef OMBRIX_PICTURE_EDITOR_TEXT_DECLARE
};

} // namespace entity_picture_editor_impl
