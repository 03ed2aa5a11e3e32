#pragma once

namespace vortane {

struct Context;

// Every cell of the screen in the multiplication pattern: pixel p of row y has colour
// (p × (y + 1)) mod 16. One setCell per cell.
void drawBackdrop(Context& ctx);

// The red and blue bands of the attract picture and the product banner's four fields between
// them; the rows between the bands keep the backdrop.
void drawAttractFrame(Context& ctx);

}  // namespace vortane
