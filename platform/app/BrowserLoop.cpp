#include "platform/app/BrowserLoop.h"

#include <GLES2/gl2.h>
#include <cxxabi.h>
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <typeinfo>

#include "platform/scene/Director.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangled;
    std::free(readable);
    return name;
}

void collectShown(const Node& node, std::set<std::string>& names) {
    if (!node.isVisible()) {
        return;
    }
    names.insert(className(node));
    if (node.getScale() != 1.0f) {
        char scale[32];
        std::snprintf(scale, sizeof scale, "@%.3f", double(node.getScale()));
        names.insert(className(node) + scale);
    }
    for (const auto& child : node.getChildren()) {
        collectShown(*child, names);
    }
}

struct BrowserRun {
    std::unique_ptr<ShellRun> run;
    long frames = 0;
};

long framesAllowed() {
    return long(EM_ASM_DOUBLE({
        const allowed = Module["framesAllowed"];
        return typeof allowed == "number" ? allowed : -1;
    }));
}

// Frames to step in one animation frame: Module.framesPerTick when it is a number above 1
// (a benchmark reaching a late frame of a replay), else one.
long framesPerTick() {
    return long(EM_ASM_DOUBLE({
        const count = Module["framesPerTick"];
        return typeof count == "number" && count > 1 ? Math.floor(count) : 1;
    }));
}

// One frame; false once the run is over (it has ended, and the module exits).
bool stepOne(BrowserRun* state) {
    const long allowed = framesAllowed();
    if (allowed >= 0 && state->frames >= allowed) {
        return true;
    }
    const double start = emscripten_get_now();
    const bool more = state->run->frame();
    if (EM_ASM_INT({ return Module["finishFrames"] ? 1 : 0; })) {
        // The drawing itself, which the browser does after the frame returns: reading a pixel
        // waits for it (a browser may take glFinish for a mere flush).
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    }
    ++state->frames;
    // The frame count, the slowest and the last frame's milliseconds and when the first frame
    // was done.
    EM_ASM(
        {
            Module["gameFrames"] = $0;
            Module["lastFrameMs"] = $1;
            Module["slowestFrameMs"] = Math.max(Module["slowestFrameMs"] || 0, $1);
            if ($0 == 1) {
                Module["firstFrameAtMs"] = performance.now();
            }
        },
        double(state->frames), emscripten_get_now() - start);
    if (more) {
        return true;
    }
    const int status = state->run->end();
    emscripten_cancel_main_loop();
    delete state; // the shell shuts down here, before the runtime goes
    emscripten_force_exit(status);
    return false;
}

void browserFrame(void* argument) {
    auto* state = static_cast<BrowserRun*>(argument);
    for (long count = framesPerTick(); count > 0 && stepOne(state); --count) {
    }
}

} // namespace

void runBrowserLoop(std::unique_ptr<ShellRun> run) {
    auto* state = new BrowserRun{std::move(run)};
    // Frames at the browser's own pace (0); the loop is simulated as infinite, so the caller's
    // stack unwinds here and the objects on it are left alone.
    emscripten_set_main_loop_arg(&browserFrame, state, 0, 1);
}

} // namespace platform

// Test hook: the class names of the nodes shown on the stage, sorted, joined by commas, so that a
// page's tests can tell the screens and popups apart; a node drawn at another scale than 1 adds
// its name with "@" and the scale ("GameLayer@1.250"). Valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ramparts_stage_classes() {
    static std::string joined;
    std::set<std::string> names;
    if (const platform::Scene* scene = platform::Director::getInstance()->getRunningScene()) {
        platform::collectShown(*scene, names);
    }
    joined.clear();
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : ",") + name;
    }
    return joined.c_str();
}
