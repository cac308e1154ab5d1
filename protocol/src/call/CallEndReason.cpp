/*
 * Turns call end reasons into names, user-visible texts and a user-triggered flag, and wire
 * numbers into reasons. Names, flags and number checks all go through one lookup in kReasons,
 * while displayText has its own switch and falls back to name(). A new enumerator therefore needs
 * a row in the table, or fromInt would log it and give Unknown, and a case in displayText if users
 * are to see more than its name.
 */
#include "call/CallEndReason.h"

#include "internationalization/Tr.h"

#include <QDebug>

#include <iterator>

namespace client_server_protocol {

namespace {

struct ReasonEntry
{
    CallEndReason::Value value;
    const char *name;
    bool isUserTriggered;
};

// The lookup compares values, not positions, so rows may stand in any order and the numbers may
// have gaps: 2 has no row and counts as unexpected.
constexpr ReasonEntry kReasons[] = {
    {CallEndReason::Unknown, "Unknown", false},
    {CallEndReason::DialingCanceledByCaller, "DialingCanceledByCaller", true},
    {CallEndReason::DialingDeclinedByCallee, "DialingDeclinedByCallee", true},
    {CallEndReason::HungUp, "HungUp", true},
    {CallEndReason::CalleeIsBusy, "CalleeIsBusy", false},
    {CallEndReason::CalleeIsNotLoggedInError, "CalleeIsNotLoggedInError", false},
    {CallEndReason::CalleeIsWrongError, "CalleeIsWrongError", false},
};

// Takes an int so that a number is compared before any narrowing: 260 finds nothing, although cut
// to eight bits it would be 4, HungUp. The returned pointer stays valid, as the table has static
// storage.
const ReasonEntry *findReason(int value)
{
    for (const ReasonEntry &entry : kReasons) {
        if (int(entry.value) == value)
            return &entry;
    }
    return nullptr;
}

} // namespace

bool CallEndReason::isUserTriggered() const
{
    const ReasonEntry *entry = findReason(m_value);
    // A value without a row counts as not user-triggered, and unlike name() this logs nothing.
    return entry && entry->isUserTriggered;
}

CallEndReason CallEndReason::fromInt(int value)
{
    // Unknown has its own row, so 0 comes back as Unknown without a log line; 2 gives the same
    // result but logs first.
    if (const ReasonEntry *entry = findReason(value))
        return entry->value;
    qCritical() << "Unexpected value:" << value;
    return Unknown;
}

QString CallEndReason::name() const
{
    if (const ReasonEntry *entry = findReason(m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    // A value outside the table still gets a readable text, its number in decimal, such as "2".
    return QString::number(int(m_value));
}

QString CallEndReason::displayText() const
{
    switch (m_value) {
    case DialingCanceledByCaller:
        return Tr({{Tr::German, QString::fromUtf8("Anruf abgebrochen")},
                   {Tr::English, QString::fromUtf8("Call canceled")},
                   {Tr::Spanish, QString::fromUtf8("Llamada cancelada")},
                   {Tr::French, QString::fromUtf8("Appel annulé")},
                   {Tr::Hungarian, QString::fromUtf8("Hívás megszakítva")},
                   {Tr::Romanian, QString::fromUtf8("Apel anulat")},
                   {Tr::Russian, QString::fromUtf8("Вызов отменён")},
                   {Tr::Turkish, QString::fromUtf8("Arama iptal edildi")},
                   {Tr::Ukrainian, QString::fromUtf8("Виклик скасовано")},
                   {Tr::Chinese, QString::fromUtf8("通话已取消")}})
            .text();
    case DialingDeclinedByCallee:
        return Tr({{Tr::German, QString::fromUtf8("Anruf abgelehnt")},
                   {Tr::English, QString::fromUtf8("Call declined")},
                   {Tr::Spanish, QString::fromUtf8("Llamada rechazada")},
                   {Tr::French, QString::fromUtf8("Appel refusé")},
                   {Tr::Hungarian, QString::fromUtf8("Hívás elutasítva")},
                   {Tr::Romanian, QString::fromUtf8("Apel respins")},
                   {Tr::Russian, QString::fromUtf8("Вызов отклонён")},
                   {Tr::Turkish, QString::fromUtf8("Arama reddedildi")},
                   {Tr::Ukrainian, QString::fromUtf8("Виклик відхилено")},
                   {Tr::Chinese, QString::fromUtf8("通话被拒绝")}})
            .text();
    // These texts speak of the other side, so they fit only the party that did not hang up.
    case HungUp:
        return Tr({{Tr::German, QString::fromUtf8("Die Gegenseite hat den Anruf beendet")},
                   {Tr::English, QString::fromUtf8("Remote party ended the call")},
                   {Tr::Spanish, QString::fromUtf8("La otra parte finalizó la llamada")},
                   {Tr::French, QString::fromUtf8("Votre correspondant a mis fin à l'appel")},
                   {Tr::Hungarian, QString::fromUtf8("A másik fél befejezte a hívást")},
                   {Tr::Romanian, QString::fromUtf8("Interlocutorul a încheiat apelul")},
                   {Tr::Russian, QString::fromUtf8("Собеседник завершил вызов")},
                   {Tr::Turkish, QString::fromUtf8("Karşı taraf aramayı sonlandırdı")},
                   {Tr::Ukrainian, QString::fromUtf8("Співрозмовник завершив виклик")},
                   {Tr::Chinese, QString::fromUtf8("对方已结束通话")}})
            .text();
    case CalleeIsBusy:
        return Tr({{Tr::German, QString::fromUtf8("Der Angerufene ist besetzt")},
                   {Tr::English, QString::fromUtf8("The callee is busy")},
                   {Tr::Spanish, QString::fromUtf8("El destinatario está ocupado")},
                   {Tr::French, QString::fromUtf8("Le correspondant est occupé")},
                   {Tr::Hungarian, QString::fromUtf8("A hívott fél foglalt")},
                   {Tr::Romanian, QString::fromUtf8("Persoana apelată este ocupată")},
                   {Tr::Russian, QString::fromUtf8("Абонент занят")},
                   {Tr::Turkish, QString::fromUtf8("Aranan kişi meşgul")},
                   {Tr::Ukrainian, QString::fromUtf8("Абонент зайнятий")},
                   {Tr::Chinese, QString::fromUtf8("对方正忙")}})
            .text();
    // Reached by Unknown, CalleeIsNotLoggedInError and CalleeIsWrongError, which show their
    // untranslated name, and by values outside the table, for which name() logs and gives the
    // number.
    default:
        return name();
    }
}

} // namespace client_server_protocol
