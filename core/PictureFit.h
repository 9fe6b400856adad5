// Proportional fit of a picture into a box: scaled up or down keeping the aspect
// ratio, each side truncated to whole pixels, placed at the box's top-left corner.
#pragma once

namespace kestrix {

struct Size { int width = 0, height = 0; };

Size FitProportional(Size picture, Size box);

}  // namespace kestrix
