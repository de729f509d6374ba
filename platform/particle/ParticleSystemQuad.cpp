/*
 * Simulates a pool of short-lived particles and draws each as a square. Both factories end in
 * initWithConfig, which fixes the pool size and schedules update. Each update first adds births
 * through emit, then ages and moves the pool, and may finally take the node out of its parent.
 * Positions are stored in the space chosen by nodeToParticleSpace, which emit applies and draw
 * undoes, so the two must agree.
 */
#include "platform/particle/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Dictionary.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Random.h"
#include "platform/render/RenderContext.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ColorCascade.h"

namespace platform {

namespace {

// A whole number from random48 as an even spread over -1 .. 1.
float randomMinus1To1() {
    // Divides in double because a float cannot hold 31 bits exactly; 0 gives -1 and 2^30 gives 0.
    constexpr double kRange = 2147483648.0; // random48 answers 0 .. 2^31 - 1
    return float(double(random48()) / kRange * 2.0 - 1.0);
}

// Draws one random number even when the variance is 0. Base 10 with variance 2 gives 8 to 12.
float vary(float base, float variance) {
    return base + variance * randomMinus1To1();
}

Color4F varyColour(const Color4F& base, const Color4F& variance) {
    auto channel = [](float b, float v) { return std::clamp(vary(b, v), 0.0f, 1.0f); };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

// Adding 0.5 before the cut rounds to nearest: 0.5 of 255 is 127.5 and becomes 128. The clamp is
// needed because update steps the channels without limiting them.
std::uint8_t toByte(float channel, std::uint8_t multiplier) {
    float value = std::clamp(channel, 0.0f, 1.0f) * float(multiplier);
    return std::uint8_t(value + 0.5f);
}

// Keeps the slash, so a bare name can be appended directly: "fx/fire.plist" gives "fx/".
std::string folderOf(const std::string& file) {
    std::size_t slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

} // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    return createWithInit<ParticleSystemQuad>(plistFile);
}

ParticleSystemQuad* ParticleSystemQuad::createWithConfig(const ParticleConfig& config) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithConfig(config)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystemQuad::init(const std::string& plistFile) {
    Dictionary* dictionary = PropertyList::readDictionary(plistFile);
    if (!dictionary) {
        return false;
    }
    return initWithConfig(ParticleConfig::fromDictionary(*dictionary, folderOf(plistFile)));
}

bool ParticleSystemQuad::initWithConfig(const ParticleConfig& config) {
    if (!Node::init()) {
        return false;
    }
    config_ = config;
    // A config handed in directly may hold any number. At least 1 keeps the conversions to size_t
    // below from wrapping a negative value.
    config_.maxParticles = std::clamp(config_.maxParticles, 1, ParticleConfig::kMostParticles);
    if (!config_.textureFile.empty()) {
        texture_ = TextureCache::shared().addImage(config_.textureFile);
    }
    particles_.reserve(std::size_t(config_.maxParticles));
    // Overwrites an earlier setAutoRemoveOnFinish, so call that after initialising.
    autoRemoveOnFinish_ = !config_.isEndless();
    scheduleUpdate();
    return true;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    // Moves a finite system's clock to its end; an endless one has a negative duration, so its
    // clock stays as it is.
    elapsed_ = std::max(elapsed_, config_.duration);
    emitCounter_ = 0;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Free particles stay put in the world when the emitter moves, Relative ones follow its parent,
// and Grouped ones live in the node's own space and follow the node itself.
AffineTransform ParticleSystemQuad::nodeToParticleSpace() const {
    switch (config_.positionType) {
    case PositionType::Free:
        return nodeToWorldTransform();
    case PositionType::Relative:
        return nodeToParentTransform();
    case PositionType::Grouped:
        break;
    }
    return AffineTransform::identity();
}

void ParticleSystemQuad::emit() {
    Particle particle;
    particle.timeToLive = std::max(0.0f, vary(config_.life, config_.lifeVariance));
    Point local(config_.sourcePositionVariance.x * randomMinus1To1(),
                config_.sourcePositionVariance.y * randomMinus1To1());
    particle.position = nodeToParticleSpace().apply(local);

    float radians = vary(config_.angle, config_.angleVariance) * std::numbers::pi_v<float> / 180;
    float speed = vary(config_.speed, config_.speedVariance);
    particle.velocity = Point(std::cos(radians) * speed, std::sin(radians) * speed);

    particle.colour = varyColour(config_.startColor, config_.startColorVariance);
    Color4F end = varyColour(config_.endColor, config_.endColorVariance);
    float startSize = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
    particle.size = startSize;
    // A life of 0 would divide by zero below. Such a particle keeps zero steps and goes in the
    // ageing loop of the update that bore it.
    if (particle.timeToLive > 0) {
        float life = particle.timeToLive;
        particle.colourStep = {
            (end.r - particle.colour.r) / life, (end.g - particle.colour.g) / life,
            (end.b - particle.colour.b) / life, (end.a - particle.colour.a) / life};
        if (config_.endSize >= 0) {
            float endSize = std::max(0.0f, vary(config_.endSize, config_.endSizeVariance));
            // Going from size 16 to 4 over 2 seconds gives -6 a second.
            particle.sizeStep = (endSize - startSize) / life;
        }
    }
    particles_.push_back(particle);
}

void ParticleSystemQuad::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0) || !std::isfinite(dt)) {
        return;
    }
    if (active_) {
        // Cannot wrap below zero, because births never exceed the room and the pool's limit is
        // fixed at initialisation.
        const std::size_t room = std::size_t(config_.maxParticles) - particles_.size();
        emitCounter_ += dt * config_.emissionRate;
        const float due = std::floor(emitCounter_);
        // At 100 a second, a step of 0.025 makes 2.5 due: two are born and 0.5 is carried over.
        // Comparing as floats first avoids converting a number too large for size_t.
        std::size_t births = !(due > 0) ? 0 : due >= float(room) ? room : std::size_t(due);
        for (std::size_t i = 0; i < births; ++i) {
            emit();
        }
        emitCounter_ -= float(births);
        if (particles_.size() == std::size_t(config_.maxParticles)) {
            emitCounter_ = std::min(emitCounter_, 1.0f); // a full pool saves up no burst
        }
        elapsed_ += dt;
        // Checked after the births, so the update that reaches the duration still emits its share.
        if (!config_.isEndless() && elapsed_ >= config_.duration) {
            stopSystem();
        }
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back(); // order does not matter; keeps the pool packed
            particles_.pop_back();
            // The index stays, since the particle moved into this slot has not been aged yet.
            continue;
        }
        // Velocity changes before position, so gravity already acts on this step's move: from
        // rest, gravity -10 and a step of 0.1 give velocity -1 and a move of -0.1.
        p.velocity =
            Point(p.velocity.x + config_.gravity.x * dt, p.velocity.y + config_.gravity.y * dt);
        p.position = Point(p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt);
        p.colour = {p.colour.r + p.colourStep.r * dt, p.colour.g + p.colourStep.g * dt,
                    p.colour.b + p.colourStep.b * dt, p.colour.a + p.colourStep.a * dt};
        p.size = std::max(0.0f, p.size + p.sizeStep * dt);
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        RefPtr<ParticleSystemQuad> keepAlive(this); // the parent may hold the last reference
        removeFromParent();
    }
}

void ParticleSystemQuad::draw(RenderContext& context, const AffineTransform& nodeToPixels) {
    if (!context.renderer || particles_.empty()) {
        return;
    }
    // Goes from the particles' space back to the node's, then on to pixels. For Free this cancels
    // the node's present world transform, which leaves old particles where they were.
    const AffineTransform particleToPixels = nodeToParticleSpace().inverted().concat(nodeToPixels);
    const Color3B tint = displayedColor(this);
    const std::uint8_t opacity = displayedOpacity(this);
    const TextureRegion whole;
    batch_.clear();
    for (const Particle& p : particles_) {
        float half = p.size / 2;
        Color4B colour{toByte(p.colour.r, tint.r), toByte(p.colour.g, tint.g),
                       toByte(p.colour.b, tint.b), toByte(p.colour.a, opacity)};
        // The position is the square's centre: size 16 reaches 8 to each side.
        batch_.addQuad(particleToPixels,
                       Rect(p.position.x - half, p.position.y - half, p.size, p.size), whole,
                       colour);
    }
    batch_.draw(*context.renderer, texture_.get());
}

} // namespace platform
