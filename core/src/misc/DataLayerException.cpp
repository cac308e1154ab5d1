/*
 * Stores the message as UTF-8 bytes in the runtime_error base, so what() yields UTF-8, and
 * toString() decodes those bytes before joining them with the location.
 */
#include "misc/DataLayerException.h"

#include "prime/StringUtil.h"

DataLayerException::DataLayerException(const QString &location, const QString &message)
    : std::runtime_error(message.toUtf8().toStdString())
    , m_location(location)
{
}

QString DataLayerException::toString() const
{
    return StringUtil::shortClassNameFromFullMethodName(Q_FUNC_INFO) + QStringLiteral(" at ") + m_location
        + QStringLiteral(" - ") + QString::fromUtf8(what());
}
