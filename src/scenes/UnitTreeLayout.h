#pragma once
// How the unit window's tree is wired, as its data file gives it: which unit each cell shows, which cells it
// needs, the lines leading into it, the level marks and the relearn price. The cells' places are nodes of
// the UnitShopWindow tree in the menu scene file.
#include <string>
#include <vector>

namespace varnhold {

struct UnitTreeLayout {
    struct Cell {
        std::string node;  // a node of the UnitShopWindow tree
        std::string unit;  // a unit name of the player's base
        bool root = false;
        std::vector<std::string> previous;  // earlier cells; any one learned opens this one
        std::vector<std::string> branches;  // image nodes filled when the cell is learned
    };
    struct Skill {
        std::string node;
        std::vector<std::string> previous;
        std::vector<std::string> branches;
    };
    struct Level {
        std::string node;
        int level = 0;  // a level index: the mark turns gold once the base reaches it
    };

    int priceRelearn = 30;
    float branchSeconds = 1.0f;
    std::vector<Cell> cells;
    Skill skill;
    std::vector<Level> levels;
};

}  // namespace varnhold
