#pragma once

// Which yield factors a multiplier or boost acts on.
enum class MultiplierType { Mines = 0, Ages = 1 };
