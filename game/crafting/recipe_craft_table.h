#pragma once

// One product of the table `recipe_Craft`: made at once on the craft screen, or by its timed machine.
// `id` also names the machine and the material lines of the recipe.
struct Recipe_CraftTable {
    int id = 0;
    int item = 0;      // product item id
    int quantity = 0;  // product items per run
    int time = 0;      // base seconds of one machine run; the craft screen ignores it

    Recipe_CraftTable() = default;
    Recipe_CraftTable(int id, int item, int quantity, int time) : id(id), item(item), quantity(quantity), time(time) {}
};
