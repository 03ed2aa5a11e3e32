#pragma once

#include <cstdint>

#include "pc/far_address.h"
#include "state/legacy_image.h"

namespace vortane {

// A banner buffer's reference in the image: the image's own segment word, then the buffer's
// image offset. Only the offset is used; the segment word keeps the legacy layout.
struct BannerRef {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

template <std::uint16_t O>
BannerRef bannerRef(const LegacyImage& image, Area<O, 4>) {
    return {image.imageWord(O), image.imageWord(static_cast<std::uint16_t>(O + 2))};
}

template <std::uint16_t O>
void setBannerRef(LegacyImage& image, Area<O, 4>, std::uint16_t buffer) {
    image.setImageWord(O, pc::segment::kLegacyImage);
    image.setImageWord(static_cast<std::uint16_t>(O + 2), buffer);
}

}  // namespace vortane
