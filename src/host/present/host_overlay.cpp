#include "host/present/host_overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pc/font.h"

namespace host {

namespace {

// The overlay's measures in font dots, each `scale` pixels across and down.
constexpr int kGlyphDots = 8;
constexpr int kPaddingAcross = 3;  // between a box's edge and its text, left and right
constexpr int kPaddingDown = 2;    // above and below the text
constexpr int kBoxHeight = kGlyphDots + 2 * kPaddingDown;
constexpr int kMargin = 4;       // between the picture's edge and a box
constexpr int kTrackTop = 4;     // the bar's track, from the box's top
constexpr int kTrackHeight = 4;  // half a glyph, level with the text's middle
constexpr int kLeastTrack = 8;   // a track any shorter is left out

// A glyph this many dots high in an output this many times as tall.
constexpr int kOutputPerGlyph = 25;

// Dark enough under white text on any of the CGA's colours, light enough to see the game through.
constexpr std::uint32_t kBoxColour = 0xB8000000;
constexpr std::uint32_t kTextColour = 0xFFFFFFFF;
constexpr std::uint32_t kTrackColour = 0xFF555555;
constexpr std::uint32_t kFilledColour = 0xFF55FFFF;

// The text as it is drawn: printable ASCII as it is, every other character as one '?' (the bytes
// that continue a UTF-8 character are passed over).
std::string asciiText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;
        shown += byte >= 0x20 && byte < 0x7F ? c : '?';
    }
    return shown;
}

// The most characters of text that fit in `width` pixels with the box's padding.
int charactersThatFit(int width, int scale) {
    return std::max(0, (width / scale - 2 * kPaddingAcross) / kGlyphDots);
}

int textBoxWidth(std::size_t characters, int scale) {
    return (static_cast<int>(characters) * kGlyphDots + 2 * kPaddingAcross) * scale;
}

// Where the bar's track goes across a bar `width` pixels wide whose text has `characters`: after
// the text and a padding's gap, to the padding at the right end. Its width is 0 when too short.
struct Track {
    int x = 0;
    int width = 0;
};
Track barTrack(std::size_t characters, int width, int scale) {
    const int x = textBoxWidth(characters, scale);
    const int right = width - kPaddingAcross * scale;
    if (right - x < kLeastTrack * scale) return {x, 0};
    return {x, right - x};
}

OverlayBitmap filledBitmap(int width, int height, std::uint32_t colour) {
    OverlayBitmap bitmap;
    if (width <= 0 || height <= 0) return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.dots.assign(static_cast<std::size_t>(width) * height, colour);
    return bitmap;
}

void fillRect(OverlayBitmap& bitmap, ScreenRect r, std::uint32_t colour) {
    const int right = std::min(r.x + r.width, bitmap.width);
    const int bottom = std::min(r.y + r.height, bitmap.height);
    for (int y = std::max(r.y, 0); y < bottom; ++y) {
        for (int x = std::max(r.x, 0); x < right; ++x)
            bitmap.dots[static_cast<std::size_t>(y) * bitmap.width + x] = colour;
    }
}

// `text` in the ROM font, its first glyph's top-left dot at (x, y).
void drawText(OverlayBitmap& bitmap, std::string_view text, int x, int y, int scale) {
    const pc::Font8x8& font = pc::cp437Font();
    for (const char c : asciiText(text)) {
        const pc::Glyph& glyph = font[static_cast<unsigned char>(c)];
        for (int row = 0; row < kGlyphDots; ++row) {
            for (int column = 0; column < kGlyphDots; ++column) {
                if ((glyph[static_cast<std::size_t>(row)] >> (7 - column) & 1) == 0) continue;
                fillRect(bitmap, {x + column * scale, y + row * scale, scale, scale}, kTextColour);
            }
        }
        x += kGlyphDots * scale;
    }
}

}  // namespace

std::string playTimeText(double seconds) {
    // Kept well inside what the count of seconds can hold; a time that is no number is none.
    const double whole = seconds > 0 ? std::floor(std::min(seconds, 1e15)) : 0;
    const auto total = static_cast<long long>(whole);
    const long long hours = total / 3600;
    const int minutes = static_cast<int>(total / 60 % 60);
    const int secs = static_cast<int>(total % 60);
    char text[48];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    return text;
}

std::string positionText(const PlayPosition& position) {
    std::string text = playTimeText(position.at_s);
    if (position.length_s > 0) text += " / " + playTimeText(position.length_s);
    if (position.paused) {
        text += "  paused";
    } else if (position.speed != 1) {
        char speed[32];
        std::snprintf(speed, sizeof speed, "  x%.3g", position.speed);
        text += speed;
    }
    return text;
}

int overlayScale(int outputHeight) {
    return std::max(1, outputHeight / (kOutputPerGlyph * kGlyphDots));
}

OverlayLook layOutOverlay(const HostOverlay& overlay, ScreenRect picture, int scale) {
    OverlayLook look;
    look.scale = std::max(scale, 1);
    const int s = look.scale;
    const int margin = kMargin * s;
    const int boxHeight = kBoxHeight * s;
    const int across = picture.width - 2 * margin;
    if (across <= 0 || picture.height - 2 * margin < boxHeight) return look;
    const int fitting = charactersThatFit(across, s);
    look.noteText = asciiText(overlay.note).substr(0, static_cast<std::size_t>(fitting));
    if (!look.noteText.empty()) {
        look.noteBox = {picture.x + margin, picture.y + margin,
                        textBoxWidth(look.noteText.size(), s), boxHeight};
    }
    if (overlay.position && fitting > 0) {
        const PlayPosition& p = *overlay.position;
        look.barText = positionText(p).substr(0, static_cast<std::size_t>(fitting));
        look.barBox = {picture.x + margin, picture.y + picture.height - margin - boxHeight, across,
                       boxHeight};
        const Track track = barTrack(look.barText.size(), across, s);
        if (p.length_s > 0) {
            const double done = std::clamp(p.at_s / p.length_s, 0.0, 1.0);
            // A position that is no number fills nothing.
            if (done > 0) look.barFilled = static_cast<int>(std::lround(done * track.width));
        }
    }
    return look;
}

OverlayBitmap drawNoteBox(std::string_view text, int scale) {
    scale = std::max(scale, 1);
    const std::string shown = asciiText(text);
    if (shown.empty()) return {};
    OverlayBitmap box =
        filledBitmap(textBoxWidth(shown.size(), scale), kBoxHeight * scale, kBoxColour);
    drawText(box, shown, kPaddingAcross * scale, kPaddingDown * scale, scale);
    return box;
}

OverlayBitmap drawPositionBar(std::string_view text, int width, int filled, int scale) {
    scale = std::max(scale, 1);
    OverlayBitmap bar = filledBitmap(width, kBoxHeight * scale, kBoxColour);
    if (bar.dots.empty()) return bar;
    const std::string shown = asciiText(text);
    drawText(bar, shown, kPaddingAcross * scale, kPaddingDown * scale, scale);
    const Track track = barTrack(shown.size(), width, scale);
    const int lit = std::clamp(filled, 0, track.width);
    const int top = kTrackTop * scale;
    const int height = kTrackHeight * scale;
    fillRect(bar, {track.x, top, lit, height}, kFilledColour);
    fillRect(bar, {track.x + lit, top, track.width - lit, height}, kTrackColour);
    return bar;
}

std::vector<OverlayPart> drawOverlay(const OverlayLook& look) {
    std::vector<OverlayPart> parts;
    if (look.noteBox.width > 0)
        parts.push_back({look.noteBox, drawNoteBox(look.noteText, look.scale)});
    if (look.barBox.width > 0) {
        parts.push_back({look.barBox, drawPositionBar(look.barText, look.barBox.width,
                                                      look.barFilled, look.scale)});
    }
    return parts;
}

// Red and blue are blended together, each in a half of the word, then green: (over × alpha +
// under × (255 − alpha)) / 255 for each, rounded, the division as (t + t / 256 + 1) / 256 (exact
// for every sum that can come).
std::uint32_t blendDot(std::uint32_t over, std::uint32_t under) {
    const std::uint32_t alpha = over >> 24;
    if (alpha == 0xFF) return over & 0xFFFFFF;
    if (alpha == 0) return under & 0xFFFFFF;
    const std::uint32_t rest = 0xFF - alpha;
    auto divided = [](std::uint32_t t, std::uint32_t mask) {
        return (t + (t >> 8 & mask)) >> 8 & mask;
    };
    const std::uint32_t redBlue = (over & 0xFF00FF) * alpha + (under & 0xFF00FF) * rest + 0x800080;
    const std::uint32_t green = (over & 0x00FF00) * alpha + (under & 0x00FF00) * rest + 0x008000;
    return divided(redBlue, 0xFF00FF) | (divided(green >> 8, 0xFF) << 8);
}

}  // namespace host
