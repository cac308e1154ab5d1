/*
 * Turns rows of the compiled-in table into heap-allocated Emoticon objects, converting their UTF-8
 * and UTF-32 literals to QString.
 */
#include "impl/EmoticonDraft.h"

#include "Emoticon.h"

namespace emoticons_impl {

namespace {

// Counts code points up to the terminating zero. The result can be longer: U+1F600 is one code
// point but two QChars.
QString fromUtf32(const char32_t *text)
{
    qsizetype length = 0;
    while (text[length] != 0)
        ++length;
    return QString::fromUcs4(text, length);
}

} // namespace

Emoticon *EmoticonDraft::createEmoticon() const
{
    if (hasSignInfo)
        return createEmoticonWithSignInfo();
    return new Emoticon(fromUtf32(unicode), QString::fromUtf8(category), QString::fromUtf8(name),
                        QString::fromUtf8(file), EmoticonSignInfo());
}

Emoticon *EmoticonDraft::createEmoticonWithSignInfo() const
{
    QList<QString> signList;
    // With all 8 slots in use the array's end stops the loop, so no terminator is needed.
    for (const char *sign : signs) {
        if (!sign || !*sign)
            break;
        signList.append(QString::fromUtf8(sign));
    }
    return new Emoticon(fromUtf32(unicode), QString::fromUtf8(category), QString::fromUtf8(name),
                        QString::fromUtf8(file),
                        EmoticonSignInfo(signList, QString::fromUtf8(title), QString::fromUtf8(htmlTagName), order));
}

} // namespace emoticons_impl
