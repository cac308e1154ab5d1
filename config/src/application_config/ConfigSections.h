#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>

class ConfigSection;

// An owning set of configuration sections, at most one per class, sorted by class
// name. Copies are deep.
class ConfigSections
{
public:
    ConfigSections() = default;
    // Takes ownership; of two sections of one class the first is kept.
    explicit ConfigSections(const QList<ConfigSection *> &sections);
    ConfigSections(const ConfigSections &other);
    ConfigSections &operator=(const ConfigSections &other);
    ~ConfigSections();

    bool operator==(const ConfigSections &other) const;
    bool operator!=(const ConfigSections &other) const { return !(*this == other); }

    ConfigSection *findConfigSectionByClassName(const QString &className) const;
    static ConfigSections unite(const ConfigSections &first, const ConfigSections &second);

    QJsonArray toJson() const;
    void clear();
    bool isEmpty() const { return m_sections.isEmpty(); }
    qsizetype size() const { return m_sections.size(); }
    const QList<ConfigSection *> &sections() const { return m_sections; }

private:
    QList<ConfigSection *> m_sections;
};
