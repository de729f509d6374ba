/*
 * Turns JSON text into checked ArmatureData and computes poses from it. parseArmatureDescription
 * calls readArmature for each entry, which reads the bones first and the movements after them,
 * since movements refer to bones by name. The small readers each check one value and throw a
 * Failure that says where it was found, which ends the whole parse. Keyframes that pass are in
 * strictly rising frame order, and poseAt relies on that without checking again.
 */
#include "platform/armature/ArmatureData.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace platform {

namespace {

using nlohmann::json;

// Carries the message that parseArmatureDescription hands back as its error; it is caught there
// and goes no further.
struct Failure {
    std::string message;
};

// The pointer leads into `object` and lasts only as long as the parsed document. A key written as
// null counts as present, so callers reject it by its type instead of using their fallback.
const json* member(const json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

double number(const json& object, const char* key, double fallback, const std::string& where) {
    const json* value = member(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_number()) {
        throw Failure{where + ": \"" + key + "\" is not a number"};
    }
    double result = value->get<double>();
    if (!std::isfinite(result)) {
        throw Failure{where + ": \"" + key + "\" is not a finite number"};
    }
    return result;
}

// Within the range of a 32-bit int, so the cast in whole can't overflow.
constexpr double kLargestWhole = 1e9;

// Reads through number, so a file may write 3.0 for 3, while 2.5 is rejected instead of being
// rounded.
int whole(const json& object, const char* key, int fallback, const std::string& where) {
    double value = number(object, key, fallback, where);
    if (value != std::floor(value) || std::fabs(value) > kLargestWhole) {
        throw Failure{where + ": \"" + key + "\" is not a whole number"};
    }
    return static_cast<int>(value);
}

bool flag(const json& object, const char* key, bool fallback, const std::string& where) {
    const json* value = member(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throw Failure{where + ": \"" + key + "\" is not true or false"};
    }
    return value->get<bool>();
}

// An optional text that is missing and one written as \"\" both come back empty; readBone takes
// either as a root bone's parent.
std::string text(const json& object, const char* key, const std::string& where, bool required) {
    const json* value = member(object, key);
    if (!value) {
        if (required) {
            throw Failure{where + ": \"" + key + "\" is missing"};
        }
        return {};
    }
    if (!value->is_string()) {
        throw Failure{where + ": \"" + key + "\" is not a string"};
    }
    return value->get<std::string>();
}

const json& array(const json& object, const char* key, const std::string& where, bool required) {
    // Static because the function returns a reference, which must stay valid after a call that
    // found no list.
    static const json empty = json::array();
    const json* value = member(object, key);
    if (!value) {
        if (required) {
            throw Failure{where + ": \"" + key + "\" is missing"};
        }
        return empty;
    }
    if (!value->is_array()) {
        throw Failure{where + ": \"" + key + "\" is not a list"};
    }
    return *value;
}

void requireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        throw Failure{where + " is not an object"};
    }
}

// An unknown name is an error, but an unknown integer becomes linear: \"bounce\" is rejected while
// 7 and -1 both give 0. A written easing is therefore never negative, which leaves -1 in
// KeyframeData to mean that the key names none. A number with a fraction part, even 2.0, is
// rejected.
int easingCode(const json& value, const std::string& where) {
    if (value.is_string()) {
        static const std::pair<const char*, TweenEasing> names[] = {{"linear", TweenEasing::Linear},
                                                                    {"in", TweenEasing::In},
                                                                    {"out", TweenEasing::Out},
                                                                    {"inOut", TweenEasing::InOut},
                                                                    {"hold", TweenEasing::Hold}};
        for (const auto& [name, code] : names) {
            if (value.get<std::string>() == name) {
                return int(code);
            }
        }
        throw Failure{where + ": unknown easing \"" + value.get<std::string>() + "\""};
    }
    if (value.is_number_integer()) {
        long long code = value.get<long long>();
        return code >= 0 && code <= int(TweenEasing::Hold) ? int(code) : int(TweenEasing::Linear);
    }
    throw Failure{where + ": \"easing\" is neither a name nor a number"};
}

// The pose fields present in `object`, over `base`.
BonePose readPose(const json& object, const BonePose& base, int pictureCount,
                  const std::string& where) {
    // For a keyframe `base` is the bone's default pose, not the keyframe before it. If the bone
    // rests at x 10 and one key sets x 50, a following key that gives only y is back at x 10.
    BonePose pose;
    pose.x = float(number(object, "x", base.x, where));
    pose.y = float(number(object, "y", base.y, where));
    pose.rotation = float(number(object, "rotation", base.rotation, where));
    pose.scaleX = float(number(object, "scaleX", base.scaleX, where));
    pose.scaleY = float(number(object, "scaleY", base.scaleY, where));
    pose.opacity = float(number(object, "opacity", base.opacity, where));
    if (pose.opacity < 0 || pose.opacity > 255) {
        throw Failure{where + ": \"opacity\" is outside 0..255"};
    }
    pose.picture = whole(object, "picture", base.picture, where);
    // With two pictures -1, 0 and 1 pass, -1 meaning that none is shown.
    if (pose.picture < -1 || pose.picture >= pictureCount) {
        // A bone without pictures may still say picture 0, the default.
        if (!(pictureCount == 0 && pose.picture == 0)) {
            throw Failure{where + ": picture " + std::to_string(pose.picture) +
                          " is not one of the bone's pictures"};
        }
    }
    pose.visible = flag(object, "visible", base.visible, where);
    return pose;
}

PictureData readPicture(const json& value, const std::string& where) {
    PictureData picture;
    // A bare string keeps the centred anchor of 0.5, 0.5, the same as an object that leaves its
    // anchors out.
    if (value.is_string()) {
        picture.name = value.get<std::string>();
    } else if (value.is_object()) {
        picture.name = text(value, "name", where, true);
        picture.anchor.x = float(number(value, "anchorX", 0.5, where));
        picture.anchor.y = float(number(value, "anchorY", 0.5, where));
    } else {
        throw Failure{where + " is neither a name nor an object"};
    }
    if (picture.name.empty()) {
        throw Failure{where + " has an empty name"};
    }
    return picture;
}

// `armature` holds just the bones read so far, as readArmature appends each one after this
// returns. A parent can therefore be found only among earlier bones, so a bone can't be its own
// parent, cycles can't form, and a parent's index is below its child's.
BoneData readBone(const json& value, const ArmatureData& armature, int index,
                  const std::string& where) {
    requireObject(value, where);
    BoneData bone;
    bone.name = text(value, "name", where, true);
    if (armature.boneIndex(bone.name) >= 0) {
        throw Failure{where + ": a second bone named \"" + bone.name + "\""};
    }
    std::string parent = text(value, "parent", where, false);
    if (!parent.empty()) {
        bone.parent = armature.boneIndex(parent);
        if (bone.parent < 0) {
            throw Failure{where + ": parent \"" + parent + "\" is not a bone listed before it"};
        }
    }
    // Without a z the position in the list is used, so bones that give none are drawn in the order
    // they are listed.
    bone.z = whole(value, "z", index, where);
    const json& pictures = array(value, "pictures", where, false);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        bone.pictures.push_back(readPicture(pictures[i], where + " picture " + std::to_string(i)));
    }
    if (const json* pose = member(value, "pose")) {
        requireObject(*pose, where + " pose");
        bone.pose = readPose(*pose, BonePose(), int(bone.pictures.size()), where + " pose");
    }
    // Runs after readPose, so both a picture left out and a written 0 end as -1. Keyframes that
    // leave the field out then inherit -1 as well.
    if (bone.pictures.empty()) {
        bone.pose.picture = -1;
    }
    return bone;
}

MovementData readMovement(const json& value, const ArmatureData& armature,
                          const std::string& where) {
    requireObject(value, where);
    MovementData movement;
    movement.name = text(value, "name", where, true);
    if (armature.movementIndex(movement.name) >= 0) {
        throw Failure{where + ": a second movement named \"" + movement.name + "\""};
    }
    const std::string at = where + " \"" + movement.name + "\"";
    movement.frameRate = float(number(value, "frameRate", 24, at));
    // Tested after narrowing to float, so a rate too small for a float, which turns into 0, is
    // rejected too.
    if (!(movement.frameRate > 0)) {
        throw Failure{at + ": \"frameRate\" must be above 0"};
    }
    movement.length = whole(value, "length", 0, at);
    if (!member(value, "length") || movement.length < 1) {
        throw Failure{at + ": \"length\" must be at least 1"};
    }
    movement.loop = flag(value, "loop", false, at);
    movement.durationTo = whole(value, "durationTo", 0, at);
    // By default a pass lasts as many frames as the movement is long: length 48 at a frame rate of
    // 24 takes two seconds at normal speed.
    movement.durationTween = whole(value, "durationTween", movement.length, at);
    if (movement.durationTo < 0 || movement.durationTween < 1) {
        throw Failure{at + ": \"durationTo\" below 0 or \"durationTween\" below 1"};
    }
    if (const json* easing = member(value, "easing")) {
        movement.easing = easingCode(*easing, at);
    }
    // Sized up front because the loop below meets the bones in the order of their names, not of
    // their indices, and fills each list by index.
    movement.boneKeys.resize(armature.bones.size());
    if (const json* bones = member(value, "bones")) {
        requireObject(*bones, at + " bones");
        for (const auto& [boneName, keys] : bones->items()) {
            int bone = armature.boneIndex(boneName);
            if (bone < 0) {
                throw Failure{at + ": unknown bone \"" + boneName + "\""};
            }
            if (!keys.is_array()) {
                throw Failure{at + ": the keyframes of \"" + boneName + "\" are not a list"};
            }
            const BoneData& boneData = armature.bones[std::size_t(bone)];
            std::vector<KeyframeData>& list = movement.boneKeys[std::size_t(bone)];
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const std::string keyWhere =
                    at + " bone \"" + boneName + "\" keyframe " + std::to_string(i);
                requireObject(keys[i], keyWhere);
                KeyframeData key;
                if (!member(keys[i], "frame")) {
                    throw Failure{keyWhere + ": \"frame\" is missing"};
                }
                key.frame = whole(keys[i], "frame", 0, keyWhere);
                // The end itself is a valid frame: a movement of length 10 has the positions 0 to
                // 10, and a pass finishes on 10.
                if (key.frame < 0 || key.frame > movement.length) {
                    throw Failure{keyWhere + ": frame " + std::to_string(key.frame) +
                                  " is outside 0.." + std::to_string(movement.length)};
                }
                // Strictly rising frames keep the distance between neighbouring keys at 1 or more,
                // which poseAt divides by.
                if (!list.empty() && key.frame <= list.back().frame) {
                    throw Failure{keyWhere + ": frame " + std::to_string(key.frame) +
                                  " is not after frame " + std::to_string(list.back().frame)};
                }
                key.values =
                    readPose(keys[i], boneData.pose, int(boneData.pictures.size()), keyWhere);
                if (const json* easing = member(keys[i], "easing")) {
                    key.easing = easingCode(*easing, keyWhere);
                }
                list.push_back(key);
            }
        }
    }
    return movement;
}

ArmatureData readArmature(const json& value, const std::string& folder, const std::string& where) {
    requireObject(value, where);
    ArmatureData armature;
    armature.name = text(value, "name", where, true);
    armature.folder = folder;
    if (armature.name.empty()) {
        throw Failure{where + ": empty name"};
    }
    // Once the name is known, messages identify the armature by it instead of by its position in
    // the list.
    const std::string at = "armature \"" + armature.name + "\"";
    const json& bones = array(value, "bones", at, true);
    if (bones.empty()) {
        throw Failure{at + " has no bones"};
    }
    for (std::size_t i = 0; i < bones.size(); ++i) {
        armature.bones.push_back(
            readBone(bones[i], armature, int(i), at + " bone " + std::to_string(i)));
    }
    // The bone list must be complete by now: readMovement looks bones up by name and sizes
    // boneKeys by their count.
    const json& movements = array(value, "movements", at, false);
    for (std::size_t i = 0; i < movements.size(); ++i) {
        armature.movements.push_back(
            readMovement(movements[i], armature, at + " movement " + std::to_string(i)));
    }
    armature.drawOrder.resize(armature.bones.size());
    for (std::size_t i = 0; i < armature.drawOrder.size(); ++i) {
        armature.drawOrder[i] = int(i);
    }
    // Sorts indices and leaves the bones where they are, since parents and keyframes refer to
    // bones by index. Equal z values keep their listed order. Three bones with z 5, 1 and 2 give
    // the order 1, 2, 0.
    std::stable_sort(armature.drawOrder.begin(), armature.drawOrder.end(), [&](int a, int b) {
        return armature.bones[std::size_t(a)].z < armature.bones[std::size_t(b)].z;
    });
    return armature;
}

} // namespace

// At t 0.25, In gives 0.0625, Out 0.4375 and InOut 0.125; the two halves of InOut meet at 0.5.
// Hold stays at 0 for the whole span, so the earlier key's values remain until the next key is
// reached.
float easeTween(int easing, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (TweenEasing(easing)) {
    case TweenEasing::In:
        return t * t;
    case TweenEasing::Out:
        return 1 - (1 - t) * (1 - t);
    case TweenEasing::InOut:
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case TweenEasing::Hold:
        return 0;
    case TweenEasing::Linear:
        break;
    }
    return t;
}

// Rotation moves as a plain number and doesn't look for the shorter way round: halfway from 350 to
// 10 is 180. The differences are taken from this pose, which stays unchanged while `result` is
// written.
BonePose BonePose::interpolated(const BonePose& to, float p) const {
    BonePose result = *this;
    result.x += (to.x - x) * p;
    result.y += (to.y - y) * p;
    result.rotation += (to.rotation - rotation) * p;
    result.scaleX += (to.scaleX - scaleX) * p;
    result.scaleY += (to.scaleY - scaleY) * p;
    result.opacity += (to.opacity - opacity) * p;
    return result;
}

BonePose MovementData::poseAt(int bone, float frame, int movementEasing,
                              const BonePose& defaultPose) const {
    if (bone < 0 || std::size_t(bone) >= boneKeys.size() || boneKeys[std::size_t(bone)].empty()) {
        return defaultPose;
    }
    const std::vector<KeyframeData>& keys = boneKeys[std::size_t(bone)];
    // Before the first key and after the last, the nearest key's pose holds. A bone with a single
    // key thus keeps one pose throughout.
    if (frame <= float(keys.front().frame)) {
        return keys.front().values;
    }
    if (frame >= float(keys.back().frame)) {
        return keys.back().values;
    }
    // Finds the first key after `frame`. The two returns above ensure that it exists and has a key
    // before it. With keys at 0, 10 and 20, frame 15 lies between 10 and 20 with t 0.5, while
    // frame 10 belongs to the span that starts there, with t 0.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), frame,
                         [](float f, const KeyframeData& key) { return f < float(key.frame); });
    const KeyframeData& to = *next;
    const KeyframeData& from = *(next - 1);
    float t = (frame - float(from.frame)) / float(to.frame - from.frame);
    // The key being left decides the easing of its span. An easing passed to play arrives as
    // movementEasing, so it affects only spans whose starting key names none.
    int easing = from.easing >= 0 ? from.easing : movementEasing;
    return from.values.interpolated(to.values, easeTween(easing, t));
}

// The match is exact. During parsing, -1 also tells readBone that a name is still free.
int ArmatureData::boneIndex(std::string_view boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return int(i);
        }
    }
    return -1;
}

int ArmatureData::movementIndex(std::string_view movementName) const {
    for (std::size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) {
            return int(i);
        }
    }
    return -1;
}

bool parseArmatureDescription(std::string_view jsonText, const std::string& folder,
                              std::vector<ArmatureData>& out, std::string& error) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of a throw.
    json document = json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not JSON";
        return false;
    }
    try {
        if (!document.is_object()) {
            throw Failure{"the file is not a JSON object"};
        }
        const json& armatures = array(document, "armatures", "the file", true);
        std::vector<ArmatureData> result;
        // Catches repeats within this one text; repeats across files are left to the caller.
        std::set<std::string> names;
        for (std::size_t i = 0; i < armatures.size(); ++i) {
            result.push_back(readArmature(armatures[i], folder, "armature " + std::to_string(i)));
            if (!names.insert(result.back().name).second) {
                throw Failure{"a second armature named \"" + result.back().name + "\""};
            }
        }
        // Reached only when every armature has passed. It replaces what `out` held instead of
        // adding to it, and a failure leaves `out` as it was.
        out = std::move(result);
        return true;
    } catch (const Failure& failure) {
        error = failure.message;
    } catch (const json::exception& problem) {
        error = problem.what();
    }
    return false;
}

} // namespace platform
