/*
 * Builds the texts of storage errors and throws them together with their place in the code.
 */
#include "impl/SQLiteFailure.h"

#include "misc/DataLayerException.h"
#include "sqlite/SQLiteResultCode.h"

namespace storage_impl {

void throwDataLayerException(const char *signature, int line, const QString &message)
{
    throw DataLayerException(QString::fromLatin1(signature) + QLatin1Char(':') + QString::number(line), message);
}

QString sqliteFailureMessage(int resultCode, const QString &detail)
{
    const QString text = SQLiteResultCode(resultCode).errorString();
    // Tests for null, not for empty: an empty but non-null detail still adds "; ".
    if (detail.isNull())
        return text;
    return text + QStringLiteral("; ") + detail;
}

} // namespace storage_impl
