/*
 * Converts account states to and from numbers and names, and decides which state may follow which.
 * Conversions go through one name table, and transitions through a matrix indexed by the numeric
 * values.
 */
#include "UserStatus.h"

#include "EnumNameTable.h"

#include <QDebug>

namespace {
const EnumNameEntry<UserStatus::Value> kNames[] = {
    {UserStatus::Active, "Active"},
    {UserStatus::Suspended, "Suspended"},
    {UserStatus::DeletionInProgress, "DeletionInProgress"},
};

// kAllowed[current][new], in the order of the values.
constexpr bool kAllowed[3][3] = {
    /* Active             */ {false, true, true},
    /* Suspended          */ {true, false, true},
    /* DeletionInProgress */ {false, true, false},
};
} // namespace

// An unknown number is logged and becomes Suspended, not the default Active, so a bad value does
// not yield an active account.
UserStatus UserStatus::fromInt(int value)
{
    if (const auto *entry = enum_name_table::find(kNames, value))
        return entry->value;
    qCritical() << "Unexpected intValue:" << value;
    return Suspended;
}

QString UserStatus::name() const
{
    if (const auto *entry = enum_name_table::find(kNames, m_value))
        return QString::fromLatin1(entry->name);
    qCritical() << "Unexpected m_value:" << int(m_value);
    return QString::number(int(m_value));
}

const QList<UserStatus> &UserStatus::all()
{
    static const QList<UserStatus> values = enum_name_table::values<UserStatus>(kNames);
    return values;
}

// Looks up row m_value, column newValue. DeletionInProgress to Active is row 2, column 0, which is
// false; row 2, column 1 is true, so the way back leads through Suspended. Staying in the same
// state counts as not allowed.
bool UserStatus::isTransitionAllowed(Value newValue) const
{
    const int to = int(newValue);
    if (to < 0 || to > 2) {
        qCritical() << "Unexpected newValue:" << to;
        return false;
    }
    // The enum's qint8 can hold numbers outside 0 to 2, which would index past the matrix.
    const int from = int(m_value);
    if (from < 0 || from > 2) {
        qCritical() << "Unexpected m_value:" << from;
        return false;
    }
    return kAllowed[from][to];
}
