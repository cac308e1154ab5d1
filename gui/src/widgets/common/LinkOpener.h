#pragma once

#include <QString>

// Opens links from help texts and messages with the desktop's handler, only for web and
// mail addresses (http, https, mailto); any other scheme is ignored with a warning.
class LinkOpener
{
public:
    LinkOpener() = delete;

    static bool isAllowed(const QString &link);
    static bool open(const QString &link);
};
