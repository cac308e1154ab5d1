#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>

class DpiInfo;
class QWidget;

// Typed access to user-interface state (window geometry, last choices) in one group of
// the application's settings file: "profile/<name>/UiPrefs[/<sub-group>]", or
// "common/UiPrefs[/<sub-group>]" for state shared by all profiles.
class UiPrefs
{
public:
    static constexpr const char *geometrySubKey = "geometry";
    static constexpr const char *windowStateSubKey = "windowState";

    explicit UiPrefs(const QString &subGroup = QString());
    UiPrefs(const QString &profileName, const QString &subGroup);

    const QString &profileName() const { return m_profileName; }
    const QString &subGroup() const { return m_subGroup; }
    // The settings group path the keys live under.
    QString groupPath() const;

    void setValue(const QString &key, const QVariant &value) const;
    QVariant getValue(const QString &key, const QVariant &defaultValue = QVariant()) const;

    void setBool(const QString &key, bool value) const { setValue(key, value); }
    bool getBool(const QString &key, bool defaultValue = false) const { return getValue(key, defaultValue).toBool(); }
    void setInt32(const QString &key, qint32 value) const { setValue(key, value); }
    qint32 getInt32(const QString &key, qint32 defaultValue = 0) const
    {
        return getValue(key, defaultValue).toInt();
    }
    void setInt64(const QString &key, qint64 value) const { setValue(key, value); }
    qint64 getInt64(const QString &key, qint64 defaultValue = 0) const
    {
        return getValue(key, defaultValue).toLongLong();
    }
    void setString(const QString &key, const QString &value) const { setValue(key, value); }
    QString getString(const QString &key, const QString &defaultValue = QString()) const
    {
        return getValue(key, defaultValue).toString();
    }
    void setByteArray(const QString &key, const QByteArray &value) const { setValue(key, value); }
    QByteArray getByteArray(const QString &key, const QByteArray &defaultValue = QByteArray()) const
    {
        return getValue(key, defaultValue).toByteArray();
    }
    void setInt64List(const QString &key, const QList<qint64> &values) const;
    QList<qint64> getInt64List(const QString &key, const QList<qint64> &defaultValue = {}) const;

    void saveWindowGeometry(const QWidget *window) const;
    void loadWindowGeometry(const QSize &defaultSize, const QSize &minimumSize, QWidget *window) const;
    void loadWindowGeometry(QWidget *window) const;

    static void ensureSizeConsistency(const DpiInfo &dpi, QSize *defaultSize, QSize *minimumSize);

private:
    QString m_profileName;
    QString m_subGroup;
};

// Sent by a window keeper after it restored (Loaded) or stored (Saved) a window;
// listeners may read or write values of their own through the preferences.
struct UiPrefsEvent
{
    enum Type {
        Loaded = 0,
        Saved = 1,
    };

    Type type;
    const UiPrefs *uiPrefs;
};
