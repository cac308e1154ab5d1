/*
 * Compares two page lists position by position and stops at the first mismatch, which sets just
 * one of the two ranges. Equal lists leave both ranges as constructed.
 */
#include "impl/EntityPageListDiff.h"

#include <algorithm>

namespace controller_impl {

EntityPageListDiff::EntityPageListDiff(const EntityPageList &localPages, const EntityPageList &serverPages)
{
    const qsizetype n = std::max(localPages.size(), serverPages.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (i >= localPages.size()) {
            const EntityPage &server = serverPages.at(i);
            m_entityIdRangeToRequestFromServer = EntityIdRange(server.minEntityId(), server.maxEntityId());
            return;
        }
        if (i >= serverPages.size()) {
            const EntityPage &local = localPages.at(i);
            m_entityIdRangeToDeleteOnClient = EntityIdRange(local.minEntityId(), local.maxEntityId());
            return;
        }
        const EntityPage &local = localPages.at(i);
        const EntityPage &server = serverPages.at(i);
        if (local == server)
            continue;
        // The server's page lies wholly below the local one, so the client has no page for those
        // ids.
        if (server.maxEntityId() < local.minEntityId()) {
            m_entityIdRangeToRequestFromServer = EntityIdRange(server.minEntityId(), server.maxEntityId());
        } else if (server.minEntityId() > local.maxEntityId()) {
            // Here the local page lies wholly below the server's, so the server has no page for
            // those ids.
            m_entityIdRangeToDeleteOnClient = EntityIdRange(local.minEntityId(), local.maxEntityId());
        } else {
            // Overlapping pages are asked for as their union: local 10 to 20 and server 15 to 30
            // give 10 to 30.
            m_entityIdRangeToRequestFromServer =
                EntityIdRange(std::min(local.minEntityId(), server.minEntityId()),
                              std::max(local.maxEntityId(), server.maxEntityId()));
        }
        return;
    }
}

} // namespace controller_impl
