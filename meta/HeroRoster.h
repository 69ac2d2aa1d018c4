#pragma once
// The heroes a carousel turns through: one entry per hero type in use, holding the player's state
// id for it (type x 100 + level; level 0 is a hero not yet owned), and the purchase that summons
// or upgrades the shown one. The main menu and the level panel share it.
#include <string>
#include <vector>

namespace zk {

class HeroRoster {
public:
    // Entries from the hero table's types in use and the player's owned heroes.
    void Build();

    int modelCount() const { return static_cast<int>(modelAllStateIds.size()); }
    int CurrentId() const;
    int CurrentType() const { return CurrentId() / 100; }
    int CurrentLevel() const { return CurrentId() % 100; }
    bool CurrentOwned() const { return CurrentLevel() > 0; }

    // Kept inside the list, whatever was stored or asked for.
    void SetModelIndex(int index);
    // The entry of a hero type; -1 when the type is not in the list.
    int IndexOfType(int type) const;
    void TurnLeft();
    void TurnRight();
    // Replaces the entry of the same type (after a summon or an upgrade elsewhere).
    void UpgradeModel(int modelId);

    // The cost of summoning the shown hero, or of its next level: currency name and amount.
    struct Cost {
        std::string type;
        int count = 0;
    };
    Cost NextCost() const;
    // Pays the next cost and raises the shown hero one level. False, with nothing taken, when the
    // player cannot pay, the hero is at its top level, or the currency is one no record holds.
    bool UpgradeModelEvent();

    std::vector<int> modelAllStateIds;
    int modelIndex = 0;
};

// Helpers the hero screens share.
struct ToolController {
    // How many further levels (or the summon) the player's coins and jewels pay for now.
    static int GetTipCounnt(int modelStateId);
    // The amount of a currency the player holds; -1 (logged once) for a name no record holds.
    static int Balance(const std::string& currency);
};

}  // namespace zk
