/*
 * Checks that an EntityBase takes its place and visibility from the display node handed to
 * setDisplayNode. One test runs without such a node, so the setters have nothing to act on and the
 * getters answer with zeros. The other attaches a 20 by 100 body and reads changes back from both
 * the unit and the body.
 */
#include <gtest/gtest.h>

#include "Classes/enemy/EntityBase.h"
#include "harness/DirectorFixture.h"
#include "platform/core/Ref.h"
#include "platform/scene/Node.h"

using platform::Point;

namespace {

class EntityBaseTest : public testing_support::DirectorFixture {};

TEST_F(EntityBaseTest, WithoutDisplayNodeStandsAtTheOriginAndIsNeverVisible) {
    EntityBase* unit = platform::createWithInit<EntityBase>();
    EXPECT_TRUE(unit->getIsCollision());
    EXPECT_FALSE(unit->getPause());

    unit->setPosition(Point(30, 40));
    unit->setIsVisiable(true);
    EXPECT_EQ(unit->getPosition(), Point(0, 0));
    EXPECT_FALSE(unit->getIsVisiable());
    EXPECT_EQ(unit->EntityCenter(), Point(0, 0));
    EXPECT_EQ(unit->getCollisionRect().size, platform::Size());
}

TEST_F(EntityBaseTest, DisplayNodeCarriesPositionVisibilityCentreAndCollisionRect) {
    EntityBase* unit = platform::createWithInit<EntityBase>();
    platform::Node* body = platform::Node::create();
    body->setContentSize(platform::Size(20, 100));
    unit->setDisplayNode(body);

    unit->setPosition(Point(30, 40));
    EXPECT_EQ(body->getPosition(), Point(30, 40));
    EXPECT_EQ(unit->getPosition(), Point(30, 40));
    EXPECT_EQ(unit->getPositionY(), 40);
    unit->setPositionX(35);
    EXPECT_EQ(body->getPosition(), Point(35, 40));
    EXPECT_EQ(unit->platform::Node::getPosition(), Point(0, 0)) << "the unit node never moves";
    // The centre keeps the body's x and rises by 0.45 of its height: 40 + 0.45 * 100 = 85.
    EXPECT_EQ(unit->EntityCenter(), Point(35, 40 + 0.45f * 100));
    EXPECT_EQ(unit->getCollisionRect().origin, Point(35, 40));
    EXPECT_EQ(unit->getCollisionRect().size, platform::Size(20, 100));

    unit->setIsVisiable(false);
    unit->setIsCollision(false);
    EXPECT_FALSE(body->isVisible());
    // The body is hidden and collision is off at this point, so the checks below show that reset
    // restores both.
    unit->reset();
    EXPECT_TRUE(body->isVisible());
    EXPECT_TRUE(unit->getIsCollision());
}

} // namespace
