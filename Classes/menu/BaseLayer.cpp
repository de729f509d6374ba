/*
 * Turns the back key into an exit prompt and acts on its answer. keyBackClicked adds the popup
 * under a fixed tag, and the popup's buttons come back through exitBtnCallback, which takes the
 * popup down before it either returns or ends the director.
 */
#include "Classes/menu/BaseLayer.h"

#include "Classes/lang/LanguageBLL.h"
#include "Classes/sound/SoundBLL.h"
#include "Classes/ui/KoPopupLayer.h"
#include "platform/core/String.h"
#include "platform/scene/Director.h"

namespace {
constexpr const char* kTouchSound = "data/geffect/okbackTouch.mp3";
}

BaseLayer* BaseLayer::create() {
    return platform::createWithInit<BaseLayer>();
}

bool BaseLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    setKeypadEnabled(true);
    return true;
}

void BaseLayer::keyBackClicked() {
    SoundBLL::sharedSound()->playEffect(kTouchSound);
    // The tag is the only record that a prompt is up; one added under another tag would go unseen
    // here and a second would stack on it.
    if (getChildByTag(kExitPromptTag)) {
        return;
    }
    addChild(createExitPrompt(), kExitPromptBackKeyZOrder, kExitPromptTag);
}

platform::Node* BaseLayer::createExitPrompt() {
    LanguageBLL* language = LanguageBLL::sharedLanguageBLL();
    auto text = [language](const UiText& text) {
        return platform::String::create(language->text(text));
    };
    return KoPopupLayer::createTipLayer(text(ui_text::kExitTitle), text(ui_text::kExitQuestion),
                                        text(ui_text::kOk), text(ui_text::kCancel), this,
                                        &BaseLayer::exitBtnCallback);
}

void BaseLayer::exitBtnCallback(platform::Node* button) {
    // Read before the prompt goes: the button goes with it.
    int tag = button->getTag();
    // button -> its menu -> the prompt's background -> the prompt
    platform::Node* menu = button->getParent();
    platform::Node* background = menu ? menu->getParent() : nullptr;
    platform::Node* prompt = background ? background->getParent() : nullptr;
    if (prompt) {
        prompt->removeFromParent();
    }
    // Any tag but cancel's goes on to end the game, so a third button would need its own case.
    if (tag == kExitCancelTag) {
        return;
    }
    platform::Director::getInstance()->end();
}
