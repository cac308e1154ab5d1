#pragma once

#include "UrlCommand.h"

// Brings the client's window to the front.
class ActivateUrlCommand : public UrlCommand
{
public:
    explicit ActivateUrlCommand(bool isNull);

    QUrlQuery toUrlQuery() const override;
    // Null unless the action is "activate".
    static ActivateUrlCommand fromUrlQuery(const QUrlQuery &urlQuery);
};
