#pragma once

#include <QString>
#include <QTextCharFormat>

class Emoticon;

// One emoticon found in a document: an emoji, a text smiley or an emoticon object.
struct EmoticonSearchResult
{
    const Emoticon *emoticon = nullptr;
    // Document position of the first character found (or of the object).
    int position = 0;
    // The text found, or the emoticon text of an object.
    QString text;
    // The format there, with the emoticon object properties set.
    QTextCharFormat format;
};
