/*
 * Keeps heap-allocated sections in a list ordered by class name, each owned by exactly one set.
 * The list constructor establishes the order and the uniqueness, copying preserves them by cloning
 * in sequence, and equality relies on them to compare position by position. Uniting two sets goes
 * back through the list constructor, so the result is ordered again.
 */
#include "application_config/ConfigSections.h"

#include "application_config/ConfigSection.h"

#include <QMap>
#include <QSet>

ConfigSections::ConfigSections(const QList<ConfigSection *> &sections)
{
    // QMap iterates by ascending key, so values() below yields the sections sorted by class name,
    // whatever order they came in.
    QMap<QString, ConfigSection *> byClassName;
    for (ConfigSection *section : sections) {
        if (!section)
            continue;
        if (byClassName.contains(section->className()))
            delete section;
        else
            byClassName.insert(section->className(), section);
    }
    m_sections = byClassName.values();
}

ConfigSections::ConfigSections(const ConfigSections &other)
{
    m_sections.reserve(other.m_sections.size());
    for (const ConfigSection *section : other.m_sections)
        m_sections.append(section->clone());
}

ConfigSections &ConfigSections::operator=(const ConfigSections &other)
{
    if (this != &other) {
        // Without the self-check above, this would delete the very sections about to be cloned.
        // Pointers taken from this set earlier dangle from here on.
        clear();
        for (const ConfigSection *section : other.m_sections)
            m_sections.append(section->clone());
    }
    return *this;
}

ConfigSections::~ConfigSections()
{
    clear();
}

bool ConfigSections::operator==(const ConfigSections &other) const
{
    if (m_sections.size() != other.m_sections.size())
        return false;
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        // Sets of different classes at one position are never equal.
        if (m_sections[i]->className() != other.m_sections[i]->className()
            || !m_sections[i]->onSubclassEquals(*other.m_sections[i]))
            return false;
    }
    return true;
}

ConfigSection *ConfigSections::findConfigSectionByClassName(const QString &className) const
{
    for (ConfigSection *section : m_sections) {
        if (section->className() == className)
            return section;
    }
    return nullptr;
}

ConfigSections ConfigSections::unite(const ConfigSections &first, const ConfigSections &second)
{
    QList<ConfigSection *> clones;
    QSet<QString> met;
    for (const ConfigSections *set : {&first, &second}) {
        for (const ConfigSection *section : set->m_sections) {
            // The first set is walked first, so its section wins: {A, B} united with {B, C} gives
            // A and B from the first and C from the second.
            if (met.contains(section->className()))
                continue;
            met.insert(section->className());
            clones.append(section->clone());
        }
    }
    return ConfigSections(clones);
}

QJsonArray ConfigSections::toJson() const
{
    QJsonArray array;
    for (const ConfigSection *section : m_sections)
        array.append(section->toJson());
    return array;
}

void ConfigSections::clear()
{
    qDeleteAll(m_sections);
    m_sections.clear();
}
