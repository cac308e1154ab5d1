#pragma once

#include "serialization/ArgList.h"

#include <memory>

// Reads the elements of an ArgList in order, each with its expected type. The first
// failure is kept as the error text; after it every read returns the type's default
// value. The list given by reference must outlive the reader.
//
// One operation per value type (see ArgValueTypes.h), e.g. int nextInt32().
class ArgReader
{
public:
    explicit ArgReader(const ArgList &args);
    // Decodes the bytes into a list owned by the reader; when they do not decode the
    // reader starts with an error.
    explicit ArgReader(const QByteArray &bytes);
    ~ArgReader();

    bool hasError() const { return !m_errorText.isEmpty(); }
    const QString &errorText() const { return m_errorText; }
    bool hasNext() const;
    ArgType argTypeOfNext() const;

#define OMBRIX_ARG_READER_DECLARE_NEXT(Suffix, Type, ReaderName) Type next##Suffix();
    OMBRIX_ARG_TYPES(OMBRIX_ARG_READER_DECLARE_NEXT)
#undef OMBRIX_ARG_READER_DECLARE_NEXT

    QString toString() const;

private:
    Q_DISABLE_COPY_MOVE(ArgReader)

    template <typename T>
    T next(bool (ArgList::*getter)(qint64, T *) const, const char *typeName);

    std::unique_ptr<ArgList> m_ownedArgs;
    const ArgList *m_args = nullptr;
    int m_nextIndex = 0;
    QString m_errorText;
};
