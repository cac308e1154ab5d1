#pragma once

#include <QHashFunctions>
#include <QString>

// Names one single-instance panel: its kind, its profile and a sub-key among several
// panels of one kind.
class ToolWidgetKey
{
public:
    ToolWidgetKey() = default;
    explicit ToolWidgetKey(const QString &toolWidgetName);
    ToolWidgetKey(const QString &toolWidgetName, const QString &profileName);
    ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, const QString &subKey);
    // The bracketed id goes into the profile name field.
    ToolWidgetKey(const QString &toolWidgetName, qint64 id);
    ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, qint64 id);
    ToolWidgetKey(const QString &toolWidgetName, const QString &profileName, qint64 a, qint64 b);

    const QString &toolWidgetName() const { return m_toolWidgetName; }
    const QString &profileName() const { return m_profileName; }
    const QString &subKey() const { return m_subKey; }

    // All three strings null.
    bool isNull() const;
    bool operator==(const ToolWidgetKey &other) const;
    bool operator!=(const ToolWidgetKey &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;
    QString toString() const;

private:
    QString m_toolWidgetName;
    QString m_profileName;
    QString m_subKey;
};

size_t qHash(const ToolWidgetKey &key, size_t seed = 0);
