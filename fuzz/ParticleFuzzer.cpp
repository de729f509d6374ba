// The particle reader: a property list made into a particle system, which then runs and draws
// for half a second.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/core/AutoreleasePool.h"
#include "platform/core/Dictionary.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RefPtr.h"
#include "platform/particle/ParticleConfig.h"
#include "platform/particle/ParticleSystemQuad.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/RenderContext.h"

// A refused property list is a normal outcome and goes straight to the drain. An accepted one
// passes through the config into a system that is updated and drawn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One renderer serves all inputs, as it is built on the first call and kept.
    static platform::HeadlessRenderer renderer(platform::Size(960, 640));
    static const bool ready = [] {
        platform::FileUtils::shared().setResourceRoot(fuzz_support::contentRoot());
        return true;
    }();
    (void)ready;
    platform::LogCapture quiet;
    std::string_view xml(reinterpret_cast<const char*>(data), size);
    if (platform::Dictionary* dictionary =
            platform::PropertyList::parseDictionary(xml, "fuzz.plist")) {
        platform::ParticleConfig config =
            platform::ParticleConfig::fromDictionary(*dictionary, "data/particle/");
        // Checked on the config before a system is made from it; both 1 and kMostParticles are
        // allowed.
        if (config.maxParticles < 1 ||
            config.maxParticles > platform::ParticleConfig::kMostParticles) {
            fuzz_support::fail("the particle pool is outside its bounds");
        }
        platform::RefPtr<platform::ParticleSystemQuad> system =
            platform::ParticleSystemQuad::createWithConfig(config);
        // No system for a valid config is accepted too, and simply skips the run.
        if (system) {
            system->setPosition(platform::Point(480, 320));
            // Design size and target size are equal, so the scale is 1 and (480, 320) is the
            // centre.
            platform::RenderContext context{
                &renderer, platform::RenderContext::exactFit(platform::Size(960, 640),
                                                             platform::Size(960, 640))};
            // 30 updates of 1/60 s make the half second, each drawn after its update.
            for (int frame = 0; frame < 30; ++frame) {
                system->update(1.0f / 60);
                system->visit(context, context.designToPixels);
            }
        }
    }
    platform::AutoreleasePool::shared().drain();
    return 0;
}
