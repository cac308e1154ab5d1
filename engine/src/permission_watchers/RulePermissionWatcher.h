#pragma once

#include "PermissionWatcher.h"

#include <tuple>

// A watcher whose rule depends only on the arguments it was built with: it keeps them,
// clones itself with them and asks Derived::rule(watcher, arguments...). The rule is a
// static function, so the constructor's refresh already reaches it.
template <typename Derived, typename... Args>
class RulePermissionWatcher : public PermissionWatcher
{
public:
    RulePermissionWatcher(Args... args, qint64 requesterUserId, Engine *engine, QObject *parent)
        : PermissionWatcher(requesterUserId, engine, parent)
        , m_arguments(std::move(args)...)
    {
        refresh();
    }

    PermissionWatcher *clone(QObject *parent) const override
    {
        return std::apply(
            [&](const Args &...args) -> PermissionWatcher * {
                return new Derived(args..., requesterUserId(), engine(), parent);
            },
            m_arguments);
    }

    Permission determinePermission() const override
    {
        return std::apply([this](const Args &...args) { return Derived::rule(this, args...); }, m_arguments);
    }

private:
    std::tuple<Args...> m_arguments;
};

// Declares one watcher of a rule table: Name, then the types of its arguments.
#define OMBRIX_RULE_PERMISSION_WATCHER(Name, ...)                                                                      \
    class Name : public RulePermissionWatcher<Name __VA_OPT__(, ) __VA_ARGS__>                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        using RulePermissionWatcher::RulePermissionWatcher;                                                            \
        static Permission rule(const PermissionWatcher *watcher __VA_OPT__(, ) __VA_ARGS__);                           \
    };
