#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/armature/ArmatureAnimation.h"
#include "platform/armature/ArmatureData.h"
#include "platform/scene/Node.h"

namespace platform {

class BoneSprite;

// A skeletal animation on the stage, built from a description that ArmatureDataManager has
// read (docs/armature-format.md). Its children are the bones' sprites, in drawing order; its
// colour and opacity reach every bone, and a scale x of -1 mirrors it. It advances on the
// director's scheduler, so the global time scale freezes it.
//
// Content size: the box around the bones' pictures in the default pose. The default anchor
// puts the armature's origin at the node's position.
class Armature : public Node {
public:
    // Null, with a log line, when no added description has an armature of that name.
    static Armature* create(const std::string& name);
    bool init(const std::string& name);

    const std::string& getName() const;
    ArmatureAnimation* getAnimation() { return animation_.get(); }
    const ArmatureData& getArmatureData() const { return *data_; }
    // The sprite of a bone, null for an unknown name.
    BoneSprite* getBone(const std::string& boneName) const;

    // The box in the parent's space around the pictures the bones show in the current pose.
    // The box in the armature's own space is found once per pose (an enemy's shadow, health
    // bar and culling each ask every drawn frame), so a bone hidden by hand after the first
    // ask counts until the next pose.
    Rect getBoundingBox() const;

    void update(float dt) override;
    void cleanup() override;
    // An armature whose pose lies wholly outside the drawable is not walked: its bones know
    // their boxes, so that is cheap to tell (only while its children are its bones alone).
    void visit(RenderContext& context, const AffineTransform& parentToPixels) override;

    // Puts every bone sprite in the animation's current pose (the animation calls it when a
    // movement starts). Update only marks the pose as due: the bones take it when something
    // reads them (a bone, the bounding box, a draw), so frames that nothing draws or asks about
    // (a battle carried on headless) pay nothing for poses no one sees.
    void applyPose();

protected:
    // The base's init() is not this class's way to be made; kept out of sight.
    using Node::init;
    Armature() = default;
    ~Armature() override;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    // Bone transforms in the description's own space (before the content box shift).
    std::vector<AffineTransform> boneTransforms() const;

    std::shared_ptr<const ArmatureData> data_;
    std::unique_ptr<ArmatureAnimation> animation_;
    std::vector<BoneSprite*> bones_; // children, kept alive by the child list
    // Description space -> node space: minus the origin of the default-pose box.
    AffineTransform descriptionToNode_;
    // The box in node space around the shown pictures of the current pose (none when no bone
    // shows a picture), found at the first ask after the pose was applied: a frame that never
    // asks (nothing drawn) pays nothing for it.
    void findPoseBox() const;
    // Poses the bones if a pose is due; every reader of the bones' state goes through it.
    void catchUpPose() const;
    void poseBones() const;
    mutable bool poseDue_ = false;
    mutable Rect poseBox_;
    mutable bool poseShows_ = false;
    mutable bool poseBoxKnown_ = false;
};

} // namespace platform
