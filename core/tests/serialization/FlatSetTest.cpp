/*
 * Tests a set whose values come out as a sorted list without duplicates. The tests go from
 * construction through single inserts and removals to the operations on two sets, and then to its
 * use inside QVariant. Most results are compared as lists, so that the order is checked and not
 * just the content.
 */
#include "prime/FlatSet.h"

#include <QMetaObject>
#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

namespace {
template <typename T>
QList<T> listOf(const FlatSet<T> &set)
{
    return set.values();
}
} // namespace

TEST(FlatSetTest, ConstructionSortsAndDropsDuplicates)
{
    EXPECT_EQ(listOf(FlatSet<qint64>{5, 1, 5, 3}), (QList<qint64>{1, 3, 5}));
    EXPECT_EQ(listOf(FlatSet<int>(QList<int>{9, 9, 9, -1, 0})), (QList<int>{-1, 0, 9}));
    EXPECT_EQ((FlatSet<int>{3, 2, 1}), (FlatSet<int>{1, 2, 3, 3}));
    EXPECT_TRUE(FlatSet<int>().isEmpty());

    // The static function does the same work in place on a plain list, which must end up both
    // sorted and shortened.
    QList<qint16> raw{4, 4, 2, 8, 2};
    FlatSet<qint16>::sortAndRemoveDuplicates(&raw);
    EXPECT_EQ(raw, (QList<qint16>{2, 4, 8}));

    // Unsigned order for quint64.
    const quint64 big = quint64(1) << 63;
    // Read as a signed number, this value would be negative and come before 1.
    EXPECT_EQ(listOf(FlatSet<quint64>{big, 1}), (QList<quint64>{1, big}));
}

TEST(FlatSetTest, InsertRemoveContains)
{
    FlatSet<qint64> set{1, 3, 5};
    // The inserts cover the places that matter: behind the last value, on values already present
    // (3 and 7, which change nothing), between two values and in front of the first.
    set.insert(7);
    EXPECT_EQ(listOf(set), (QList<qint64>{1, 3, 5, 7}));
    set.insert(3);
    set.insert(7);
    EXPECT_EQ(set.size(), 4);
    set.insert(2);
    set.insert(0);
    EXPECT_EQ(listOf(set), (QList<qint64>{0, 1, 2, 3, 5, 7}));
    EXPECT_TRUE(set.contains(2));
    // 4 falls into a gap, 8 lies above the largest value and -1 below the smallest, so the search
    // has to cope with ending at either end.
    EXPECT_FALSE(set.contains(4));
    EXPECT_FALSE(set.contains(8));
    EXPECT_FALSE(set.contains(-1));

    // remove reports whether the value was there, and a miss leaves the set unchanged.
    EXPECT_FALSE(set.remove(4));
    EXPECT_FALSE(set.remove(100));
    EXPECT_EQ(set.size(), 6);
    EXPECT_TRUE(set.remove(0));
    EXPECT_TRUE(set.remove(7));
    EXPECT_EQ(listOf(set), (QList<qint64>{1, 2, 3, 5}));

    FlatSet<qint64> single;
    single.insert(9);
    EXPECT_EQ(listOf(single), QList<qint64>{9});
    EXPECT_TRUE(single.remove(9));
    EXPECT_TRUE(single.isEmpty());
    EXPECT_FALSE(single.remove(9));

    // A copy is not changed by writes to the original.
    FlatSet<qint64> original{1, 2};
    const FlatSet<qint64> copy = original;
    original.insert(3);
    EXPECT_EQ(copy.size(), 2);

    qint64 sum = 0;
    for (qint64 v : FlatSet<qint64>{1, 2, 3})
        sum += v;
    EXPECT_EQ(sum, 6);
}

TEST(FlatSetTest, SetOperations)
{
    const FlatSet<qint64> a{1, 3, 5};
    const FlatSet<qint64> b{2, 3, 6};
    const FlatSet<qint64> empty;

    // The union is built on a copy because a is const and is used again below.
    FlatSet<qint64> united = a;
    EXPECT_EQ(listOf(united.unite(b)), (QList<qint64>{1, 2, 3, 5, 6}));
    // 3 is in both sets, so it is missing here and is the only value in the intersection.
    EXPECT_EQ(listOf(FlatSet<qint64>::symmetricDifference(a, b)), (QList<qint64>{1, 2, 5, 6}));
    EXPECT_EQ(listOf(FlatSet<qint64>::intersect(a, b)), QList<qint64>{3});

    // An empty set on either side makes one list run out at once, so the result depends wholly on
    // how the rest of the other is handled.
    FlatSet<qint64> fromEmpty;
    EXPECT_EQ(fromEmpty.unite(a), a);
    FlatSet<qint64> withEmpty = a;
    EXPECT_EQ(withEmpty.unite(empty), a);
    EXPECT_EQ(FlatSet<qint64>::symmetricDifference(empty, a), a);
    EXPECT_EQ(FlatSet<qint64>::symmetricDifference(a, empty), a);
    EXPECT_TRUE(FlatSet<qint64>::intersect(a, empty).isEmpty());
    EXPECT_TRUE(FlatSet<qint64>::symmetricDifference(a, a).isEmpty());
    EXPECT_EQ(FlatSet<qint64>::intersect(a, a), a);

    // Tails of different lengths.
    FlatSet<int> left{1, 2, 3, 10, 11, 12};
    // After 2 is matched, 20 has to wait until 3, 10, 11 and 12 are taken, and is then added as
    // the remaining tail.
    EXPECT_EQ(listOf(left.unite(FlatSet<int>{2, 20})), (QList<int>{1, 2, 3, 10, 11, 12, 20}));
}

TEST(FlatSetTest, IsAMetaTypeWithEquality)
{
    const QMetaType type = QMetaType::fromType<FlatSet<qint64>>();
    // qint64 is another name for long long, which Qt writes as qlonglong in type names.
    EXPECT_EQ(QByteArray(type.name()), QByteArray("FlatSet<qlonglong>"));
    // Asking for the id registers the type. The lookup by name in the next check finds registered
    // types only, so the order matters.
    EXPECT_EQ(qMetaTypeId<FlatSet<qint64>>(), type.id());
    EXPECT_EQ(QMetaType::fromName(QMetaObject::normalizedType("FlatSet<qint64>")), type);
    const QVariant x = QVariant::fromValue(FlatSet<qint64>{1, 2});
    // The values are given in the other order, yet the variants must be equal. QVariant compares
    // them through the equality known to the metatype; without one they would not compare equal.
    const QVariant y = QVariant::fromValue(FlatSet<qint64>{2, 1});
    const QVariant z = QVariant::fromValue(FlatSet<qint64>{3});
    EXPECT_EQ(x, y);
    EXPECT_NE(x, z);
}

TEST(FlatSetTest, EqualityOfEmptySetsWhetherOrNotTheyEverHeldValues)
{
    // The sets are empty for different reasons: built empty, emptied by a removal, the result of
    // two equal sets cancelling out, and built from an empty list. Equality must depend on the
    // values held and not on what storage is left over.
    const FlatSet<qint64> neverAllocated;
    FlatSet<qint64> emptied{7};
    ASSERT_TRUE(emptied.remove(7));
    const FlatSet<qint64> reserved = FlatSet<qint64>::symmetricDifference(FlatSet<qint64>{1, 2}, FlatSet<qint64>{1, 2});
    const FlatSet<qint64> fromEmptyList{QList<qint64>()};

    // Two rows guard against special confusions: a set holding just 0 is not empty, and a set that
    // once held 7 is not equal to one that still does.
    const struct
    {
        const char *name;
        FlatSet<qint64> a;
        FlatSet<qint64> b;
        bool equal;
    } cases[] = {
        {"never allocated, emptied", neverAllocated, emptied, true},
        {"emptied, never allocated", emptied, neverAllocated, true},
        {"never allocated, reserved", neverAllocated, reserved, true},
        {"both never allocated", neverAllocated, fromEmptyList, true},
        {"empty, one value", neverAllocated, FlatSet<qint64>{0}, false},
        {"emptied, one value", emptied, FlatSet<qint64>{7}, false},
        {"same values", FlatSet<qint64>{1, 2}, FlatSet<qint64>{2, 1}, true},
        {"same size, other values", FlatSet<qint64>{1, 2}, FlatSet<qint64>{1, 3}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is compared in both directions, and != must be the exact opposite of ==.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}
