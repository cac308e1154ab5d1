/*
 * Implements cloning, assignment, comparison and lookup for section classes by the curiously
 * recurring template pattern: the base casts itself to Derived and uses that class's own copying
 * and equality. The static getters fetch the typed section from a set, an application
 * configuration or a profile.
 */
#pragma once

#include "application_config/ApplicationConfig.h"
#include "application_config/ConfigSection.h"
#include "application_config/ConfigSections.h"
#include "application_config/Profile.h"

#include <QDebug>

// The members that every concrete section class shares, written once. A class
// derives from TypedConfigSection<Class> and gives ClassName, a default constructor
// passing its sub-key, toOpts, fromOpts and operator==.
template <typename Derived>
class TypedConfigSection : public ConfigSection
{
public:
    using ConfigSection::ConfigSection;

    const QString &className() const override { return Derived::ClassName; }
    ConfigSection *clone() const override { return new Derived(self()); }
    void onSubclassAssign(const ConfigSection &other) override { self() = static_cast<const Derived &>(other); }
    // The cast is unchecked, so other must be a Derived; ConfigSections::operator== compares the
    // class names before it calls this.
    bool onSubclassEquals(const ConfigSection &other) const override
    {
        return self() == static_cast<const Derived &>(other);
    }

    static const Derived &getFrom(const ConfigSections &sections)
    {
        // Only the name is matched, so the downcast relies on ClassName being different for each
        // section class.
        if (const ConfigSection *found = sections.findConfigSectionByClassName(Derived::ClassName))
            return static_cast<const Derived &>(*found);
        qCritical().noquote() << "ConfigSection not found by configSectionClassName=" + Derived::ClassName;
        // Built on the first miss and shared by later ones, so this reference stays valid, whereas
        // a found section lives only as long as its set keeps it.
        static const Derived fallback;
        return fallback;
    }
    static const Derived &getFrom(const ApplicationConfig *config) { return getFrom(config->commonConfigSections()); }
    static const Derived &getFrom(const Profile *profile) { return getFrom(profile->configSections()); }

    static const Derived &getDefault()
    {
        static const Derived defaultInstance;
        return defaultInstance;
    }

private:
    Derived &self() { return static_cast<Derived &>(*this); }
    const Derived &self() const { return static_cast<const Derived &>(*this); }
};
