/*
 * Converts the activation command to and from a query; it carries no further data, so the action
 * alone decides whether a parsed command is null.
 */
#include "ActivateUrlCommand.h"

#include "impl/UrlCommandArgs.h"

using url_commands_impl::UrlCommandArgs;

ActivateUrlCommand::ActivateUrlCommand(bool isNull)
    : UrlCommand(UrlCommandType::Activate, isNull)
{
}

QUrlQuery ActivateUrlCommand::toUrlQuery() const
{
    UrlCommandArgs args;
    args.type = type();
    return args.toUrlQuery();
}

ActivateUrlCommand ActivateUrlCommand::fromUrlQuery(const QUrlQuery &urlQuery)
{
    return ActivateUrlCommand(UrlCommandArgs::fromUrlQuery(urlQuery).type != UrlCommandType::Activate);
}
