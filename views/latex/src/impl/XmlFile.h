#pragma once

#include <tinyxml2.h>

class QFile;

namespace tex {

// Loads an XML table named by a "/res/..." path from the compiled-in resources. A file
// that cannot be opened logs a warning and gives XML_ERROR_FILE_COULD_NOT_BE_OPENED.
tinyxml2::XMLError LoadFile(tinyxml2::XMLDocument &document, const char *fileName);
// Parses an open file; XML_ERROR_FILE_READ_ERROR when it cannot be read whole.
tinyxml2::XMLError LoadFile(tinyxml2::XMLDocument &document, QFile &file);

} // namespace tex
