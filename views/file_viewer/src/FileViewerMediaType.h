#pragma once

#include <QString>

// What a file viewer shows, so that its host can choose a window for it.
class FileViewerMediaType
{
public:
    enum Value : int {
        Document = 0,
        Image = 1,
        Video = 2,
        Audio = 3,
    };

    FileViewerMediaType(Value value = Document) : m_value(value) {}

    Value value() const { return m_value; }
    operator Value() const { return m_value; }
    // The enumerator's name; the number, logged, for another value.
    QString name() const;

private:
    Value m_value;
};
