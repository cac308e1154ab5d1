/*
 * Answers questions about a call state: its name, how long it may last, which state follows, and
 * what to show the user. The first three are switches generated from the OMBRIX_CALL_STATES table,
 * so they follow its rows without edits here, while displayName is written by hand and falls back
 * to name. CallPeers::onService uses timeoutInMillis and nextOnTimeout together to move peers on
 * or remove them.
 */
#include "CallState.h"

#include "internationalization/Tr.h"

#include <QDebug>

namespace {

// Reached when a value matches no row of the table, such as a number converted to the enum without
// a check; the callers then return a fallback instead of stopping.
void logUnhandled(qint32 value)
{
    qCritical().noquote() << "Unhandled case:" << value;
}

} // namespace

QString CallState::name() const
{
    switch (m_value) {
// Each function defines OMBRIX_X for the one column it needs, expands the table with it and
// undefines it, so that the next function can give the same name another meaning. Here the row of
// CalleeIsBusy becomes a case returning the text "CalleeIsBusy".
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return QStringLiteral(#name);
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    // Control gets past the switch only for a value without a row. The number is returned as text,
    // so the result still tells which value it was.
    logUnhandled(m_value);
    return QString::number(qint32(m_value));
}

qint64 CallState::timeoutInMillis() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return timeout;
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    logUnhandled(m_value);
    // Being negative, this makes CallPeers::onService skip the peer, so an unknown state stays
    // until it is replaced or removed, and remainingCallStateTimeProgress gives 0.0 for it.
    return -1;
}

// Only looks up the follower and changes nothing; whether the time has run out is for the caller
// to check first.
CallState CallState::nextOnTimeout() const
{
    switch (m_value) {
#define OMBRIX_X(name, value, timeout, next) \
    case name:                               \
        return next;
        OMBRIX_CALL_STATES(OMBRIX_X)
#undef OMBRIX_X
    }
    logUnhandled(m_value);
    // The same value that a caller takes as "no next state": CallPeers::onService removes a peer
    // instead of storing Undefined for it.
    return Undefined;
}

// Covers just the states with a wording of their own. A state added to the table works here at
// once, but shows its untranslated name until it gets a Tr and a case.
QString CallState::displayName() const
{
    // The Tr objects are static, so they are built once, on the first call, and shared by later
    // ones. Only text() runs on each call, and its result is not kept here.
    static const Tr incomingCall{{Tr::German, "Eingehender Anruf"}, {Tr::English, "Incoming call"},
                                 {Tr::Spanish, "Llamada entrante"}, {Tr::French, "Appel entrant"},
                                 {Tr::Hungarian, "Bejövő hívás"}, {Tr::Romanian, "Apel de intrare"},
                                 {Tr::Russian, "Входящий вызов"}, {Tr::Turkish, "Gelen arama"},
                                 {Tr::Ukrainian, "Вхідний виклик"}, {Tr::Chinese, "来电中"}};
    static const Tr canceledByCaller{
        {Tr::German, "Eingehender Anruf vom Anrufer abgebrochen"}, {Tr::English, "Incoming call canceled by caller"},
        {Tr::Spanish, "Llamada entrante cancelada por quien llama"}, {Tr::French, "Appel entrant annulé par l'appelant"},
        {Tr::Hungarian, "A hívó visszavonta a bejövő hívást"}, {Tr::Romanian, "Apel anulat de apelant"},
        {Tr::Russian, "Входящий вызов отменён вызывающим"}, {Tr::Turkish, "Gelen arama arayan tarafından iptal edildi"},
        {Tr::Ukrainian, "Вхідний виклик скасовано абонентом"}, {Tr::Chinese, "来电已被呼叫方取消"}};
    static const Tr inCall{{Tr::German, "Im Anruf"}, {Tr::English, "In call"}, {Tr::Spanish, "En llamada"},
                           {Tr::French, "En appel"}, {Tr::Hungarian, "Hívásban"}, {Tr::Romanian, "În apel"},
                           {Tr::Russian, "В вызове"}, {Tr::Turkish, "Görüşmede"}, {Tr::Ukrainian, "У виклику"},
                           {Tr::Chinese, "通话中"}};
    static const Tr inIntercom{{Tr::German, "In der Gegensprechanlage"}, {Tr::English, "In intercom"},
                               {Tr::Spanish, "En intercomunicador"}, {Tr::French, "En interphone"},
                               {Tr::Hungarian, "Kaputelefonon"}, {Tr::Romanian, "În interfon"},
                               {Tr::Russian, "В интеркоме"}, {Tr::Turkish, "İnterkomda"},
                               {Tr::Ukrainian, "В інтеркомі"}, {Tr::Chinese, "对讲中"}};
    static const Tr declined{{Tr::German, "Anruf vom Empfänger abgelehnt"}, {Tr::English, "Call declined by the recipient"},
                             {Tr::Spanish, "Llamada rechazada por el destinatario"},
                             {Tr::French, "Appel refusé par le destinataire"}, {Tr::Hungarian, "A hívott fél elutasította a hívást"},
                             {Tr::Romanian, "Apel respins de destinatar"}, {Tr::Russian, "Вызов отклонён получателем"},
                             {Tr::Turkish, "Arama alıcı tarafından reddedildi"},
                             {Tr::Ukrainian, "Виклик відхилено отримувачем"}, {Tr::Chinese, "对方拒绝了通话"}};
    static const Tr answerTimeout{{Tr::German, "Zeitüberschreitung bei der Annahme"}, {Tr::English, "Answer timeout"},
                                  {Tr::Spanish, "Tiempo de respuesta agotado"}, {Tr::French, "Délai de réponse dépassé"},
                                  {Tr::Hungarian, "Lejárt a válaszidő"}, {Tr::Romanian, "Timpul de răspuns a expirat"},
                                  {Tr::Russian, "Время ожидания ответа истекло"}, {Tr::Turkish, "Yanıt zaman aşımı"},
                                  {Tr::Ukrainian, "Час очікування відповіді минув"}, {Tr::Chinese, "应答超时"}};
    static const Tr busy{{Tr::German, "Der Angerufene ist besetzt"}, {Tr::English, "The callee is busy"},
                         {Tr::Spanish, "El destinatario está ocupado"}, {Tr::French, "Le correspondant est occupé"},
                         {Tr::Hungarian, "A hívott fél foglalt"}, {Tr::Romanian, "Destinatarul este ocupat"},
                         {Tr::Russian, "Абонент занят"}, {Tr::Turkish, "Aranan kişi meşgul"},
                         {Tr::Ukrainian, "Абонент зайнятий"}, {Tr::Chinese, "对方忙"}};
    static const Tr unreachable{{Tr::German, "Der Angerufene ist nicht erreichbar"},
                                {Tr::English, "The callee is unreachable"},
                                {Tr::Spanish, "El destinatario no está disponible"},
                                {Tr::French, "Le correspondant est injoignable"},
                                {Tr::Hungarian, "A hívott fél nem érhető el"}, {Tr::Romanian, "Destinatarul nu poate fi contactat"},
                                {Tr::Russian, "Абонент недоступен"}, {Tr::Turkish, "Aranan kişiye ulaşılamıyor"},
                                {Tr::Ukrainian, "Абонент недоступний"}, {Tr::Chinese, "无法联系到对方"}};
    switch (m_value) {
    case IncomingDialingInProgress:
        // The ellipsis (U+2026) is added in code, so the translations hold the bare phrase and a
        // new language must not include it.
        return incomingCall.text() + QChar(0x2026);
    case IncomingDialingCanceledByCaller:
        return canceledByCaller.text();
    case OnTheLineInCall:
        return inCall.text();
    case OnTheLineInIntercom:
        return inIntercom.text();
    case OutgoingDialingDeclinedByCallee:
        return declined.text();
    case DialTimedOut:
        return answerTimeout.text();
    case CalleeIsBusy:
        return busy.text();
    case CalleeUnreachable:
        return unreachable.text();
    // Takes in Undefined and OutgoingDialingInProgress, which show their identifiers. For a value
    // outside the table, name logs the case and the user sees a number.
    default:
        return name();
    }
}
