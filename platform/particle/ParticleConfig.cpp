/*
 * Turns a dictionary of text settings into a ParticleConfig, and always returns one: a key that is
 * absent or unusable gets a default instead of an error. Every numeric setting goes through
 * number(), which lets only finite values of limited size pass, so the clamping and arithmetic
 * that follow never meet NaN or infinity from the file. Order matters at the start, where the
 * default emission rate is worked out from the particle count and life already read.
 */
#include "platform/particle/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Dictionary.h"
#include "platform/core/String.h"

namespace platform {

namespace {

// The key's number, or `fallback` when the key is absent or its text does not start with a
// finite number of a sane size.
float number(const Dictionary& dictionary, const char* key, float fallback) {
    String* value = dictionary.valueForKey(key);
    if (!value) {
        return fallback;
    }
    const char* text = value->getCString();
    char* end = nullptr;
    double parsed = std::strtod(text, &end);
    // Only the start of the text has to be a number, so "12px" gives 12. "nan", "inf" and values
    // that overflow are turned down here, and the size limit keeps the cast to float finite.
    if (end == text || !std::isfinite(parsed) || std::fabs(parsed) > 1e9) {
        return fallback;
    }
    return float(parsed);
}

// The prefix "startColor" reads "startColorRed" and its three companions. Each channel falls back
// on its own, so a file may give just one of them.
Color4F colour(const Dictionary& dictionary, const std::string& prefix, Color4F fallback) {
    return {number(dictionary, (prefix + "Red").c_str(), fallback.r),
            number(dictionary, (prefix + "Green").c_str(), fallback.g),
            number(dictionary, (prefix + "Blue").c_str(), fallback.b),
            number(dictionary, (prefix + "Alpha").c_str(), fallback.a)};
}

// Takes the word or its digit, matched exactly and in lower case; anything else counts as Free.
ParticlePositionType readPositionType(const Dictionary& dictionary) {
    String* value = dictionary.valueForKey("positionType");
    if (!value) {
        return ParticlePositionType::Free;
    }
    const std::string& text = value->getString();
    if (text == "relative" || text == "1") {
        return ParticlePositionType::Relative;
    }
    if (text == "grouped" || text == "2") {
        return ParticlePositionType::Grouped;
    }
    return ParticlePositionType::Free;
}

} // namespace

ParticleConfig ParticleConfig::fromDictionary(const Dictionary& dictionary,
                                              const std::string& folder) {
    ParticleConfig config;
    // Clamped while still a float, so the cast to int is in range; 0 or -5 becomes 1, and 2.9
    // becomes 2.
    config.maxParticles =
        int(std::clamp(number(dictionary, "maxParticles", 100), 1.0f, float(kMostParticles)));
    config.duration = number(dictionary, "duration", -1);
    config.life = std::max(0.0f, number(dictionary, "life", 1));
    // The sign of a spread is dropped: -0.5 means the same as 0.5.
    config.lifeVariance = std::fabs(number(dictionary, "lifeVariance", 0));
    // Emits one full pool per lifetime: 100 particles with a life of 2 give a rate of 50. A life
    // of 0 would divide by zero, so the count itself is used.
    float defaultRate =
        config.life > 0 ? float(config.maxParticles) / config.life : float(config.maxParticles);
    // A life of a few denormals makes that rate infinite; no rate fills the pool faster than
    // all of it in one frame.
    config.emissionRate =
        std::clamp(number(dictionary, "emissionRate", defaultRate), 0.0f, kMostEmissionRate);
    config.sourcePositionVariance = Point(number(dictionary, "sourcePositionVarianceX", 0),
                                          number(dictionary, "sourcePositionVarianceY", 0));
    config.positionType = readPositionType(dictionary);

    config.speed = number(dictionary, "speed", 0);
    config.speedVariance = number(dictionary, "speedVariance", 0);
    config.angle = number(dictionary, "angle", 90);
    config.angleVariance = number(dictionary, "angleVariance", 0);
    config.gravity = Point(number(dictionary, "gravityX", 0), number(dictionary, "gravityY", 0));

    config.startSize = number(dictionary, "startSize", 16);
    config.startSizeVariance = number(dictionary, "startSizeVariance", 0);
    config.endSize = number(dictionary, "endSize", -1);
    config.endSizeVariance = number(dictionary, "endSizeVariance", 0);

    // The fallbacks are the values the fresh config already holds, so the default colours are set
    // in ParticleConfig and not here.
    config.startColor = colour(dictionary, "startColor", config.startColor);
    config.startColorVariance = colour(dictionary, "startColorVariance", config.startColorVariance);
    config.endColor = colour(dictionary, "endColor", config.endColor);
    config.endColorVariance = colour(dictionary, "endColorVariance", config.endColorVariance);

    if (String* texture = dictionary.valueForKey("textureFileName");
        texture && !texture->getString().empty()) {
        const std::string& name = texture->getString();
        // A bare name is looked for in the given folder, which must bring its own trailing slash:
        // "fx/" and "spark.png" give "fx/spark.png". A name that contains a slash is used as it
        // stands.
        config.textureFile = name.find('/') == std::string::npos ? folder + name : name;
    }
    return config;
}

} // namespace platform
