/*
 * Reads a lexicon file into memory and indexes its words for lookup. load checks the path and
 * size, reads the bytes and has parse pick the text or the compact reader; both hand their words
 * to add, which fills all indexes together. The indexes by length store positions in m_entries, so
 * entries must keep their order once added. The caller gets the lexicon only after parsing
 * succeeded, so a half-filled one is never handed out.
 */
#include "impl/ssce/SsceLexicon.h"

#include "impl/ssce/Ssce.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ssce_impl {

namespace {

const QByteArray CompactMagic = QByteArrayLiteral("OCLX");
// The magic takes bytes 0 to 3, the version 4 and 5, a field that must be 0 takes 6 and 7, the
// word count 8 to 11 and the body length 12 to 15, all numbers low byte first.
constexpr int CompactHeaderSize = 16;
constexpr quint16 CompactVersion = 1;

quint16 readU16(const char *p)
{
    // The casts to quint8 matter where char is signed: a byte of 0x80 or more would otherwise
    // become negative and spoil the higher bits.
    return quint16(quint8(p[0]) | (quint8(p[1]) << 8));
}

quint32 readU32(const char *p)
{
    // Each byte is widened before its shift, so the top byte cannot overflow an int. The bytes 10
    // 27 00 00 (hex) give 0x2710, which is 10000.
    return quint32(quint8(p[0])) | (quint32(quint8(p[1])) << 8) | (quint32(quint8(p[2])) << 16)
           | (quint32(quint8(p[3])) << 24);
}

bool isValidWord(const QString &word)
{
    return !word.isEmpty() && word.size() <= SSCE_MAX_WORD_LEN;
}

// Soundex-like digit of a folded Latin letter; 0 for vowels and letters that are
// dropped, -1 for anything that is not a Latin letter.
int phoneticDigit(QChar c)
{
    switch (c.unicode()) {
    case 'b': case 'f': case 'p': case 'v': return 1;
    case 'c': case 'g': case 'j': case 'k': case 'q': case 's': case 'x': case 'z': return 2;
    case 'd': case 't': return 3;
    case 'l': return 4;
    case 'm': case 'n': return 5;
    case 'r': return 6;
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y': case 'h': case 'w': return 0;
    default: return -1;
    }
}

} // namespace

const QList<qsizetype> &SsceLexicon::entriesOfFoldedLength(qsizetype length) const
{
    // Lengths without entries can share this empty list, which lets the method return a reference
    // for any length, even a negative one.
    static const QList<qsizetype> none;
    return length >= 0 && length < m_byFoldedLength.size() ? m_byFoldedLength.at(length) : none;
}

// Expects a folded word, since upper-case letters have no digit. "robert" gives "r163": r is kept,
// b adds 1, r adds 6 and t adds 3.
QString SsceLexicon::phoneticKey(const QString &foldedWord)
{
    // The first letter, then the digits of the following consonant groups (repeats and
    // vowels dropped); words with other letters are their own key.
    QString key;
    int previous = -2;
    for (qsizetype i = 0; i < foldedWord.size(); ++i) {
        const QChar c = foldedWord.at(i);
        // An apostrophe leaves the previous digit as it is, so letters on both sides of it count
        // as neighbours.
        if (c == u'\'')
            continue;
        const int digit = phoneticDigit(c);
        if (digit < 0)
            return foldedWord;
        if (key.isEmpty()) {
            key.append(c);
        } else if (digit > 0 && digit != previous) {
            key.append(QChar(u'0' + digit));
        }
        // Vowels are remembered as 0, so they separate equal digits: "papa" gives "p1", while the
        // tt in "letter" counts once and gives "l36". The first letter's digit is remembered too,
        // so in "pf" the f adds nothing.
        previous = digit;
    }
    return key;
}

void SsceLexicon::add(const QString &word)
{
    // Duplicates are found by exact spelling, so "Polish" and "polish" become two entries.
    if (m_words.contains(word))
        return;
    Entry entry{word, fold(word), QString()};
    entry.phoneticKey = phoneticKey(entry.folded);
    const qsizetype length = entry.folded.size();
    if (m_byFoldedLength.size() <= length)
        m_byFoldedLength.resize(length + 1);
    // The current size is the position the new entry will get, so this must come before the entry
    // is appended.
    m_byFoldedLength[length].append(m_entries.size());
    m_words.insert(word);
    m_folded.insert(entry.folded);
    m_entries.append(entry);
}

int SsceLexicon::parseText(const QByteArray &bytes, SsceLexicon *lexicon)
{
    QByteArrayView rest(bytes);
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Trimming also removes the "\r" of a "\r\n" line break. Blank lines and words over the
        // maximum length are skipped, so a text lexicon never fails to parse.
        const QString word = QString::fromUtf8(line).trimmed();
        if (isValidWord(word))
            lexicon->add(word);
    }
    return 0;
}

int SsceLexicon::parseCompact(const QByteArray &bytes, SsceLexicon *lexicon)
{
    if (bytes.size() < CompactHeaderSize)
        return SSCE_UNKNOWN_LEX_FORMAT_ERR;
    const char *header = bytes.constData();
    const quint32 count = readU32(header + 8);
    const quint32 bodyLength = readU32(header + 12);
    // The 64-bit sums cannot overflow, and the file must have exactly the size its header states.
    // The count is checked before the loop: 4 words need a body of at least 12 bytes.
    if (readU16(header + 4) != CompactVersion || readU16(header + 6) != 0
        || quint64(bytes.size()) != CompactHeaderSize + quint64(bodyLength)
        // Every entry takes at least 3 bytes.
        || quint64(count) * 3 > bodyLength) {
        return SSCE_UNKNOWN_LEX_FORMAT_ERR;
    }

    const char *p = header + CompactHeaderSize;
    const char *end = p + bodyLength;
    QByteArray previous;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    for (quint32 i = 0; i < count; ++i) {
        if (end - p < 2)
            return SSCE_UNKNOWN_LEX_FORMAT_ERR;
        const int shared = quint8(p[0]);
        const int suffixLength = quint8(p[1]);
        p += 2;
        // An entry stores how many leading bytes it shares with the previous word, then its own
        // ending: after "care", the lengths 3 and 1 with "t" give "cart". The first word has no
        // predecessor, so it must share 0 bytes.
        if (shared > previous.size() || suffixLength == 0 || end - p < suffixLength)
            return SSCE_UNKNOWN_LEX_FORMAT_ERR;
        QByteArray current = previous.left(shared);
        current.append(p, suffixLength);
        p += suffixLength;
        // Words must rise strictly in byte order, which also rules out repeated words.
        if (i > 0 && !(previous < current))
            return SSCE_UNKNOWN_LEX_FORMAT_ERR;
        // Decoding waits until the bytes are joined, because the shared part may end inside a
        // multi-byte character. The stateless decoder carries nothing over from one word to the
        // next.
        const QString word = decoder(current);
        if (decoder.hasError() || !isValidWord(word))
            return SSCE_UNKNOWN_LEX_FORMAT_ERR;
        lexicon->add(word);
        previous = current;
    }
    // Bytes left after the last counted word make the file invalid.
    return p == end ? 0 : SSCE_UNKNOWN_LEX_FORMAT_ERR;
}

int SsceLexicon::parse(const QByteArray &bytes, bool isTextLexicon, SsceLexicon *lexicon)
{
    // The content is tested before the file type, so a ".tlx" file that starts with the magic is
    // read as compact. Without the magic, only a text lexicon is accepted.
    if (bytes.startsWith(CompactMagic))
        return parseCompact(bytes, lexicon);
    if (isTextLexicon)
        return parseText(bytes, lexicon);
    return SSCE_UNKNOWN_LEX_FORMAT_ERR;
}

int SsceLexicon::load(const QString &pathName, std::shared_ptr<const SsceLexicon> *lexicon)
{
    if (pathName.isEmpty())
        return SSCE_FILE_NOT_FOUND_ERR;
    const QFileInfo info(pathName);
    if (!info.exists())
        return SSCE_FILE_NOT_FOUND_ERR;
    if (!info.isFile())
        return SSCE_FILE_OPEN_ERR;
    // Checked before reading, so an oversized file is refused without loading it into memory.
    if (info.size() > MaxFileSize)
        return SSCE_OUT_OF_MEMORY_ERR;
    QFile file(pathName);
    if (!file.open(QIODevice::ReadOnly))
        return SSCE_FILE_OPEN_ERR;
    // One byte more than allowed tells a file that grew since it was looked at.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return SSCE_FILE_READ_ERR;
    if (bytes.size() > MaxFileSize)
        return SSCE_OUT_OF_MEMORY_ERR;
    auto loaded = std::make_shared<SsceLexicon>();
    const bool isText = pathName.endsWith(QLatin1String(".tlx"), Qt::CaseInsensitive);
    const int result = parse(bytes, isText, loaded.get());
    // Words added before the error disappear with the local object, and the caller's pointer stays
    // unchanged.
    if (result < 0)
        return result;
    *lexicon = std::move(loaded);
    return 0;
}

} // namespace ssce_impl
