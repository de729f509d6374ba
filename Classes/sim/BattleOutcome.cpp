/*
 * Turns a battle's result and its difficulty number into fixed words; a difficulty outside 1 to 3
 * gives "?" and a result outside the enum an empty string.
 */
#include "Classes/sim/BattleOutcome.h"

const char* BattleOutcome::resultName(Result result) {
    switch (result) {
    case Result::Won:
        return "won";
    case Result::Lost:
        return "lost";
    case Result::Stopped:
        return "stopped";
    }
    return "";
}

const char* BattleOutcome::difficultyName(int difficulty) {
    switch (difficulty) {
    case 1:
        return "easy";
    case 2:
        return "normal";
    case 3:
        return "hard";
    default:
        return "?";
    }
}
