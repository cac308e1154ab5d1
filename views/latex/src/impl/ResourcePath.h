#pragma once

#include <QString>

#include <string>

namespace tex {

// The formula layer names its files "/res/..." (RES_BASE followed by a relative path);
// they live in the compiled-in resources: everything after the first "/res/" is taken
// below ":/". A path without "/res/" maps to ":/" followed by the whole path.
QString mapResourcePath(const std::string &path);

} // namespace tex
