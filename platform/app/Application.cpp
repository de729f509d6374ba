/*
 * Keeps the one registered application object and launches the game through it, remembering
 * whether the launch succeeded for hasLaunched to answer.
 */
#include "platform/app/Application.h"

#include "platform/core/Log.h"

namespace platform {

Application::Application() {
    PLATFORM_ASSERT(instance_ == nullptr, "only one application object at a time");
    instance_ = this;
}

Application::~Application() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

int Application::run() {
    launched_ = applicationDidFinishLaunching();
    return launched_ ? 0 : 1;
}

} // namespace platform
