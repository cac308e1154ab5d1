#include "impl/XmlFile.h"

#include "impl/ResourcePath.h"

#include <QDebug>
#include <QFile>

#include <cstdio>
#include <vector>

namespace tex {

namespace {

// The document's error can only be set through its own loaders; these two reproduce
// the errors the loaders above report.
tinyxml2::XMLError setCouldNotOpen(tinyxml2::XMLDocument &document)
{
    return document.LoadFile(static_cast<const char *>(nullptr));
}

tinyxml2::XMLError setReadError(tinyxml2::XMLDocument &document)
{
    // Reading a stream opened for writing fails with a read error.
    FILE *stream = std::fopen("/dev/null", "w");
    if (!stream)
        return tinyxml2::XML_ERROR_FILE_READ_ERROR;
    const tinyxml2::XMLError error = document.LoadFile(stream);
    std::fclose(stream);
    return error;
}

} // namespace

tinyxml2::XMLError LoadFile(tinyxml2::XMLDocument &document, const char *fileName)
{
    document.Clear();
    const QString path = mapResourcePath(fileName ? fileName : "");
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return LoadFile(document, file);
    qWarning().nospace() << "Can't open file: " << path << ". " << file.errorString();
    return setCouldNotOpen(document);
}

tinyxml2::XMLError LoadFile(tinyxml2::XMLDocument &document, QFile &file)
{
    document.Clear();
    const qint64 size = file.size();
    if (size < 0)
        return setReadError(document);
    std::vector<char> buffer(std::size_t(size) + 1);
    const qint64 read = file.read(buffer.data(), size);
    if (read != size)
        return setReadError(document);
    buffer[std::size_t(size)] = 0;
    return document.Parse(buffer.data(), std::size_t(size));
}

} // namespace tex
