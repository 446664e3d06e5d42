#pragma once

namespace tvx {

class Storepoint;

// Fills the first storepoint of a new project, after its start and data
// date are set: the cost accounts "Total Project" with "Category 1" to
// "Category 5"; activity "10" lasting 10 working days from the start date;
// the codes "Project", "Phase", "Responsibility" and "Area/Location" with
// the values "Value 1" to "Value 3", and "Color" with one value per hue of
// the Material palette, coloured with its 500 shade.
void populate_new_storepoint(Storepoint& storepoint);

} // namespace tvx
