#pragma once

// What a timed offer grants; saved and authored as its number.
enum class OfferType { MineBoost = 0, AgeBoost = 1, Gold = 2, Clothes = 3, Chest = 4 };
