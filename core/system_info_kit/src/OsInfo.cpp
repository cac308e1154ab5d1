/*
 * Passing values in clears the null flag whatever they hold; fetch() hands over to OsInfoFetcher.
 */
#include "OsInfo.h"

#include "impl/OsInfoFetcher.h"

OsInfo::OsInfo(const QString &osName, const QList<QString> &processNames)
    : m_isNull(false),
      m_osName(osName),
      m_processNames(processNames)
{
}

OsInfo OsInfo::fetch()
{
    return system_info_kit_impl::OsInfoFetcher::fetch();
}
