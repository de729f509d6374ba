#pragma once

#include <cstdint>
#include <string>

class GameBLL;

// A CRC-32 of what a battle's outcome is made of, and nothing else: the lives, the battle
// money, the current wave, every enemy of the running wave (in list order) with its hit points
// and its position, every tower of the battle's model (in the order they were built) with its
// kind, level, tile and targeting choice, and the stars
// written into the level record. Hit points and positions enter with their exact float bits,
// so two runs agree only when they played exactly the same battle. Depth order, pictures,
// animations, sounds and the player's wallet do not enter.
class BattleDigest {
public:
    static std::uint32_t of(const GameBLL* battle);
    // Eight lower-case hex digits, the form the replay files carry.
    static std::string text(std::uint32_t digest);
    // The digest back from its text; false when `text` is not eight hex digits.
    static bool parse(const std::string& text, std::uint32_t& digest);
};
