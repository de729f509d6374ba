#pragma once

class KoSystem;

// The router as the game runs it: the main menu, the world map, the battle, its replay and a
// level's end, one screen per event. Setting them again replaces them.
void addGameScreens(KoSystem& router);
