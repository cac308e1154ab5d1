/*
 * Loads a Hunspell affix file and word list and answers checks and suggestions from them. The
 * constructor opens the library first and then asks it for the declared encoding to pick a codec;
 * after that a word goes from QString to bytes in that encoding, and suggestions come back the
 * other way. A load that throws leaves m_hunspell null, and the methods that need the library test
 * for that first.
 */
#include "impl/HunspellDictionary.h"

#include <QDebug>
#include <QFile>
#include <QTextCodec>

#include <hunspell.hxx>

#include <array>
#include <mutex>
#include <utility>

namespace spell_checker_impl {

namespace {

// Declared encoding (upper case) -> codec name.
constexpr std::array<std::pair<const char *, const char *>, 10> CodecNames = {{
    {"ISO8859-1", "ISO 8859-1"},
    {"UTF-8", "UTF-8"},
    {"KOI8-R", "KOI8-R"},
    {"ISO8859-15", "ISO 8859-15"},
    {"ISO8859-14", "ISO 8859-14"},
    {"ISO8859-13", "ISO 8859-13"},
    {"ISO8859-2", "ISO 8859-2"},
    {"ISO8859-7", "ISO 8859-7"},
    {"MICROSOFT-CP1251", "Windows-1251"},
    {"TIS620-2533", "TIS-620"},
}};

const QString RomanianDictionaryName = QStringLiteral("Romanian");

// The library keeps a process-wide UTF-8 table that each instance's constructor and
// destructor count without a lock; dictionaries load on several threads at once.
std::mutex &libraryTablesMutex()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

HunspellDictionary::HunspellDictionary(const DictionaryKey &key)
    : Dictionary(key)
    , m_caseSensitive(key.isCaseSensitive())
    , m_isRomanian(key.info().name() == RomanianDictionaryName)
{
    // The library takes plain char paths, so the names are converted to the file system's
    // encoding. Both arrays are named variables because constData() is valid only while they live.
    const QByteArray affixPath = QFile::encodeName(key.info().additionalFilePathName());
    const QByteArray wordListPath = QFile::encodeName(key.info().dictFilePathName());
    try {
        // Held for the whole load, so Hunspell files are read one dictionary at a time even when
        // several threads build them.
        const std::lock_guard lock(libraryTablesMutex());
        m_hunspell = std::make_unique<Hunspell>(affixPath.constData(), wordListPath.constData());
    } catch (...) {
        qCritical() << "Can't create Hunspell instance";
        m_hunspell.reset();
    }
    // Without an instance there is no encoding to ask for, so m_codec stays null.
    if (!m_hunspell)
        return;
    const QString codecName = getCodecName();
    // Two cases end in the fallback below: an encoding outside the table, and a listed codec that
    // this Qt build does not offer.
    m_codec = codecName.isEmpty() ? nullptr : QTextCodec::codecForName(codecName.toLatin1());
    if (!m_codec) {
        qWarning().noquote() << QStringLiteral("No text codec for the encoding of dictionary \"%1\"; ISO 8859-1 used")
                                    .arg(key.info().name());
        m_codec = QTextCodec::codecForName("ISO 8859-1");
    }
}

HunspellDictionary::~HunspellDictionary()
{
    // The reset must be explicit: members are destroyed after the destructor's body, when the lock
    // would already be released.
    const std::lock_guard lock(libraryTablesMutex());
    m_hunspell.reset();
}

QString HunspellDictionary::getCodecName() const
{
    if (!m_hunspell)
        return QString();
    // Upper-casing makes the comparison ignore case: a declared microsoft-cp1251 matches
    // MICROSOFT-CP1251 and yields Windows-1251.
    const QString encoding = QString::fromUtf8(m_hunspell->get_dict_encoding()).toUpper();
    for (const auto &[declared, codecName] : CodecNames) {
        if (encoding == QLatin1String(declared))
            return QString::fromLatin1(codecName);
    }
    qCritical().noquote() << "Unsupported dictionary encoding: encoding - " + encoding;
    return QString();
}

QByteArray HunspellDictionary::encode(const QString &text) const
{
    // The null case is reachable: checkedBytes() is public and may be called on a dictionary whose
    // load failed.
    return m_codec ? m_codec->fromUnicode(text) : text.toLatin1();
}

QString HunspellDictionary::decode(const std::string &bytes) const
{
    return m_codec ? m_codec->toUnicode(bytes.data(), int(bytes.size()))
                   : QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

QByteArray HunspellDictionary::checkedBytes(const QString &word) const
{
    // Hunspell generally accepts a known word in all capitals, so upper-casing takes case out of
    // the check: with Paris in the list, paris is checked as PARIS and passes.
    QString checked = m_caseSensitive ? word : word.toUpper();
    if (m_isRomanian) {
        checked.replace(QChar(0x0163), QChar(0x021B));
        checked.replace(QChar(0x015F), QChar(0x0219));
    }
    return encode(checked);
}

bool HunspellDictionary::isWordValid(const QString &word) const
{
    if (!m_hunspell)
        return false;
    const QByteArray bytes = checkedBytes(word);
    return m_hunspell->spell(std::string(bytes.constData(), size_t(bytes.size())));
}

QStringList HunspellDictionary::createSuggestionList(const QString &word) const
{
    if (!m_hunspell)
        return {};
    // The word goes in as written, not through checkedBytes(), so the library sees its real case
    // when it forms suggestions.
    const QByteArray bytes = encode(word);
    const std::vector<std::string> suggestions = m_hunspell->suggest(std::string(bytes.constData(), size_t(bytes.size())));
    QStringList result;
    result.reserve(qsizetype(suggestions.size()));
    for (const std::string &suggestion : suggestions)
        result.append(decode(suggestion));
    return result;
}

} // namespace spell_checker_impl
