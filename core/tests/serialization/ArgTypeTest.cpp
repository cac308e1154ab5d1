/*
 * Checks how ArgType converts integers, lists its values and names them, including numbers outside
 * the known range.
 */
#include "serialization/ArgType.h"

#include <gtest/gtest.h>

TEST(ArgTypeTest, FromIntMapsOutOfRangeToInvalid)
{
    for (int v : {0, -1, 36, 255, -128})
        EXPECT_EQ(ArgType::fromInt(v).value(), ArgType::Invalid) << v;
    EXPECT_EQ(ArgType::fromInt(35).value(), ArgType::RectF);
    EXPECT_EQ(ArgType::fromInt(35).name(), QStringLiteral("RectF"));
    EXPECT_EQ(ArgType(ArgType::ArgList).name(), QStringLiteral("ArgList"));
    EXPECT_EQ(ArgType(ArgType::Int64List).name(), QStringLiteral("Int64List"));
}

TEST(ArgTypeTest, AllListsEveryValueInOrder)
{
    const QList<ArgType> all = ArgType::all();
    ASSERT_EQ(all.size(), 36);
    EXPECT_EQ(all.first().value(), ArgType::Invalid);
    EXPECT_EQ(all.last().value(), ArgType::RectF);
    EXPECT_EQ(all[23].value(), ArgType::BitArray);
    EXPECT_EQ(all[25].value(), ArgType::ByteArrayList);
    // Each value sits at the index equal to its number, so the range 0 to 35 has no gaps.
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(int(all[i].value()), i);
}

TEST(ArgTypeTest, NameOfCastNumberIsDecimal)
{
    // The cast bypasses fromInt, so -3 is kept instead of becoming Invalid, and name falls back to
    // the number.
    EXPECT_EQ(ArgType(static_cast<ArgType::Value>(-3)).name(), QStringLiteral("-3"));
}
