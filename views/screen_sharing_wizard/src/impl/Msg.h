/*
 * Keeps the wizard's texts in one macro table that is expanded with different X arguments, here to
 * declare a static function per row. A new row thus declares its function without further edits,
 * and its columns must keep the order given below.
 */
#pragma once

#include <QString>

// The wizard's texts, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_SCREEN_SHARING_WIZARD_TEXTS(X) \
    X(share_whole_screen, "Share the whole screen of the main window", "Den ganzen Bildschirm des Hauptfensters freigeben", "Compartir toda la pantalla de la ventana principal", "Partager tout l'écran de la fenêtre principale", "A főablak teljes képernyőjének megosztása", "Partajează întregul ecran al ferestrei principale", "Показать весь экран главного окна", "Ana pencerenin tüm ekranını paylaş", "Показати весь екран головного вікна", "Chia sẻ toàn bộ màn hình của cửa sổ chính", "共享主窗口所在的整个屏幕") \
    X(share, "Share", "Freigeben", "Compartir", "Partager", "Megosztás", "Partajează", "Показать", "Paylaş", "Показати", "Chia sẻ", "共享") \
    X(cancel, "Cancel", "Abbrechen", "Cancelar", "Annuler", "Mégse", "Anulează", "Отмена", "İptal", "Скасувати", "Hủy", "取消")

namespace screen_sharing_wizard_impl {

class Msg
{
public:
// The variadic part swallows the translations, since a declaration needs only the name.
#define OMBRIX_SCREEN_SHARING_WIZARD_DECLARE(name, ...) static QString name();
    OMBRIX_SCREEN_SHARING_WIZARD_TEXTS(OMBRIX_SCREEN_SHARING_WIZARD_DECLARE)
#undef OMBRIX_SCREEN_SHARING_WIZARD_DECLARE
};

} // namespace screen_sharing_wizard_impl
