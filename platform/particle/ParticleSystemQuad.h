#pragma once

#include <string>
#include <vector>

#include "platform/core/RefPtr.h"
#include "platform/particle/ParticleConfig.h"
#include "platform/render/Texture.h"
#include "platform/scene/Node.h"
#include "platform/scene/QuadBatch.h"

namespace platform {

// A particle emitter drawn as one textured square per particle (docs/particle-format.md). It
// advances on the director's scheduler, so the global time scale freezes it. Randomness comes
// from platform::random48() only, so runs repeat exactly.
class ParticleSystemQuad : public Node {
public:
    using PositionType = ParticlePositionType;

    // Null when the property list cannot be read (it logs one line). A texture that cannot be
    // loaded is logged by the texture cache; the particles are then plain squares.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* createWithConfig(const ParticleConfig& config);
    bool init(const std::string& plistFile);
    bool initWithConfig(const ParticleConfig& config);

    const ParticleConfig& getConfig() const { return config_; }
    void setPositionType(PositionType type) { config_.positionType = type; }
    PositionType getPositionType() const { return config_.positionType; }
    // On by default for a finite system: once it has stopped emitting and its last particle
    // died, it removes itself from its parent (with clean-up).
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // Stops emitting; living particles live on.
    void stopSystem();
    // Starts over: no particles, emitting from the beginning of the duration.
    void resetSystem();
    bool isActive() const { return active_; }
    int getParticleCount() const { return int(particles_.size()); }
    // Where a particle is, in the space its position type keeps it in.
    Point getParticlePosition(int index) const { return particles_[std::size_t(index)].position; }

    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& nodeToPixels) override;

protected:
    // The base's init() is not this class's way to be made; kept out of sight.
    using Node::init;
    ParticleSystemQuad() = default;
    template <class T, class... Args> friend T* createWithInit(Args&&... args);

private:
    struct Particle {
        Point position;
        Point velocity;
        Color4F colour;
        Color4F colourStep; // per second
        float size = 0;
        float sizeStep = 0; // per second
        float timeToLive = 0;
    };

    void emit();
    // From this node's space to the space the particles live in, and back for drawing.
    AffineTransform nodeToParticleSpace() const;

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    QuadBatch batch_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

} // namespace platform
