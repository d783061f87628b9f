// make_contact_sheet: renders every frame of a model file into one PNG grid.
//   make_contact_sheet MODEL.PXQ OUTPUT.png
// Each cell shows one frame, fitted by its own bounding box (frames live at
// very different places and sizes), drawn without jitter, and labelled with
// "frame/segments"; a frame the model leaves empty shows its label only.
#include "line_art_model.h"
#include "png_writer.h"
#include "raster.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Loads a model, draws its frames into a grid of equal cells on one raster and writes that as a
// PNG. main sizes the sheet from the frame count and places cells row by row, while drawCell
// scales and centres one frame below its label. The ink step runs once, after the last cell. The
// exit status is 2 for wrong usage and 1 for a fault.
constexpr int COLUMNS = 6;
constexpr int CELL_WIDTH = 240;
constexpr int CELL_HEIGHT = 180;
constexpr int GAP = 2;
constexpr int LABEL_HEIGHT = 16;
constexpr int MARGIN = 8;

constexpr Rgb BACKGROUND = {4, 4, 8};
constexpr Rgb CELL = {18, 16, 26};
constexpr Rgb INK = {255, 230, 255};
constexpr Rgb LABEL = {150, 140, 170};

void drawCell(Raster &sheet, const LineFrame &frame, int left, int top) {
    // Also guards the read of segments[0] below.
    if (frame.count <= 0 || frame.segments == nullptr) {
        return;
    }
    // Starts from a real point, not 0, which would stretch the box of a frame far from the origin.
    double minX = frame.segments[0].x1;
    double maxX = minX;
    double minY = frame.segments[0].y1;
    double maxY = minY;
    for (int i = 0; i < frame.count; ++i) {
        const LineSegment &s = frame.segments[i];
        minX = std::min({minX, s.x1, s.x2});
        maxX = std::max({maxX, s.x1, s.x2});
        minY = std::min({minY, s.y1, s.y2});
        maxY = std::max({maxY, s.y1, s.y2});
    }
    const double areaWidth = CELL_WIDTH - 2 * MARGIN;
    const double areaHeight = CELL_HEIGHT - LABEL_HEIGHT - 2 * MARGIN;
    // One scale for both axes keeps the proportions, and the smaller one makes both fit: a box of
    // 448 by 100 in the area of 224 by 148 gets 0.5. The floor of 1.0 avoids dividing by zero for
    // a purely horizontal or vertical frame.
    const double scale =
        std::min(areaWidth / std::max(1.0, maxX - minX), areaHeight / std::max(1.0, maxY - minY));
    // Half of the unused space goes on each side; the box above becomes 224 by 50, leaving 49 over
    // and under it.
    const double originX = left + MARGIN + (areaWidth - (maxX - minX) * scale) * 0.5;
    const double originY = top + LABEL_HEIGHT + MARGIN + (areaHeight - (maxY - minY) * scale) * 0.5;
    for (int i = 0; i < frame.count; ++i) {
        const LineSegment &s = frame.segments[i];
        addLine(sheet, originX + (s.x1 - minX) * scale, originY + (s.y1 - minY) * scale,
                originX + (s.x2 - minX) * scale, originY + (s.y2 - minY) * scale, 1.0f);
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_contact_sheet MODEL.PXQ OUTPUT.png\n");
        return 2;
    }
    LineArtModel *model = loadModel(argv[1]);
    if (model == nullptr) {
        std::fprintf(stderr, "make_contact_sheet: %s: cannot load the model file\n", argv[1]);
        return 1;
    }
    // Rounds up, so 13 frames take 3 rows.
    const int rows = (model->frameCount + COLUMNS - 1) / COLUMNS;
    // The extra GAP closes the right and bottom edges. A model without frames still gets one row
    // of background.
    Raster sheet = makeRaster(COLUMNS * (CELL_WIDTH + GAP) + GAP,
                              std::max(1, rows) * (CELL_HEIGHT + GAP) + GAP, BACKGROUND);
    for (int index = 0; index < model->frameCount; ++index) {
        const int left = GAP + (index % COLUMNS) * (CELL_WIDTH + GAP);
        const int top = GAP + (index / COLUMNS) * (CELL_HEIGHT + GAP);
        fillRect(sheet, left, top, CELL_WIDTH, CELL_HEIGHT, CELL);
        const LineFrame &frame = model->frames[index];
        const std::string label =
            std::to_string(index) + "/" + (frame.count > 0 ? std::to_string(frame.count) : "-");
        drawLabel(sheet, left + 5, top + 4, label, 2, LABEL);
        drawCell(sheet, frame, left, top);
    }
    inkLight(sheet, INK);
    // The raster needs nothing more from the model, and releasing it here covers both returns
    // below.
    releaseModel(model);
    ToolError error;
    if (!writePng(argv[2], sheet, error)) {
        std::fprintf(stderr, "make_contact_sheet: %s\n", describeError(error).c_str());
        return 1;
    }
    return 0;
}
