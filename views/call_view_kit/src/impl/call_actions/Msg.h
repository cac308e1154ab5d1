#pragma once

#include <QString>

// The texts of the call actions, one row per function:
// X(function, English, German, Spanish, French, Hungarian, Romanian, Russian, Turkish,
// Ukrainian, Vietnamese, Chinese), UTF-8 literals.
#define OMBRIX_CALL_ACTIONS_TEXTS(X) \
    X(new_call, "New Call", "Neuer Anruf", "Nueva llamada", "Nouvel appel", "Új hívás", "Apel nou", "Новый звонок", "Yeni Arama", "Новий дзвінок", "Cuộc gọi mới", "新通话") \
    X(call_now, "Call Now", "Jetzt anrufen", "Llamar ahora", "Appeler maintenant", "Hívás most", "Sună acum", "Позвонить", "Şimdi Ara", "Зателефонувати", "Gọi ngay", "立即呼叫") \
    X(send_nudge, "Send Nudge", "Anstupsen", "Enviar toque", "Envoyer un rappel", "Bökés küldése", "Trimite un semnal", "Отправить сигнал", "Dürtme Gönder", "Надіслати сигнал", "Gửi cú huých", "发送提醒")

namespace call_view_kit_impl {

struct Msg
{
#define OMBRIX_CALL_ACTIONS_TEXT_DECLARE(name, ...) static QString name();
    OMBRIX_CALL_ACTIONS_TEXTS(OMBRIX_CALL_ACTIONS_TEXT_DECLARE)
#undef OMBRIX_CALL_ACTIONS_TEXT_DECLARE
};

} // namespace call_view_kit_impl
