#pragma once

#include <QString>

#include <stdexcept>

// The storage layer's exception: where it arose and the database error text.
class DataLayerException : public std::runtime_error
{
public:
    DataLayerException(const QString &location, const QString &message);

    const QString &location() const { return m_location; }
    // "<class name> at <location> - <message>"
    QString toString() const;

private:
    QString m_location;
};
