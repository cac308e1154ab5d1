#pragma once

#include "opts/OptsChildren.h"
#include "opts/OptsValues.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QObject;

// A settings tree: text values and named child nodes, both in insertion order. Keys of
// the getters and putters are paths ("child/key"); values are text in fixed forms
// ("TRUE"/"FALSE", decimal numbers, "dd MMM yyyy", comma-joined number lists). A
// getter never fails: text that does not parse is logged and gives the default.
class Opts
{
public:
    Opts() = default;

    QString getString(const QString &key, const QString &defaultValue) const;
    bool getString(const QString &key, QString *value) const;
    bool getBool(const QString &key, bool defaultValue) const;
    qint8 getInt8(const QString &key, qint8 defaultValue) const;
    quint8 getUInt8(const QString &key, quint8 defaultValue) const;
    qint16 getInt16(const QString &key, qint16 defaultValue) const;
    quint16 getUInt16(const QString &key, quint16 defaultValue) const;
    qint32 getInt32(const QString &key, qint32 defaultValue) const;
    quint32 getUInt32(const QString &key, quint32 defaultValue) const;
    qint64 getInt64(const QString &key, qint64 defaultValue) const;
    quint64 getUInt64(const QString &key, quint64 defaultValue) const;
    float getFloat(const QString &key, float defaultValue) const;
    double getDouble(const QString &key, double defaultValue) const;
    QDate getDate(const QString &key) const;
    QList<int> getInt32List(const QString &key, const QList<int> &defaultValue) const;
    QList<qint64> getInt64List(const QString &key, const QList<qint64> &defaultValue) const;
    QRect getRect(const QString &key, const QRect &defaultValue) const;
    // The key of the string-list getters and putter is a plain child name.
    bool getStringList(const QString &key, QStringList *value) const;
    QStringList getStringList(const QString &key, const QStringList &defaultValue) const;

    void putString(const QString &key, const QString &value);
    void putBool(const QString &key, bool value);
    void putInt8(const QString &key, qint8 value);
    void putUInt8(const QString &key, quint8 value);
    void putInt16(const QString &key, qint16 value);
    void putUInt16(const QString &key, quint16 value);
    void putInt32(const QString &key, qint32 value);
    void putUInt32(const QString &key, quint32 value);
    void putInt64(const QString &key, qint64 value);
    void putUInt64(const QString &key, quint64 value);
    void putFloat(const QString &key, float value);
    void putDouble(const QString &key, double value);
    void putDate(const QString &key, const QDate &value);
    void putInt32List(const QString &key, const QList<int> &value);
    void putInt64List(const QString &key, const QList<qint64> &value);
    void putRect(const QString &key, const QRect &value);
    void putStringList(const QString &key, const QStringList &value);

    Opts *getOrCreateChild(const QString &name);
    Opts getChild(const QString &name, const Opts &defaultValue) const;
    Opts getChild(const QObject *object, const Opts &defaultValue) const;
    void clear();

    const OptsValues &values() const { return m_values; }
    const OptsChildren &children() const { return m_children; }

    bool operator==(const Opts &other) const;
    bool operator!=(const Opts &other) const { return !(*this == other); }

    // Values whose key contains "password" (any case) are left out.
    QJsonObject toJson() const;
    QString toString() const;

private:
    const QString *findValue(const QString &key) const;

    OptsValues m_values;
    OptsChildren m_children;
};
