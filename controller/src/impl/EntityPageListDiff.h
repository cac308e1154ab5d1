#pragma once

#include "EntityIdRange.h"
#include "EntityPageList.h"

namespace controller_impl {

// The first position at which two page lists of one room differ, as at most one range:
// to ask the server about, or to delete locally.
class EntityPageListDiff
{
public:
    EntityPageListDiff(const EntityPageList &localPages, const EntityPageList &serverPages);

    const EntityIdRange &entityIdRangeToRequestFromServer() const { return m_entityIdRangeToRequestFromServer; }
    const EntityIdRange &entityIdRangeToDeleteOnClient() const { return m_entityIdRangeToDeleteOnClient; }

private:
    EntityIdRange m_entityIdRangeToRequestFromServer;
    EntityIdRange m_entityIdRangeToDeleteOnClient;
};

} // namespace controller_impl
