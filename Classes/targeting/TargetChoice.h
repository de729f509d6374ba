#pragma once

#include "Classes/battlemodel/TargetChoice.h"
#include "Classes/lang/UiText.h"

// The choice itself is the battle model's, a tower's state; here it gets its name on the ring.
namespace target_choice {
// Its name on the ring.
inline const UiText& name(TargetChoice choice) {
    switch (choice) {
    case TargetChoice::Last:
        return ui_text::kTargetLast;
    case TargetChoice::Strongest:
        return ui_text::kTargetStrongest;
    case TargetChoice::Closest:
        return ui_text::kTargetClosest;
    case TargetChoice::First:
        break;
    }
    return ui_text::kTargetFirst;
}
} // namespace target_choice
