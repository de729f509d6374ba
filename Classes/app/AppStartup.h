#pragma once

// The start-up entry the application shell calls with the drawing surface's size in pixels.
// On the first call it sizes the drawing view and launches the game; a later call means the
// process outlived a lost drawing context (it came back from the background): only drawing
// resources are rebuilt and "event_come_to_foreground" is posted, the game is untouched.
void appStartupEntry(int widthPixels, int heightPixels);
