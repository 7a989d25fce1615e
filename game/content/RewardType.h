#pragma once

// What a reward slot gives; saved as its number in the wheel's lists.
enum class RewardType { Gold = 0, Collection = 1, Clothes = 2, Chest = 3, Ticket = 4 };
