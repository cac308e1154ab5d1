#pragma once

#include "UserSessionInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The sessions of the current user, in insertion order, one per session hash when
// every entry enters through setUserSessionInfo.
class UserSessionInfoList
{
public:
    UserSessionInfoList() = default;
    explicit UserSessionInfoList(const QList<UserSessionInfo> &list) : m_list(list) {}

    // Replaces the first entry with the same hash in place, or appends.
    void setUserSessionInfo(const UserSessionInfo &userSessionInfo);
    void removeAllByUserSessionIdHash(const QByteArray &userSessionIdHash);

    const QList<UserSessionInfo> &list() const { return m_list; }
    qsizetype size() const { return m_list.size(); }
    bool isEmpty() const { return m_list.isEmpty(); }
    QList<UserSessionInfo>::const_iterator begin() const { return m_list.cbegin(); }
    QList<UserSessionInfo>::const_iterator end() const { return m_list.cend(); }

    friend bool operator==(const UserSessionInfoList &a, const UserSessionInfoList &b) { return a.m_list == b.m_list; }
    friend bool operator!=(const UserSessionInfoList &a, const UserSessionInfoList &b) { return !(a == b); }

    QString toString() const;

private:
    QList<UserSessionInfo> m_list;
};
