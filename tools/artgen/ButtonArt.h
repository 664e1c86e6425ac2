#pragma once

#include "Image.h"

#include <string>

namespace art {

// The colour family of a button: its face gradient and the darker lip
// under it that makes it look pressable.
struct ButtonTheme {
    Color top, bottom, lip, glyphShadow;
};

ButtonTheme Theme(const std::string& name); // green, blue, orange, red, purple, gray

// A round button with a pictogram (see IconArt) on it; `diameter` includes the lip.
Image RoundButton(const ButtonTheme& theme, const std::string& icon, int diameter);
// A wide rounded button without a label (labels are localised texts).
Image WideButton(const ButtonTheme& theme, int width, int height);

} // namespace art
