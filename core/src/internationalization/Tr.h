#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <utility>

// One user-visible text in every display language. The table is implicitly shared
// and never changes after construction; text() picks the entry of the process-wide
// display language and falls back to English.
class Tr
{
public:
    enum LanguageId : qint32 {
        German = 0,
        English = 1,
        Spanish = 2,
        French = 3,
        Hungarian = 4,
        Romanian = 5,
        Russian = 6,
        Turkish = 7,
        Ukrainian = 8,
        Vietnamese = 9,
        Chinese = 10,
    };

    Tr(const QMap<LanguageId, QString> &map);

    // The text in the display language, else English, else a null string.
    const QString &text() const;

    static void setDisplayLanguage(LanguageId languageId);
    static LanguageId displayLanguage();

    static QList<LanguageId> allLanguageIds();
    // Id -> (code, display name).
    static const QMap<LanguageId, std::pair<QString, QString> > &langMap();
    static QString toLanguageName(LanguageId languageId);
    static QString toLanguageCode(LanguageId languageId);
    static LanguageId toLanguageId(const QString &languageCode);

private:
    QMap<LanguageId, QString> m_map;

    static std::atomic<qint32> m_displayLanguage;
};
