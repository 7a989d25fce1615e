#pragma once

class View;

// One cell of the reward opener: the reward's picture and its amount.
struct RewardItem {
    View* cell = nullptr;
    View* itemImage = nullptr;
    View* quantity = nullptr;
};
