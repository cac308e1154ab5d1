/*
 * Stores the fixed data of one emoticon and opens its picture from the compiled-in resources.
 */
#include "Emoticon.h"

#include "svg_icon/SvgIcon.h"

Emoticon::Emoticon(const QString &unicodeText, const QString &categoryName, const QString &name,
                   const QString &fileName, const EmoticonSignInfo &signInfo)
    : m_unicodeText(unicodeText)
    , m_categoryName(categoryName)
    , m_name(name)
    , m_fileName(fileName)
    , m_signInfo(signInfo)
{
}

SvgIcon Emoticon::svgIcon() const
{
    // The prefix ends in a slash because m_fileName is appended as it is.
    return SvgIcon::fromFile(QStringLiteral(":/svg_emoticons_impl/") + m_fileName);
}
