#pragma once

#include "impl/Dictionary.h"

#include <QByteArray>

#include <memory>

class Hunspell;
class QTextCodec;

namespace spell_checker_impl {

// A dictionary over the Hunspell library: a ".aff" affix file and a ".dic" word list.
// Words travel to the library in the dictionary's declared encoding.
class HunspellDictionary : public Dictionary
{
public:
    explicit HunspellDictionary(const DictionaryKey &key);
    ~HunspellDictionary() override;

    bool isWordValid(const QString &word) const override;
    QStringList createSuggestionList(const QString &word) const override;

    // The text codec's name for the declared encoding; empty (after a critical log)
    // for an encoding outside the table.
    QString getCodecName() const;
    // The bytes that a check of the word hands to the library.
    QByteArray checkedBytes(const QString &word) const;
    bool hasInstance() const { return m_hunspell != nullptr; }

private:
    QByteArray encode(const QString &text) const;
    QString decode(const std::string &bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_caseSensitive;
    bool m_isRomanian;
    // Never null once constructed: an encoding without a codec falls back to Latin-1.
    QTextCodec *m_codec = nullptr;
};

} // namespace spell_checker_impl
