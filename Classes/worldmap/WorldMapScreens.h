#pragma once

class KoSystem;

// The world map's screens on the router: the map with a button for each level as the progress
// stands, and a level's end, which stores its result and then shows the map (with the next
// level's popup open, for kEventNextLevel).
void addWorldMapScreens(KoSystem& router);
