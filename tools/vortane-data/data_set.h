#pragma once

#include <map>
#include <string>
#include <vector>

#include "vortane-data/source_location.h"

// The stand-in data set as its sources say it, before it becomes bytes; also what a block
// decodes back into, so that the two can be compared and printed alike.
namespace vortane::data_tool {

// A picture, one character per pixel (palette.h), two pixels to a cell, row 0 at the top.
struct GridRow {
    std::string pixels;
    Location at;
};

struct Grid {
    Location at;  // the header line
    std::vector<GridRow> rows;
    std::vector<std::string> notes;  // what a decoded icon could not show as pixels
};

struct PathStep {
    int dx = 0;
    int dy = 0;
    int slot = 0;
    Location at;
};

struct Formation {
    char letter = 0;
    Location at;
    std::map<int, Grid> icons;  // by slot
    bool hasFrames = false;
    std::vector<int> frames;
    Location framesAt;
    std::vector<PathStep> path;
};

struct WarbleTone {
    int hz = 0;
    Location at;
};

struct WarbleStep {
    int tone = 0;    // index into the tones
    int border = 0;  // border colour 0..15
    Location at;
};

struct Warble {
    Location at;
    std::vector<WarbleTone> tones;
    std::vector<WarbleStep> steps;  // steps 1..32 in order
};

struct RowOffset {
    int rows = 0;
    Location at;
};

struct DataSet {
    std::map<char, Formation> formations;
    bool hasWarble = false;
    Warble warble;
    bool hasStatusIcons = false;
    Location statusIconsAt;
    std::map<int, Grid> statusIcons;  // by number 0..17
    bool hasRowOffsets = false;
    Location rowOffsetsAt;
    std::map<int, RowOffset> rowOffsets;  // bouncer slots 2..4
};

}  // namespace vortane::data_tool
