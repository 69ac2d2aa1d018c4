#pragma once
// What one day of the sign-in cycle gives a player who owns the given heroes: each element of the
// day's rewards read against the reward and hero tables, for the cards to show and the reward
// box to grant.
#include <optional>
#include <string>
#include <vector>

#include "foundation/ItemType.h"

namespace zk {

struct SignInDayReward {
    std::string icon;
    int amount = 0;
    std::string name;
    int hero = 0;                   // the hero granted; 0 when an item is
    std::optional<ItemType> item;   // the item granted; nothing for a hero or a broken row
};

// Elements that are not numbers, name a missing reward or lack their amount are logged (naming
// the table, day and column) and left out.
std::vector<SignInDayReward> SignInDayRewards(int day, const std::vector<int>& ownedHeroes);

// Grants one element to the player record.
void GrantSignInReward(const SignInDayReward& reward);

}  // namespace zk
