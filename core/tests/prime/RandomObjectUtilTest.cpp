/*
 * Checks random byte arrays, passwords and decisions, and access to the declared Qt properties of
 * an object. Random results cannot be compared with fixed values, so those tests check size and
 * form and repeat the draw many times. The property tests use a small QObject with one writable
 * and one read-only property, and add a dynamic property to show that it is treated as undeclared.
 */
#include "prime/ObjectUtil.h"
#include "prime/RandomUtil.h"

#include <QObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

TEST(RandomUtilTest, ByteArrays)
{
    EXPECT_TRUE(RandomUtil::randomByteArray(0).isEmpty());
    EXPECT_TRUE(RandomUtil::randomByteArray(-3).isEmpty());
    const QByteArray a = RandomUtil::randomByteArray(32);
    const QByteArray b = RandomUtil::randomByteArray(32);
    EXPECT_EQ(a.size(), 32);
    // Two equal draws of 32 random bytes are so unlikely that a match points to a broken
    // generator.
    EXPECT_NE(a, b);
}

TEST(RandomUtilTest, PasswordsAvoidLookAlikesAndLeadingDigits)
{
    EXPECT_TRUE(RandomUtil::randomPassword(0).isEmpty());
    EXPECT_TRUE(RandomUtil::randomPassword(-1).isEmpty());
    const QRegularExpression form(QStringLiteral("^[a-zA-Z][a-zA-Z0-9]*$"));
    const QRegularExpression lookAlike(QStringLiteral("[1IlLO0]"));
    bool sawDigit = false;
    // A password of length 1 consists of just the first character, so these draws test the
    // letter-first rule on their own.
    for (int i = 0; i < 200; ++i) {
        const QString single = RandomUtil::randomPassword(1);
        ASSERT_EQ(single.size(), 1);
        EXPECT_TRUE(form.match(single).hasMatch()) << single.toStdString();
        const QString password = RandomUtil::randomPassword(16);
        ASSERT_EQ(password.size(), 16);
        EXPECT_TRUE(form.match(password).hasMatch()) << password.toStdString();
        EXPECT_FALSE(lookAlike.match(password).hasMatch()) << password.toStdString();
        EXPECT_FALSE(lookAlike.match(single).hasMatch()) << single.toStdString();
        // Digits are optional in a single password, so the check is that one turns up somewhere in
        // the 200 long ones.
        sawDigit = sawDigit || password.contains(QRegularExpression(QStringLiteral("[2-9]")));
    }
    EXPECT_TRUE(sawDigit);
}

TEST(RandomUtilTest, DecisionsAtTheBounds)
{
    // Repeated because a wrong result at a bound could be hidden by a single lucky draw. Values
    // outside 0 to 1 act like the nearer bound, and NaN counts as no.
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(RandomUtil::randomDecision(1.0));
        EXPECT_TRUE(RandomUtil::randomDecision(1.5));
        EXPECT_FALSE(RandomUtil::randomDecision(0.0));
        EXPECT_FALSE(RandomUtil::randomDecision(-1.0));
        EXPECT_FALSE(RandomUtil::randomDecision(std::numeric_limits<double>::quiet_NaN()));
    }
}

// Q_OBJECT in a source file needs the .moc include at the end. The label has no WRITE function,
// which makes it read-only.
class PropertyHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int number READ number WRITE setNumber)
    Q_PROPERTY(QString label READ label)

public:
    int number() const { return m_number; }
    void setNumber(int n) { m_number = n; }
    QString label() const { return QStringLiteral("fixed"); }

private:
    int m_number = 3;
};

TEST(ObjectUtilTest, DeclaredPropertiesOnly)
{
    PropertyHolder holder;
    // The name is not declared, so Qt stores it as a dynamic property on this one object.
    holder.setProperty("dynamic", 5);
    EXPECT_EQ(ObjectUtil::getDeclaredProperty(&holder, "number"), QVariant(3));
    EXPECT_EQ(ObjectUtil::getDeclaredProperty(&holder, "label"), QVariant(QStringLiteral("fixed")));
    // An invalid QVariant stands for "not declared", the same answer as for a name that does not
    // exist.
    EXPECT_FALSE(ObjectUtil::getDeclaredProperty(&holder, "dynamic").isValid());
    EXPECT_FALSE(ObjectUtil::getDeclaredProperty(&holder, "missing").isValid());

    EXPECT_TRUE(ObjectUtil::setDeclaredProperty(&holder, "number", 7));
    EXPECT_EQ(holder.number(), 7);
    EXPECT_FALSE(ObjectUtil::setDeclaredProperty(&holder, "label", QStringLiteral("x")));
    // Refused although the property exists; the value 5 checked below shows that nothing was
    // written.
    EXPECT_FALSE(ObjectUtil::setDeclaredProperty(&holder, "dynamic", 6));
    EXPECT_EQ(holder.property("dynamic"), QVariant(5));
    // A null object is reported as failure instead of being dereferenced.
    EXPECT_FALSE(ObjectUtil::setDeclaredProperty(nullptr, "number", 1));
}

} // namespace

#include "RandomObjectUtilTest.moc"
