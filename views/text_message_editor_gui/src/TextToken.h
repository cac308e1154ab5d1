#pragma once

#include <QString>

// One token of a text: a word, a web address, an e-mail address or a separator, with the
// index of its first character in the text it was taken from. The default token is null:
// it stands for no token at all.
class TextToken
{
public:
    enum Type {
        Word = 0,
        Url = 1,
        EmailAddress = 2,
        Separator = 3,
    };

    TextToken() = default;
    TextToken(Type type, const QString &text, int position);

    bool isNull() const { return m_isNull; }
    Type type() const { return m_type; }
    const QString &text() const { return m_text; }
    int position() const { return m_position; }
    // Position plus the text's length.
    int endPos() const { return m_position + int(m_text.size()); }

    bool operator==(const TextToken &other) const;
    bool operator!=(const TextToken &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    Type m_type = Word;
    QString m_text;
    int m_position = 0;
};
