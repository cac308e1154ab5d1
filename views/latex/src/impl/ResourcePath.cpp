/*
 * Maps the layer's file names to Qt resource paths; the search for the marker is case-sensitive.
 */
#include "impl/ResourcePath.h"

namespace tex {

QString mapResourcePath(const std::string &path)
{
    static const std::string marker = "/res/";
    const std::size_t at = path.find(marker);
    const std::string relative = at == std::string::npos ? path : path.substr(at + marker.size());
    return QStringLiteral(":/") + QString::fromStdString(relative);
}

} // namespace tex
