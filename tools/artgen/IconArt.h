#pragma once

#include "Sdf.h"

#include <string>
#include <vector>

namespace art {

// Names of the pictograms drawn on buttons.
const std::vector<std::string>& IconNames();

// The pictogram `name` as a shape filling a square of `size` pixels whose
// top-left corner is at `origin`.
Sdf IconShape(const std::string& name, float size, Vec2 origin = {});

} // namespace art
