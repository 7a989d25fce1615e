#pragma once

// The body slot a clothes item is worn on; also its entry in the saved equipped list.
enum class ClothesType { Head = 0, Top = 1, Bottom = 2 };
