/*
 * Checks how accents on entities are counted and shown. Accenter objects register for an entity
 * type and id; the first switches the accent on, the destruction of the last switches it off, and
 * widgets registered for that entity gain or lose a child overlay on these flips. The fixture
 * shares one server across the suite and gives each test a new alice profile, whose registry is a
 * child of her view context. The two tests at the end need no profile and examine the accent
 * rectangle's pixels and its pen.
 */
#include "EntityAccents.h"
#include "ViewUtil.h"
#include "impl/EntityAccentOverlay.h"
#include "impl/EntityAccentWatcher.h"

#include "ViewContext.h"
#include "application_config/Config.h"
#include "palette/MPalette.h"

#include "testkit/ConfigFixture.h"
#include "testkit/EventLoopWait.h"
#include "testkit/ServerFixture.h"
#include "testkit/ViewClientProfile.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class EntityAccentsTest : public testkit::ConfigFixture
{
protected:
    static void SetUpTestSuite() { s_server = new testkit::ServerFixture(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The base set-up comes first, because the profile below is given config().
        ConfigFixture::SetUp();
        alice = std::make_unique<testkit::ViewClientProfile>(*s_server, QStringLiteral("alice"), config());
        accents = EntityAccents::instance(alice->viewContext());
    }

    void TearDown() override
    {
        // The profile was built with config(), so it goes before the base fixture is taken down.
        alice.reset();
        ConfigFixture::TearDown();
    }

    static EntityAccentOverlay *overlayOf(const QWidget &widget)
    {
        // Direct children only, so the overlay of a nested widget is not mistaken for this one's.
        // The result is null when there is none.
        return widget.findChild<EntityAccentOverlay *>(QString(), Qt::FindDirectChildrenOnly);
    }

    static testkit::ServerFixture *s_server;
    std::unique_ptr<testkit::ViewClientProfile> alice;
    EntityAccents *accents = nullptr;
};

testkit::ServerFixture *EntityAccentsTest::s_server = nullptr;

TEST_F(EntityAccentsTest, OneRegistryPerProfile)
{
    // Bob shares the server and the configuration with alice, so the view context alone tells the
    // two registries apart.
    testkit::ViewClientProfile bob(*s_server, QStringLiteral("bob"), config());
    EXPECT_EQ(EntityAccents::instance(alice->viewContext()), accents);
    EXPECT_EQ(accents->parent(), alice->viewContext());
    EXPECT_EQ(accents->objectName(), QStringLiteral("EntityAccents"));
    EntityAccents *bobs = EntityAccents::instance(bob.viewContext());
    EXPECT_NE(bobs, accents);
    EXPECT_EQ(EntityAccents::instance(bob.viewContext()), bobs);
}

TEST_F(EntityAccentsTest, TwoAccentersGiveOneSignalEachWay)
{
    QSignalSpy changed(accents, &EntityAccents::entityAccentChanged);
    auto *first = new QObject();
    auto *second = new QObject();
    accents->registerEntityAccenter(EntityType::Room, 7, first);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(accents->isEntityAccented(EntityType::Room, 7));
    // The type is part of the key: room 7 and user 7 are different entities.
    EXPECT_FALSE(accents->isEntityAccented(EntityType::User, 7));
    accents->registerEntityAccenter(EntityType::Room, 7, second);
    EXPECT_EQ(changed.count(), 1);

    // Deleting the accenter is how an accent ends; the registry notices the destruction. One of
    // the two is still alive here, so nothing is signalled yet.
    delete first;
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(accents->isEntityAccented(EntityType::Room, 7));
    delete second;
    // This must be an ASSERT, since at(1) below would read past the list if the second signal were
    // absent.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_FALSE(accents->isEntityAccented(EntityType::Room, 7));
    EXPECT_EQ(changed.at(1).at(0).value<EntityType>(), EntityType::Room);
    EXPECT_EQ(changed.at(1).at(1).toLongLong(), 7);
}

TEST_F(EntityAccentsTest, ASecondRegistrationOfAnAccenterIsIgnored)
{
    QSignalSpy changed(accents, &EntityAccents::entityAccentChanged);
    QObject accenter;
    accents->registerEntityAccenter(EntityType::User, 1, &accenter);
    // An accenter stays bound to its first entity. Both the repeat and the call with another
    // entity below are dropped, so three calls give one signal.
    accents->registerEntityAccenter(EntityType::User, 1, &accenter);
    accents->registerEntityAccenter(EntityType::TextMessage, 2, &accenter);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(accents->isEntityAccented(EntityType::TextMessage, 2));
}

TEST_F(EntityAccentsTest, AccentedWidgetsFollowTheStateFlipsAndTheirSize)
{
    QWidget roomItem;
    roomItem.resize(120, 40);
    // An overlay can report isVisible() only while its parent is shown.
    roomItem.show();
    accents->registerAccentedWidget(EntityType::Room, 3, &roomItem);
    EXPECT_EQ(overlayOf(roomItem), nullptr);

    auto *menu = new QObject();
    accents->registerEntityAccenter(EntityType::Room, 3, menu);
    // A QPointer turns null when the overlay is destroyed, so it can still be tested after the
    // accent has ended.
    QPointer<EntityAccentOverlay> overlay = overlayOf(roomItem);
    ASSERT_FALSE(overlay.isNull());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 120, 40));

    roomItem.resize(200, 50);
    // Events run before the geometry is compared, so the overlay may follow the new size a little
    // later.
    testkit::processEventsFor(1);
    EXPECT_EQ(overlay->geometry(), QRect(0, 0, 200, 50));

    // Another entity's change leaves it alone; the end of the accent removes it at once.
    QObject other;
    accents->registerEntityAccenter(EntityType::Room, 4, &other);
    EXPECT_FALSE(overlay.isNull());
    delete menu;
    // No events run between the delete and this check, so the overlay has to be destroyed
    // directly. With deleteLater() the pointer would still be set.
    EXPECT_TRUE(overlay.isNull());
}

TEST_F(EntityAccentsTest, AWidgetRegisteredDuringAnAccentWaitsForTheNextFlip)
{
    QObject first;
    accents->registerEntityAccenter(EntityType::Attachment, 9, &first);
    QWidget attachmentWidget;
    attachmentWidget.resize(50, 50);
    // The accent is already on, but registering a widget does not look at the current state; an
    // overlay appears in answer to a change.
    accents->registerAccentedWidget(EntityType::Attachment, 9, &attachmentWidget);
    EXPECT_EQ(overlayOf(attachmentWidget), nullptr);
}

TEST_F(EntityAccentsTest, AWidgetFollowsOnlyItsFirstEntity)
{
    // Declared before the accenters, so it outlives them and the flips caused by their destruction
    // meet a live widget.
    QWidget widget;
    accents->registerAccentedWidget(EntityType::User, 1, &widget);
    accents->registerAccentedWidget(EntityType::User, 2, &widget);
    // The watcher is a child of the widget. There is still one after the second call, so user 2
    // was not added.
    EXPECT_EQ(widget.findChildren<EntityAccentWatcher *>().size(), 1);
    QObject accenter;
    accents->registerEntityAccenter(EntityType::User, 2, &accenter);
    EXPECT_EQ(overlayOf(widget), nullptr);
    QObject accenterOfFirst;
    accents->registerEntityAccenter(EntityType::User, 1, &accenterOfFirst);
    EXPECT_NE(overlayOf(widget), nullptr);
}

TEST_F(EntityAccentsTest, EditingMessagesAreAnnouncedOnlyOnChange)
{
    QSignalSpy changed(accents, &EntityAccents::textMessageEditingChanged);
    struct Step
    {
        qint64 id;
        bool isEditing;
        int signalsSoFar;
    };
    // Turning 5 on signals once and the repeat is silent. Turning 6 off is silent too, as an id
    // not set before counts as not editing. Then 6 on and 5 off bring the count to 2 and 3, and
    // the final repeat adds nothing.
    const Step steps[] = {{5, true, 1}, {5, true, 1}, {6, false, 1}, {6, true, 2}, {5, false, 3}, {5, false, 3}};
    for (const Step &step : steps) {
        accents->setTextMessageEditing(step.id, step.isEditing);
        EXPECT_EQ(changed.count(), step.signalsSoFar) << step.id << step.isEditing;
        EXPECT_EQ(accents->isTextMessageEditing(step.id), step.isEditing);
    }
    EXPECT_EQ(changed.last().at(0).toLongLong(), 5);
}

// Paints the accent rectangle with the given margins.
class AccentCanvas : public QWidget
{
public:
    explicit AccentCanvas(const QMargins &margins) : m_margins(margins) {}

protected:
    // The helper is handed the widget itself, so it is called from paintEvent, where Qt permits
    // painting on a widget.
    void paintEvent(QPaintEvent *) override { ViewUtil::drawAccentRect(this, m_margins); }

private:
    QMargins m_margins;
};

TEST(ViewUtilTest, TheAccentRectangleStaysInsideTheMargins)
{
    const QColor expected = MPalette::instance(nullptr)->accent().lighter(150);
    struct Case
    {
        QMargins margins;
    };
    const Case cases[] = {{QMargins()}, {QMargins(3, 5, 7, 2)}, {QMargins(10, 0, 0, 10)}};
    for (const Case &c : cases) {
        AccentCanvas canvas(c.margins);
        canvas.resize(60, 40);
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // Without DrawWindowBackground the image stays transparent wherever the canvas paints
        // nothing, so a pixel with alpha belongs to the accent rectangle.
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // For margins 3, 5, 7, 2 the 60 x 40 canvas leaves x 3..52 and y 5..37.
        const QRect inner = QRect(QPoint(0, 0), canvas.size()).marginsRemoved(c.margins);
        int edgePixels[4] = {0, 0, 0, 0}; // left, top, right, bottom
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (color.alpha() == 0)
                    continue;
                ASSERT_TRUE(inner.contains(x, y)) << x << "," << y;
                // Partly covered pixels are blended, so the exact colour is compared on opaque
                // ones alone.
                if (color.alpha() == 255) {
                    EXPECT_EQ(color.rgb(), expected.rgb());
                }
                // Each comparison adds 0 or 1 and covers a band two pixels deep. With a right edge
                // of 52, the columns 51 and 52 count.
                edgePixels[0] += x < inner.left() + 2;
                edgePixels[1] += y < inner.top() + 2;
                edgePixels[2] += x > inner.right() - 2;
                edgePixels[3] += y > inner.bottom() - 2;
            }
        }
        for (const int count : edgePixels)
            EXPECT_GT(count, 0);
        // Dotted, outlined only: the middle stays empty.
        EXPECT_EQ(image.pixelColor(inner.center()).alpha(), 0);
    }
}

TEST(ViewUtilTest, TheAccentPen)
{
    QWidget widget;
    const QPen pen = ViewUtil::accentPen(&widget);
    EXPECT_EQ(pen.style(), Qt::DotLine);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
    EXPECT_EQ(pen.width(), 2);
    EXPECT_EQ(pen.color(), MPalette::instance(&widget)->accent().lighter(150));
}

} // namespace
