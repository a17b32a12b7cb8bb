// Label captions: text in a face, size and weight, as coverage to blend in the label's colour.
#pragma once

#include <string>

#include "platform/controls.h"

namespace platform {

// Renders text with the built-in substitute for the font's face. "MS Sans Serif" is drawn
// with a sans face and "Traditional Arabic" with a serif face, both embedded in the
// program; sizes are in points at 96 dots per inch. Empty or unrenderable text gives an
// empty image.
CaptionImage RenderCaption(const std::string& text, const Font& font);

}  // namespace platform
