#pragma once

#include <cstdint>
#include <string>

#include "pc/store64k.h"

namespace vortane {

// A variable of the image: its offset and how it is read. The variables themselves are listed as
// constants (image_variables.h, game_state_variables.h) and read with image.get(var::score).
template <std::uint16_t Offset>
struct ByteVar {
    static constexpr std::uint16_t offset = Offset;
};
template <std::uint16_t Offset>
struct WordVar {  // unsigned 16-bit
    static constexpr std::uint16_t offset = Offset;
};
template <std::uint16_t Offset>
struct SignedWordVar {
    static constexpr std::uint16_t offset = Offset;
};
// A length byte followed by up to Capacity characters.
template <std::uint16_t Offset, std::uint8_t Capacity>
struct TextVar {
    static constexpr std::uint16_t offset = Offset;
    static constexpr std::uint8_t capacity = Capacity;
};
// An area reached by offset arithmetic (records, buffers, icons).
template <std::uint16_t Offset, std::uint16_t Size>
struct Area {
    static constexpr std::uint16_t offset = Offset;
    static constexpr std::uint16_t size = Size;
    static_assert(Offset + Size <= 65536);
};

// The old program's data area: all game state at its fixed offsets, zero at load. It is backed
// by 64 KiB so that every 16-bit offset lies inside it; the program uses the first 55,556 bytes.
class LegacyImage {
  public:
    static constexpr std::uint32_t kUsedBytes = 55556;

    std::uint8_t imageByte(std::uint16_t offset) const { return store_.byte(offset); }
    std::uint16_t imageWord(std::uint16_t offset) const { return store_.word(offset); }
    void setImageByte(std::uint16_t offset, std::uint8_t value) { store_.setByte(offset, value); }
    void setImageWord(std::uint16_t offset, std::uint16_t value) { store_.setWord(offset, value); }

    template <std::uint16_t O>
    std::uint8_t get(ByteVar<O>) const {
        return imageByte(O);
    }
    template <std::uint16_t O>
    void set(ByteVar<O>, std::uint8_t v) {
        setImageByte(O, v);
    }

    template <std::uint16_t O>
    std::uint16_t get(WordVar<O>) const {
        return imageWord(O);
    }
    template <std::uint16_t O>
    void set(WordVar<O>, std::uint16_t v) {
        setImageWord(O, v);
    }

    template <std::uint16_t O>
    std::int16_t get(SignedWordVar<O>) const {
        return static_cast<std::int16_t>(imageWord(O));
    }
    template <std::uint16_t O>
    void set(SignedWordVar<O>, std::int16_t v) {
        setImageWord(O, static_cast<std::uint16_t>(v));
    }

    // The characters of a length-prefixed text (at most its capacity, whatever the length byte).
    template <std::uint16_t O, std::uint8_t C>
    std::string get(TextVar<O, C>) const {
        std::string text;
        const std::uint8_t length = imageByte(O) < C ? imageByte(O) : C;
        for (std::uint8_t i = 1; i <= length; ++i)
            text += static_cast<char>(imageByte(static_cast<std::uint16_t>(O + i)));
        return text;
    }

    pc::Store64k& store() { return store_; }
    const pc::Store64k& store() const { return store_; }

  private:
    pc::Store64k store_;
};

}  // namespace vortane
