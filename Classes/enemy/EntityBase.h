#pragma once

#include "platform/core/Array.h"
#include "platform/core/Geometry.h"
#include "platform/core/RefPtr.h"
#include "platform/scene/Node.h"

// The node base of every battle unit, enemies and towers alike. The unit node itself stays at
// the map's origin; what shows it (its display node, or what a subclass uses instead) carries
// its map position, so the position accessors answer and move that.
class EntityBase : public platform::Node {
public:
    bool init() override;

    // Whether the battle's tower-against-enemy test considers the unit.
    virtual bool getIsCollision() const;
    virtual void setIsCollision(bool isCollision);
    virtual bool getIsVisiable() const;
    virtual void setIsVisiable(bool visible);
    virtual void reset();
    using platform::Node::setPosition;
    void setPosition(const platform::Point& position) override;
    virtual void collision(EntityBase* other);
    virtual void moveTo(platform::Array* path);
    virtual void moveComplete();
    virtual platform::Rect getCollisionRect() const;
    virtual void setPause(bool pause);
    virtual bool getPause() const;
    virtual platform::Point EntityCenter() const;

    // The display node's position, (0, 0) without one.
    const platform::Point& getPosition() const override;
    // Read and written through the unit's position, not the node's own.
    float getPositionX() const override { return getPosition().x; }
    float getPositionY() const override { return getPosition().y; }
    void setPositionX(float x) override { setPosition(platform::Point(x, getPosition().y)); }
    void setPositionY(float y) override { setPosition(platform::Point(getPosition().x, y)); }

    platform::Node* getDisplayNode() const { return displayNode_.get(); }
    void setDisplayNode(platform::Node* node) { displayNode_ = node; }

private:
    bool isCollision_ = false;
    bool pause_ = false;
    platform::RefPtr<platform::Node> displayNode_;
};
