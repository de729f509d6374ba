/*
 * Builds one sprite per bone from a shared description, then poses, measures and draws them as a
 * group. Each update advances the animation and only marks the pose as due; readers such as the
 * bounding box or a draw first catch up, which places every bone and discards the cached box. That
 * lazy state is mutable because const readers refresh it.
 */
#include "platform/armature/Armature.h"

#include <algorithm>
#include <numbers>
#include <set>

#include "platform/armature/ArmatureDataManager.h"
#include "platform/armature/BoneSprite.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/render/RenderContext.h"
#include "platform/scene/SpriteFrameCache.h"

namespace platform {

namespace {

// A bone's picture: a registered sprite frame, else a file (bare names in the description's
// folder). A picture that is not there is said once per name, not once per armature made.
SpriteFrame* findPicture(const std::string& name, const std::string& folder) {
    // A bare name is tried as a registered frame before the folder is put in front, so a
    // registered frame wins over a file of the same name.
    SpriteFrameCache& frames = SpriteFrameCache::shared();
    bool bare = name.find('/') == std::string::npos;
    if (bare && frames.hasSpriteFrame(name)) {
        return frames.spriteFrameByName(name);
    }
    std::string file = bare ? folder + name : name;
    if (frames.hasSpriteFrame(file) || FileUtils::shared().isFileExist(file)) {
        return frames.spriteFrameByName(file);
    }
    static std::set<std::string> reported;
    if (reported.insert(file).second) {
        log("Armature: picture \"%s\" not found", file.c_str());
    }
    return nullptr;
}

// Scales first, then turns, then moves, so the position is not affected by the bone's own scale or
// rotation. The angle is in degrees with its sign flipped: 90 becomes minus half pi.
AffineTransform poseTransform(const BonePose& pose) {
    const float radians = -pose.rotation * std::numbers::pi_v<float> / 180.0f;
    return AffineTransform::scaling(pose.scaleX, pose.scaleY)
        .concat(AffineTransform::rotation(radians))
        .concat(AffineTransform::translation(pose.x, pose.y));
}

} // namespace

Armature* Armature::create(const std::string& name) {
    return createWithInit<Armature>(name);
}

Armature::~Armature() = default;

bool Armature::init(const std::string& name) {
    if (!Node::init()) {
        return false;
    }
    data_ = ArmatureDataManager::shared().getArmatureData(name);
    if (!data_) {
        log("Armature: no armature named \"%s\" has been loaded", name.c_str());
        return false;
    }
    animation_ = std::make_unique<ArmatureAnimation>(*this, data_);

    // Slots follow the description's bone order, which parent indices and poses rely on; drawing
    // order affects only the children's z below.
    bones_.assign(data_->bones.size(), nullptr);
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        const BoneData& bone = data_->bones[i];
        std::vector<RefPtr<SpriteFrame>> pictures;
        std::vector<Point> anchors;
        for (const PictureData& picture : bone.pictures) {
            pictures.emplace_back(findPicture(picture.name, data_->folder));
            anchors.push_back(picture.anchor);
        }
        bones_[i] = BoneSprite::create(std::move(pictures), std::move(anchors));
    }
    for (std::size_t order = 0; order < data_->drawOrder.size(); ++order) {
        addChild(bones_[std::size_t(data_->drawOrder[order])], int(order));
    }

    // The default pose fixes the content box; the anchor keeps the description's origin at the
    // node's position until someone moves the anchor.
    applyPose();
    // Measured before the shift is set, so the box is still in the description's space.
    findPoseBox();
    const Rect box = poseShows_ ? poseBox_ : Rect();
    // Moves the box's lower corner to zero. A box from (-20, -5) sized 40 by 50 gives a shift of
    // (20, 5) and an anchor of (0.5, 0.1), which is the description's origin again. An empty side
    // gets anchor 0 instead of a division by zero.
    descriptionToNode_ = AffineTransform::translation(-box.origin.x, -box.origin.y);
    setContentSize(box.size);
    setAnchorPoint(Point(box.size.width > 0 ? -box.origin.x / box.size.width : 0,
                         box.size.height > 0 ? -box.origin.y / box.size.height : 0));
    // Posed again because the first pass placed the bones without the shift; this also drops the
    // box measured then.
    applyPose();
    scheduleUpdate();
    return true;
}

const std::string& Armature::getName() const {
    return data_->name;
}

BoneSprite* Armature::getBone(const std::string& boneName) const {
    catchUpPose();
    int index = data_->boneIndex(boneName);
    return index < 0 ? nullptr : bones_[std::size_t(index)];
}

std::vector<AffineTransform> Armature::boneTransforms() const {
    std::vector<AffineTransform> transforms(data_->bones.size());
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        AffineTransform local = poseTransform(animation_->currentPose(int(i)));
        int parent = data_->bones[i].parent;
        // A parent has a lower index than its child, so its transform is already complete here.
        transforms[i] = parent < 0 ? local : local.concat(transforms[std::size_t(parent)]);
    }
    return transforms;
}

void Armature::applyPose() {
    poseBones();
}

void Armature::catchUpPose() const {
    if (poseDue_) {
        poseBones();
    }
}

void Armature::poseBones() const {
    poseDue_ = false;
    std::vector<AffineTransform> transforms = boneTransforms();
    std::vector<float> opacity(data_->bones.size(), 255.0f);
    for (std::size_t i = 0; i < data_->bones.size(); ++i) {
        BonePose pose = animation_->currentPose(int(i));
        int parent = data_->bones[i].parent;
        // Opacity multiplies down the hierarchy: 200 under a parent at 102 gives 200 * 0.4 = 80.
        opacity[i] = pose.opacity * (parent < 0 ? 1.0f : opacity[std::size_t(parent)] / 255.0f);
        BoneSprite* bone = bones_[i];
        bone->showPicture(pose.picture, transforms[i].concat(descriptionToNode_));
        bone->setVisible(pose.visible);
        // Clamped before the half is added for rounding, so the largest value, 255.5, still
        // truncates to 255.
        bone->setOpacity(std::uint8_t(std::clamp(opacity[i], 0.0f, 255.0f) + 0.5f));
    }
    poseBoxKnown_ = false;
}

void Armature::findPoseBox() const {
    poseShows_ = false;
    for (BoneSprite* bone : bones_) {
        if (bone->isVisible() && bone->showsPicture()) {
            Rect picture =
                bone->pictureToArmature().applyToRect(Rect(Point(), bone->getContentSize()));
            poseBox_ = poseShows_ ? poseBox_.unionWith(picture) : picture;
            poseShows_ = true;
        }
    }
    poseBoxKnown_ = true;
}

Rect Armature::getBoundingBox() const {
    catchUpPose();
    if (!poseBoxKnown_) {
        findPoseBox();
    }
    // With no picture showing, the box is an empty one at the node's position.
    if (!poseShows_) {
        return Rect(getPosition(), Size());
    }
    const AffineTransform toParent = nodeToParentTransform();
    // Moved, scaled or mirrored, the box around the pictures is the pose's box so placed; a
    // turn would make that box larger than the pictures' own, so each picture is turned.
    if (toParent.b == 0 && toParent.c == 0) {
        return toParent.applyToRect(poseBox_);
    }
    Rect box;
    bool any = false;
    for (BoneSprite* bone : bones_) {
        if (!bone->isVisible() || !bone->showsPicture()) {
            continue;
        }
        Rect picture = bone->pictureToArmature().concat(toParent).applyToRect(
            Rect(Point(), bone->getContentSize()));
        box = any ? box.unionWith(picture) : picture;
        any = true;
    }
    if (!any) {
        return Rect(getPosition(), Size());
    }
    return box;
}

void Armature::visit(RenderContext& context, const AffineTransform& parentToPixels) {
    catchUpPose();
    // Extra children could draw outside the bones' box, so a differing child count turns culling
    // off.
    if (isVisible() && context.renderer && getChildrenCount() == bones_.size()) {
        const Rect pixels = parentToPixels.applyToRect(getBoundingBox());
        const Rect area = context.renderer->getVisibleArea();
        // A pixel of slack: edges that only touch the area are still drawn.
        if (pixels.getMaxX() < area.getMinX() - 1 || pixels.getMaxY() < area.getMinY() - 1 ||
            pixels.getMinX() > area.getMaxX() + 1 || pixels.getMinY() > area.getMaxY() + 1) {
            return;
        }
    }
    Node::visit(context, parentToPixels);
}

void Armature::update(float dt) {
    // A movement-event handler may remove the last reference to this armature.
    RefPtr<Armature> keepAlive(this);
    animation_->advance(dt);
    // Marked before the events go out, so a handler that asks for a bone or the box gets this
    // frame's pose.
    poseDue_ = true;
    animation_->deliverEvents();
}

void Armature::cleanup() {
    // Events still held at cleanup are dropped and reach no handler.
    animation_->dropPendingEvents();
    Node::cleanup();
}

} // namespace platform
