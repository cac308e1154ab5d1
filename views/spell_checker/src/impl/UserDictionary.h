#pragma once

#include <QString>
#include <QStringList>

namespace spell_checker_impl {

// The words the user told the spell checker to accept, in "user-dict.dic" of the
// "user_dictionaries" data folder: UTF-8, each word followed by "\r\n". All profiles
// share the file; adding a word takes in what other sessions saved since, so no saved
// word is lost, and replaces the file whole.
class UserDictionary
{
public:
    UserDictionary();

    bool containsWord(const QString &word) const { return m_words.contains(word); }
    void addWord(const QString &word);
    const QStringList &words() const { return m_words; }

    // Creates the folder and takes over the file of the home folder on the way.
    static QString dictFilePathName();
    void loadFromFile();
    // False, after a critical log, when the file could not be written.
    bool saveToFile() const;

private:
    // The file's lines; false, after a critical log, when it exists but cannot be read.
    static bool readWords(const QString &pathName, QStringList *words);

    QStringList m_words;
};

} // namespace spell_checker_impl
