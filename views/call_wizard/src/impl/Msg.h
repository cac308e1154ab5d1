/*
 * Keeps the wizard's texts in one macro table, so that a text's function name and its translations
 * stand in a single row. The table takes another macro as its argument and applies it to each row:
 * here to declare the functions, and in the source file to supply their texts. A new row thus
 * needs no other edit.
 */
#pragma once

#include <QString>

// The texts of the call wizard, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_CALL_WIZARD_TEXTS(X) \
    X(group_call, "Group Call", "Gruppenanruf", "Llamada grupal", "Appel de groupe", "Csoportos hívás", "Apel de grup", "Групповой звонок", "Grup Araması", "Груповий дзвінок", "Cuộc gọi nhóm", "群组通话") \
    X(private_call, "Private Call", "Privater Anruf", "Llamada privada", "Appel privé", "Privát hívás", "Apel privat", "Личный звонок", "Özel Arama", "Особистий дзвінок", "Cuộc gọi riêng", "私人通话") \
    X(decline_call, "Decline Call", "Anruf ablehnen", "Rechazar llamada", "Refuser l'appel", "Hívás elutasítása", "Respinge apelul", "Отклонить звонок", "Aramayı Reddet", "Відхилити дзвінок", "Từ chối cuộc gọi", "拒绝通话") \
    X(accept_call, "Accept Call", "Anruf annehmen", "Aceptar llamada", "Accepter l'appel", "Hívás fogadása", "Acceptă apelul", "Принять звонок", "Aramayı Kabul Et", "Прийняти дзвінок", "Chấp nhận cuộc gọi", "接听通话") \
    X(cancel_dialing, "Cancel Dialing", "Wählen abbrechen", "Cancelar marcación", "Annuler la numérotation", "Tárcsázás megszakítása", "Anulează apelarea", "Отменить вызов", "Aramayı İptal Et", "Скасувати виклик", "Hủy quay số", "取消拨号") \
    X(start_video_call, "Start Video Call", "Videoanruf starten", "Iniciar videollamada", "Démarrer un appel vidéo", "Videohívás indítása", "Începe apel video", "Начать видеозвонок", "Görüntülü Arama Başlat", "Почати відеодзвінок", "Bắt đầu cuộc gọi video", "开始视频通话") \
    X(start_voice_call, "Start Voice Call", "Sprachanruf starten", "Iniciar llamada de voz", "Démarrer un appel vocal", "Hanghívás indítása", "Începe apel vocal", "Начать голосовой звонок", "Sesli Arama Başlat", "Почати голосовий дзвінок", "Bắt đầu cuộc gọi thoại", "开始语音通话") \
    X(end_call, "End call", "Anruf beenden", "Finalizar llamada", "Terminer l'appel", "Hívás befejezése", "Încheie apelul", "Завершить звонок", "Aramayı bitir", "Завершити дзвінок", "Kết thúc cuộc gọi", "结束通话") \
    X(go_to_chat, "Go to chat", "Zum Chat", "Ir al chat", "Aller au chat", "Ugrás a csevegéshez", "Mergi la chat", "Перейти в чат", "Sohbete git", "Перейти до чату", "Đi tới cuộc trò chuyện", "前往聊天") \
    X(dialing, "Dialing", "Wählen", "Marcando", "Appel en cours", "Tárcsázás", "Se apelează", "Вызов", "Aranıyor", "Виклик", "Đang gọi", "正在拨号")

namespace call_wizard_impl {

// The texts are reached as static functions, such as Msg::dialing(), and no object is needed.
struct Msg
{
// Uses the first argument and drops the translations: the row X(dialing, "Dialing", ...) becomes
// "static QString dialing();". Since it accepts any number of further arguments, a row with a text
// too few or in the wrong place passes here unnoticed.
#define OMBRIX_CALL_WIZARD_TEXT_DECLARE(name, ...) static QString name();
    // The rows carry no semicolons, so the macro supplies its own. It is undefined right after its
    // use, to keep the helper out of the files that include this header.
    OMBRIX_CALL_WIZARD_TEXTS(OMBRIX_CALL_WIZARD_TEXT_DECLARE)
#undef OMBRIX_CALL_WIZARD_TEXT_DECLARE
};

} // namespace call_wizard_impl
