#pragma once

#include "EmoticonSignInfo.h"

#include <QString>

class SvgIcon;

// One emoticon of the compiled-in set. Made once by the set, never copied or changed;
// pointers to it stay valid until the process ends.
class Emoticon
{
public:
    Emoticon(const QString &unicodeText, const QString &categoryName, const QString &name, const QString &fileName,
             const EmoticonSignInfo &signInfo);
    Q_DISABLE_COPY_MOVE(Emoticon)

    // One code point, no variation selector.
    const QString &unicodeText() const { return m_unicodeText; }
    const QString &categoryName() const { return m_categoryName; }
    // Lower case with hyphens, unique in the set.
    const QString &name() const { return m_name; }
    // Relative to ":/svg_emoticons_impl/".
    const QString &fileName() const { return m_fileName; }
    const EmoticonSignInfo &signInfo() const { return m_signInfo; }

    SvgIcon svgIcon() const;

private:
    const QString m_unicodeText;
    const QString m_categoryName;
    const QString m_name;
    const QString m_fileName;
    const EmoticonSignInfo m_signInfo;
};
