#pragma once

class KoSystem;

// The battle's screens on the router: a battle started from the level record the event carries,
// and the running battle replayed from its start on the same record.
void addBattleScreens(KoSystem& router);
