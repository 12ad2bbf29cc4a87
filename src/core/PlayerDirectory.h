#pragma once

#include <cstdint>
#include <optional>

namespace kv {

class Player;

// How a world object finds the players a message or an event names: by server node or by num
// (-1 the local player, else an opponent's slot). Game keeps the players and answers.
class PlayerDirectory {
public:
    // The num of the connected player with that node, or nothing.
    virtual std::optional<int> getNumByNode(std::int16_t node) const = 0;
    // The local player for num -1, the opponent in that slot, or nothing.
    virtual Player* playerByNum(int num) = 0;

protected:
    ~PlayerDirectory() = default;
};

} // namespace kv
