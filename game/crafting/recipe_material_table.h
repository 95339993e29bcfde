#pragma once

// One material line of the table `recipe_Material`. A recipe has one line per material, so ids
// repeat; a recipe's lines are all lines with its id, in table order (possibly none).
struct Recipe_MaterialTable {
    int id = 0;        // recipe id
    int item = 0;      // material item id
    int quantity = 0;  // consumed per run

    Recipe_MaterialTable() = default;
    Recipe_MaterialTable(int id, int item, int quantity) : id(id), item(item), quantity(quantity) {}
};
