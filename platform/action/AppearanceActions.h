#pragma once

#include <cstdint>

#include "platform/action/ActionInterval.h"
#include "platform/core/Color.h"

namespace platform {

// Changes the target's opacity from its value when the action starts to a fixed value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool initWithDuration(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

// Fades the target in from transparent to opaque, whatever its opacity before.
class FadeIn : public ActionInterval {
public:
    static FadeIn* create(float duration);

    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

// Fades the target out from opaque to transparent, whatever its opacity before.
class FadeOut : public ActionInterval {
public:
    static FadeOut* create(float duration);

    void update(float t) override;
    FiniteTimeAction* reverse() const override;
};

// Changes the target's colour from its colour when the action starts to a fixed colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    static TintTo* create(float duration, const Color3B& color);
    bool initWithDuration(float duration, const Color3B& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B from_;
    Color3B to_;
};

// Blinks the target `times` times over the duration: each blink is hidden for its first half
// and shown for its second. At the end (or when stopped early) the target gets back the
// visibility it had when the action started.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned times);
    bool initWithDuration(float duration, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Blink* reverse() const override;

private:
    unsigned times_ = 1;
    bool originalVisibility_ = true;
};

} // namespace platform
