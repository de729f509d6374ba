#pragma once

// The scene router's events: every change of screen is one of these.
enum KoEvent {
    kEventMainMenu = 0,      // show the main menu as the first scene of the run
    kEventStart = 1,         // the application has started
    kEventBattle = 2,        // start a battle on the given LevelDataDef
    kEventWorldMap = 3,      // show the world map
    kEventReplay = 4,        // start the current battle's level again
    kEventLevelFinished = 5, // store the given LevelDataDef's result, then the world map
    kEventNextLevel = 6,     // as kEventLevelFinished, with the next level's popup open on the map
};
