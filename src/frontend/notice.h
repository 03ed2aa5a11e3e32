#pragma once

namespace vortane {

struct Context;

// The shareware notice: a red screen with a cyan border, the two boxes and the side panels.
void showNotice(Context& ctx);
void showNoticeColumns(Context& ctx);

}  // namespace vortane
