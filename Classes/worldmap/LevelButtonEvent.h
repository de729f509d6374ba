#pragma once

// Why a level button called its owner: `LevelButton::getEvent` after the call.
enum LevelButtonEvent : int {
    kLevelButtonEventNone = 0,             // not called yet
    kLevelButtonEventTouched = 1,          // the player touched the button
    kLevelButtonEventPathAnimateBegin = 2, // its road started being drawn in
    kLevelButtonEventPathAnimateEnd = 3,   // its road has been drawn in
};
