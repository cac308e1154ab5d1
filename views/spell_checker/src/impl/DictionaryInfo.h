#pragma once

#include <QHashFunctions>
#include <QString>

namespace spell_checker_impl {

// An installed dictionary: its name (the name of its folder), its files and its engine.
class DictionaryInfo
{
public:
    enum DictionaryType : int {
        Ssce = 0,
        Hunspell = 1,
    };

    DictionaryInfo() = default;
    DictionaryInfo(const QString &name, const QString &dictFilePathName, const QString &additionalFilePathName,
                   DictionaryType type);

    bool isNull() const { return m_isNull; }
    const QString &name() const { return m_name; }
    // The ".clx" or ".dic" file.
    const QString &dictFilePathName() const { return m_dictFilePathName; }
    // The ".tlx" or ".aff" file.
    const QString &additionalFilePathName() const { return m_additionalFilePathName; }
    DictionaryType type() const { return m_type; }

    bool operator==(const DictionaryInfo &other) const;
    bool operator!=(const DictionaryInfo &other) const { return !(*this == other); }
    size_t hashCode(size_t seed) const;

private:
    bool m_isNull = true;
    QString m_name;
    QString m_dictFilePathName;
    QString m_additionalFilePathName;
    DictionaryType m_type = Ssce;
};

size_t qHash(const DictionaryInfo &info, size_t seed = 0);

} // namespace spell_checker_impl
