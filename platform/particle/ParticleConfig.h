#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace platform {

class Dictionary;

// How living particles follow their emitter (docs/particle-format.md, "Position types").
enum class ParticlePositionType { Free = 0, Relative = 1, Grouped = 2 };

// A particle system's description, read from a property list (docs/particle-format.md). Every
// key has a default, so any dictionary makes a usable system; values out of their range are
// brought into it.
struct ParticleConfig {
    // The pool is never larger than this, whatever the file asks.
    static constexpr int kMostParticles = 10000;
    // Particles a second beyond which a faster rate changes nothing (the whole pool at once).
    static constexpr float kMostEmissionRate = float(kMostParticles) * 60;

    int maxParticles = 100;
    float emissionRate = 100; // particles per second
    float duration = -1;      // seconds; negative: for ever
    float life = 1, lifeVariance = 0;
    Point sourcePositionVariance;
    ParticlePositionType positionType = ParticlePositionType::Free;

    float speed = 0, speedVariance = 0;
    float angle = 90, angleVariance = 0; // degrees, counter-clockwise from +x
    Point gravity;

    float startSize = 16, startSizeVariance = 0;
    float endSize = -1, endSizeVariance = 0; // -1: the start size all life long

    Color4F startColor{1, 1, 1, 1}, startColorVariance{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVariance{0, 0, 0, 0};

    // A resource name (bare names already joined to the property list's folder); empty: none.
    std::string textureFile;

    bool isEndless() const { return duration < 0; }

    // `folder` is where the property list lies, for bare texture names.
    static ParticleConfig fromDictionary(const Dictionary& dictionary, const std::string& folder);
};

} // namespace platform
