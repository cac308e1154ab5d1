#pragma once

#include "href_tokenizer/HrefTokenType.h"

#include <QString>
#include <QUrl>

// One piece of a tokenized text: its type, its text exactly as in the source and the
// index of its first UTF-16 unit there.
class HrefToken
{
public:
    HrefToken() = default;
    HrefToken(HrefTokenType type, const QString &text, int startIndex);

    bool isNull() const { return m_isNull; }
    HrefTokenType type() const { return m_type; }
    const QString &text() const { return m_text; }
    int startIndex() const { return m_startIndex; }
    // The index just past the token.
    int endIndex() const { return m_startIndex + int(m_text.size()); }

    QUrl toUrl() const;
    // Normal text HTML-escaped; a link as an anchor with the escaped address and text.
    QString toHtml() const;
    // The anchor with a style attribute setting its colour.
    QString toHtml(const QString &color) const;

    QString toString() const;

    bool operator==(const HrefToken &other) const;
    bool operator!=(const HrefToken &other) const { return !(*this == other); }

private:
    bool m_isNull = true;
    HrefTokenType m_type;
    QString m_text;
    int m_startIndex = 0;
};
