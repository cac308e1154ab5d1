/*
 * Keeps one text in several languages and picks the one to show at each call of text(), by a
 * display language that all Tr objects share. A separate table, langMap(), ties language ids to
 * codes and names and serves the conversions in both directions.
 */
#include "internationalization/Tr.h"

#include <QDebug>

// Atomic because the language may be set in one thread while another looks up a text.
std::atomic<qint32> Tr::m_displayLanguage{Tr::English};

Tr::Tr(const QMap<LanguageId, QString> &map)
    : m_map(map)
{
}

// A null entry is left out, so text() falls back to English for that language.
Tr::Tr(std::initializer_list<std::pair<LanguageId, const char *>> utf8Entries)
{
    for (const auto &[languageId, text] : utf8Entries) {
        if (text)
            m_map.insert(languageId, QString::fromUtf8(text));
    }
}

// Returns a reference into the map of this object, so it must not be kept longer than the object.
// An empty translation counts as absent, and without an English text either the result is a null
// string.
const QString &Tr::text() const
{
    static const QString nullString;
    if (m_map.isEmpty())
        return nullString;
    auto it = m_map.constFind(displayLanguage());
    if (it != m_map.constEnd() && !it->isEmpty())
        return *it;
    it = m_map.constFind(English);
    if (it != m_map.constEnd() && !it->isEmpty())
        return *it;
    return nullString;
}

// Affects later calls of text(); strings already copied stay as they are. Relaxed order is enough,
// because no other data is published along with the value.
void Tr::setDisplayLanguage(LanguageId languageId)
{
    m_displayLanguage.store(languageId, std::memory_order_relaxed);
}

Tr::LanguageId Tr::displayLanguage()
{
    return static_cast<LanguageId>(m_displayLanguage.load(std::memory_order_relaxed));
}

// The order here is that of the list, not of the ids. A new language must be added both here and
// in langMap().
QList<Tr::LanguageId> Tr::allLanguageIds()
{
    static const QList<LanguageId> retVal = {German, English, Spanish, French, Hungarian, Romanian,
                                             Russian, Turkish, Ukrainian, Vietnamese, Chinese};
    return retVal;
}

// Each pair holds the language code first and the name to show second.
const QMap<Tr::LanguageId, std::pair<QString, QString> > &Tr::langMap()
{
    static const QMap<LanguageId, std::pair<QString, QString> > m = {
        {German, {QStringLiteral("de"), QString::fromUtf8("Deutsch - German")}},
        {English, {QStringLiteral("en"), QString::fromUtf8("English")}},
        {Spanish, {QStringLiteral("es"), QString::fromUtf8("Español - Spanish")}},
        {French, {QStringLiteral("fr"), QString::fromUtf8("Français - French")}},
        {Hungarian, {QStringLiteral("hu"), QString::fromUtf8("Magyar - Hungarian")}},
        {Romanian, {QStringLiteral("ro"), QString::fromUtf8("Română - Romanian")}},
        {Russian, {QStringLiteral("ru"), QString::fromUtf8("Русский - Russian")}},
        {Turkish, {QStringLiteral("tr"), QString::fromUtf8("Türkçe - Turkish")}},
        {Ukrainian, {QStringLiteral("uk"), QString::fromUtf8("Українська - Ukrainian")}},
        {Vietnamese, {QStringLiteral("vi"), QString::fromUtf8("Tiếng Việt - Vietnamese")}},
        {Chinese, {QStringLiteral("zh"), QString::fromUtf8("中文 - Chinese")}},
    };
    return m;
}

// An unknown id gives a null string and no log entry, unlike toLanguageCode().
QString Tr::toLanguageName(LanguageId languageId)
{
    const auto &m = langMap();
    auto it = m.constFind(languageId);
    return it == m.constEnd() ? QString() : it->second;
}

QString Tr::toLanguageCode(LanguageId languageId)
{
    const auto &m = langMap();
    auto it = m.constFind(languageId);
    if (it == m.constEnd()) {
        qCritical() << "Language code not found by languageId:" << static_cast<qint32>(languageId);
        // Falls back to the code of English, so that callers get a usable code in every case.
        return QStringLiteral("en");
    }
    return it->first;
}

Tr::LanguageId Tr::toLanguageId(const QString &languageCode)
{
    const auto &m = langMap();
    // The map is keyed by id, so a code has to be searched for row by row. The comparison is
    // exact: "DE" or "de-AT" is not found and gives English.
    for (auto it = m.constBegin(); it != m.constEnd(); ++it) {
        if (it->first == languageCode)
            return it.key();
    }
    qCritical() << "LanguageId not found by languageCode:" << languageCode;
    return English;
}
