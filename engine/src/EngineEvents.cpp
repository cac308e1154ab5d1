/*
 * Expands the event table a second time, after the header has made the classes from it, to produce
 * their toString() bodies. Each Listed row becomes one function that passes its fields in row
 * order to appendField, which picks the form of each value at compile time.
 */
#include "EngineEvents.h"

#include "prime/StringUtil.h"
#include "prime/ToStringHelper.h"

namespace {

enum class FieldShown { Number, Count, Ids, Text, Flag };

template <FieldShown shown, typename T>
void appendField(ToStringHelper &helper, const char *memberName, const T &value)
{
    const QString name = QLatin1String(memberName);
    // The branches not chosen are discarded for each instantiation, so a type needs only what its
    // kind uses: a set shown as Count needs size() but no toString(). Ids and Flag share the last
    // branch.
    if constexpr (shown == FieldShown::Number)
        helper.append(name, QString::number(value));
    else if constexpr (shown == FieldShown::Count)
        helper.append(name + QLatin1String(".size()"), QString::number(value.size()));
    else if constexpr (shown == FieldShown::Text)
        helper.append(name + QLatin1String(".toString()"), value.toString());
    else
        helper.append(name, value);
}

} // namespace

#define OMBRIX_ENGINE_EVENT_APPEND(Type, name, kind) appendField<FieldShown::kind>(helper, "m_" #name, m_##name);
// Empty because the class of a Plain row declares no override, so a definition here would not
// compile.
#define OMBRIX_ENGINE_EVENT_TO_STRING_Plain(Name, ...)
#define OMBRIX_ENGINE_EVENT_TO_STRING_Listed(Name, ...)                                                                \
    QString Name##EngineEvent::toString() const                                                                        \
    {                                                                                                                  \
        ToStringHelper helper(StringUtil::shortClassNameFromFullMethodName(QLatin1String(Q_FUNC_INFO)), QString());    \
        OMBRIX_ENGINE_EVENT_EACH(OMBRIX_ENGINE_EVENT_APPEND, __VA_ARGS__)                                              \
        return helper.toString();                                                                                      \
    }
#define OMBRIX_ENGINE_EVENT_TO_STRING(Name, toStringForm, ...)                                                         \
    OMBRIX_ENGINE_EVENT_TO_STRING_##toStringForm(Name, __VA_ARGS__)

OMBRIX_ENGINE_EVENTS(OMBRIX_ENGINE_EVENT_TO_STRING)
