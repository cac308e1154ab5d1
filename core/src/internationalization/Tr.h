#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <atomic>
#include <initializer_list>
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
    // Entries given as UTF-8 literals, as the compiled-in text tables hold them; a null
    // pointer leaves that language out.
    Tr(std::initializer_list<std::pair<LanguageId, const char *>> utf8Entries);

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

// Defines `QString Msg::name()` from one row of a module's text table that gives every
// display language: (name, English, German, Spanish, French, Hungarian, Romanian, Russian,
// Turkish, Ukrainian, Vietnamese, Chinese), as UTF-8 literals.
#define OMBRIX_TR_MSG_TEXT(name, en, de, es, fr, hu, ro, ru, tr, uk, vi, zh) \
    QString Msg::name() \
    { \
        static const Tr m({{Tr::English, en}, {Tr::German, de}, {Tr::Spanish, es}, {Tr::French, fr}, \
                           {Tr::Hungarian, hu}, {Tr::Romanian, ro}, {Tr::Russian, ru}, {Tr::Turkish, tr}, \
                           {Tr::Ukrainian, uk}, {Tr::Vietnamese, vi}, {Tr::Chinese, zh}}); \
        return m.text(); \
    }
