#pragma once

// Settings shared by a view and everything under it: transparency multiplies down the tree;
// a group that is not interactable disables every button in it; a group that blocks raycasts
// catches presses over its own rect, and one that does not lets presses through its subtree.
struct PanelGroup {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
