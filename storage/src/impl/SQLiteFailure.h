#pragma once

#include <QString>

namespace storage_impl {

// Throws DataLayerException at "<signature>:<line>" with the message.
[[noreturn]] void throwDataLayerException(const char *signature, int line, const QString &message);

// The error text of a result code, then "; " and the detail when there is one.
QString sqliteFailureMessage(int resultCode, const QString &detail = QString());

} // namespace storage_impl
