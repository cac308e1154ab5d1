/*
 * Pins down the three-valued permission state and the chain that resolves one permission over
 * several levels. Levels are appended from the most general to the most specific, and a later
 * state replaces an earlier one unless it is Inherited. A level may also be restricting: it can
 * deny but not grant, and append stores such a grant as Inherited. The table runs each list of
 * levels through build() and compares every query of the resulting chain.
 */
#include "PermissionState.h"
#include "PermissionStateChain.h"

#include "testkit/LogCapture.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

using S = PermissionState;
constexpr auto D = PermissionState::Denied;
constexpr auto G = PermissionState::Granted;
constexpr auto I = PermissionState::Inherited;

struct Level
{
    PermissionState::Value state;
    bool isRestricting;
};

struct ChainCase
{
    const char *title;
    QList<Level> levels;
    // What states() returns after the appends. It can differ from the levels: Denied followed by a
    // restricting Granted is stored as Denied, Inherited.
    QList<PermissionState> storedStates;
    PermissionState::Value selected;
    // With a single level this is that level's own state, although hasInherited is false.
    PermissionState::Value inherited;
    PermissionState::Value derivative;
    bool hasInherited;
    QList<PermissionState> valid;
};

PermissionStateChain build(const QList<Level> &levels)
{
    PermissionStateChain chain;
    for (const Level &level : levels)
        chain.append(level.state, level.isRestricting);
    return chain;
}

} // namespace

TEST(PermissionStateTest, NumbersAndNames)
{
    EXPECT_EQ(S(), S(I));
    EXPECT_EQ(S::fromInt(0), S(D));
    EXPECT_EQ(S::fromInt(1), S(G));
    EXPECT_EQ(S::fromInt(2), S(I));
    EXPECT_EQ(S(D).name(), "Denied");
    EXPECT_EQ(S(G).name(), "Granted");
    EXPECT_EQ(S(I).name(), "Inherited");
    EXPECT_EQ(S::all(), (QList<S>{D, G, I}));
    // Equal addresses show that all() hands out one shared list instead of building a new one per
    // call.
    EXPECT_EQ(&S::all(), &S::all());
}

TEST(PermissionStateTest, OutOfRangeNumbersAreLoggedAndInherited)
{
    // The numbers just above and just below the valid range 0 to 2.
    for (int number : {3, -1}) {
        testkit::LogCapture log;
        EXPECT_EQ(S::fromInt(number), S(I));
        EXPECT_TRUE(log.contains(QStringLiteral("Unexpected intValue: %1").arg(number))) << log.messages().join('|').toStdString();
    }
    testkit::LogCapture log;
    EXPECT_EQ(S(static_cast<S::Value>(9)).name(), "9");
    EXPECT_TRUE(log.contains("Unexpected m_value: 9"));
}

TEST(PermissionStateTest, OverriddenByKeepsTheMoreSpecificUnlessInherited)
{
    EXPECT_EQ(S(G).overriddenBy(D), S(D));
    EXPECT_EQ(S(D).overriddenBy(G), S(G));
    // Only an Inherited argument lets the receiver's own state through.
    EXPECT_EQ(S(D).overriddenBy(I), S(D));
    EXPECT_EQ(S(I).overriddenBy(I), S(I));
}

TEST(PermissionStateChainTest, Table)
{
    // A first level has nothing to inherit from, so Inherited is not offered there, yet an
    // appended Inherited is kept. Granted is not offered where a restricting level sits on a
    // denial: for Denied, restricting Inherited, Granted, the last grant is stored as Inherited
    // and the result stays Denied. If the first level grants and the restricting one denies, a
    // later Granted does count.
    const QList<ChainCase> cases = {
        {"empty", {}, {}, I, I, I, false, {}},
        {"one granted", {{G, false}}, {G}, G, G, G, false, {D, G}},
        {"one inherited is kept", {{I, false}}, {I}, I, I, I, false, {D, G}},
        {"granted, inherited", {{G, false}, {I, false}}, {G, I}, I, G, G, true, {D, G, I}},
        {"granted restricting below denied", {{D, false}, {G, true}}, {D, I}, I, D, D, true, {D, I}},
        {"denied, restricting inherited, granted", {{D, false}, {I, true}, {G, false}}, {D, I, I}, I, D, D, true, {D, I}},
        {"granted, restricting denied, granted", {{G, false}, {D, true}, {G, false}}, {G, D, G}, G, D, G, true, {D, G, I}},
        {"three inherited", {{I, false}, {I, false}, {I, false}}, {I, I, I}, I, I, I, true, {D, G, I}},
        {"room level granted of a public room", {{G, false}, {G, true}, {I, false}}, {G, I, I}, I, G, G, true, {D, G, I}},
        {"personal denied under granting room", {{G, false}, {I, true}, {D, false}}, {G, I, D}, D, G, D, true, {D, G, I}},
    };
    for (const ChainCase &c : cases) {
        SCOPED_TRACE(c.title);
        const PermissionStateChain chain = build(c.levels);
        EXPECT_EQ(chain.states(), c.storedStates);
        EXPECT_EQ(chain.selectedState(), S(c.selected));
        EXPECT_EQ(chain.inheritedState(), S(c.inherited));
        EXPECT_EQ(chain.derivativeState(), S(c.derivative));
        EXPECT_EQ(chain.hasInheritedState(), c.hasInherited);
        EXPECT_EQ(chain.validSelectedStates(), c.valid);
    }
}

TEST(PermissionStateChainTest, SetSelectedStateKeepsTheFlagAndEqualityIgnoresFlags)
{
    PermissionStateChain chain = build({{G, false}, {I, true}});
    const PermissionStateChain before = chain;
    // Only the last level changes; putting Inherited back below must make the chain equal to the
    // copy again.
    chain.setSelectedState(D);
    EXPECT_EQ(chain.selectedState(), S(D));
    EXPECT_EQ(chain.restrictingFlags(), (QList<bool>{false, true}));
    EXPECT_NE(chain, before);
    chain.setSelectedState(I);
    EXPECT_EQ(chain, before);

    EXPECT_EQ(build({{G, false}, {I, true}}), build({{G, false}, {I, false}}));
    EXPECT_NE(build({{G, false}}), build({{G, false}, {I, false}}));
}
