// The graphic pointer on a screen surface: DefaultArrow's pixels, the
// save-under image, clipping at every edge (negative positions too), the
// visibility rules, redraw, limits and the surface's row functions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "input/cursor.h"
#include "input/timer.h"
#include "tests/support/fixture.h"

namespace {

constexpr int kW = 320, kH = 200;
constexpr int kGuard = 4096;
constexpr uint8_t kGuardByte = 0xA5;

// The arrow as the table of the pointer's design gives it, relative to the
// pointer's position: per row, runs of (first column, colours).
struct ArrowRun {
    int row, column;
    std::vector<uint8_t> colours;
};
std::vector<ArrowRun> ArrowRuns() {
    std::vector<ArrowRun> runs;
    for (int row = 0; row <= 8; ++row) {
        std::vector<uint8_t> c(row + 1, 15);
        c.push_back(0);
        c.push_back(0);
        runs.push_back({row, 0, c});
    }
    runs.push_back({9, 0, {15, 15, 0, 0, 15, 15, 0, 0, 0, 0, 0}});
    runs.push_back({10, 0, {0, 0, 0}});
    runs.push_back({10, 4, {0, 15, 15, 0}});
    runs.push_back({11, 5, {15, 15, 0}});
    runs.push_back({12, 6, {15, 15, 0}});
    runs.push_back({13, 6, {0, 0, 0}});
    return runs;
}

// Counts the row writes and reads that reach the surface.
int writes = 0, reads = 0;
void CountingWriteRow(int16_t x, int16_t y, int16_t n, const uint8_t* src, const ScreenSurface* s) {
    ++writes;
    LinearWriteRow(x, y, n, src, s);
}
void CountingReadRow(int16_t x, int16_t y, int16_t n, uint8_t* dst, const ScreenSurface* s) {
    ++reads;
    LinearReadRow(x, y, n, dst, s);
}

uint8_t Background(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 13 + 1); }

// A 320 x 200 surface with guard bytes before and after it.
class CursorTest : public ::testing::Test {
protected:
    std::vector<uint8_t> memory = std::vector<uint8_t>(kGuard + kW * kH + kGuard, kGuardByte);
    ScreenSurface surface;
    ShapeHolder arrow{DefaultArrow};
    TimerClass timer;  // constructed before the pointer, which registers on it
    CursorClass* pointer = nullptr;

    void SetUp() override {
        InitLinearSurface(surface, memory.data() + kGuard, kW, kH, kW);
        surface.writeRow = CountingWriteRow;
        surface.readRow = CountingReadRow;
        FillBackground();
        pointer = new CursorClass(&surface, timer);
        pointer->hotX = 1;
        pointer->hotY = 0;
        pointer->SetShape(&arrow);
        pointer->SetLimits(0, 0, 319, 199);
        writes = reads = 0;
    }
    void TearDown() override { delete pointer; }

    void FillBackground() {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) Pixel(x, y) = Background(x, y);
    }
    uint8_t& Pixel(int x, int y) { return memory[kGuard + y * kW + x]; }

    // The screen expected with the arrow at (px, py) over the background;
    // positions wrap as 16-bit numbers.
    std::vector<uint8_t> Expected(int16_t px, int16_t py) {
        std::vector<uint8_t> screen(kW * kH);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) screen[y * kW + x] = Background(x, y);
        for (const ArrowRun& run : ArrowRuns()) {
            const auto y = static_cast<int16_t>(py + run.row);
            for (size_t i = 0; i < run.colours.size(); ++i) {
                const auto x = static_cast<int16_t>(px + run.column + static_cast<int>(i));
                if (x >= 0 && x < kW && y >= 0 && y < kH) screen[y * kW + x] = run.colours[i];
            }
        }
        return screen;
    }
    std::vector<uint8_t> Screen() const {
        return std::vector<uint8_t>(memory.begin() + kGuard, memory.begin() + kGuard + kW * kH);
    }
    bool GuardsIntact() const {
        for (int i = 0; i < kGuard; ++i)
            if (memory[i] != kGuardByte || memory[kGuard + kW * kH + i] != kGuardByte) return false;
        return true;
    }
};

TEST_F(CursorTest, DefaultArrowIsTheTableIn161Bytes) {
    EXPECT_EQ(ShapeSize(DefaultArrow), 160);
    EXPECT_EQ(DefaultArrow[160], kShapeEnd);
    pointer->SetPos(100, 50);
    pointer->Show();
    EXPECT_EQ(Screen(), Expected(100, 50));
    int covered = 0;
    for (const ArrowRun& run : ArrowRuns()) covered += static_cast<int>(run.colours.size());
    EXPECT_EQ(covered, 90);
    EXPECT_EQ(writes, 15);  // one write per run: the skips touch nothing
    EXPECT_EQ(reads, 15);
}

struct EdgeCase {
    const char* name;
    int16_t x, y;
};
class CursorEdgeTest : public CursorTest, public ::testing::WithParamInterface<EdgeCase> {};

// Wherever the pointer is, it draws only its on-screen pixels, touches
// nothing outside the screen memory, and hiding it restores the screen.
TEST_P(CursorEdgeTest, DrawsOnlyOnScreenAndRestoresExactly) {
    const EdgeCase p = GetParam();
    pointer->SetPos(p.x, p.y);
    pointer->Show();
    EXPECT_EQ(Screen(), Expected(p.x, p.y));
    EXPECT_TRUE(GuardsIntact());
    pointer->Hide();
    EXPECT_EQ(Screen(), Expected(-100, -100));  // the background alone
    EXPECT_TRUE(GuardsIntact());
}

INSTANTIATE_TEST_SUITE_P(Positions, CursorEdgeTest,
                         ::testing::Values(EdgeCase{"RightmostColumn", 319, 100},     // cut to column 319
                                           EdgeCase{"PartlyBelowTheBottom", 0, 195},  // rows 5-13 below the screen
                                           EdgeCase{"TopLeftCorner", 0, 0}, EdgeCase{"BottomRow", 315, 199},
                                           EdgeCase{"OneLeftOfTheScreen", -1, 0}, EdgeCase{"AboveAndLeft", -3, -2},
                                           EdgeCase{"FarLeft", -20, 100}, EdgeCase{"FarAbove", 100, -20},
                                           EdgeCase{"RightOfTheScreen", 320, 100}, EdgeCase{"BelowTheScreen", 100, 200},
                                           EdgeCase{"MostNegative", -32768, -32768},
                                           EdgeCase{"MostPositive", 32767, 32767},
                                           EdgeCase{"MostPositiveColumn", 32767, 100}),
                         probe::CaseName());

TEST_F(CursorTest, RightEdgeTouchesOnlyColumn319) {
    pointer->SetPos(319, 100);
    pointer->Show();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (Pixel(x, y) != Background(x, y)) {
                EXPECT_EQ(x, 319);
                EXPECT_TRUE(y >= 100 && y <= 110) << y;
            }
    // Only the row's first run can start on screen; its save-under image
    // holds the one byte of column 319 for rows 100..110.
    pointer->Hide();
    EXPECT_EQ(Screen(), Expected(-100, -100));
}

TEST_F(CursorTest, ShowTwiceDrawsOnceAndHideTwiceRestoresOnce) {
    pointer->SetPos(40, 40);
    pointer->Show();
    const int drawn = writes;
    pointer->Show();
    EXPECT_EQ(writes, drawn);
    pointer->Hide();
    const int restored = writes;
    EXPECT_GT(restored, drawn);
    pointer->Hide();
    EXPECT_EQ(writes, restored);
}

TEST_F(CursorTest, HideRestoresWhereTheShapeWasDrawnNotWhereItIsNow) {
    pointer->SetPos(30, 30);
    pointer->Show();
    pointer->SetPos(10, 10);  // no redraw in between
    pointer->Hide();
    EXPECT_EQ(Screen(), Expected(-100, -100));
}

TEST_F(CursorTest, TimerRedrawMovesTheShapeOnlyWhenThePositionChanged) {
    pointer->SetPos(50, 50);
    pointer->Show();
    pointer->SetPos(60, 70);
    timer.RunCallbacks();  // the constructor registered the redraw
    EXPECT_EQ(Screen(), Expected(60, 70));
    EXPECT_EQ(pointer->drawnX, 60);
    EXPECT_EQ(pointer->drawnY, 70);
    writes = 0;
    timer.RunCallbacks();
    EXPECT_EQ(writes, 0);
    pointer->Hide();
    EXPECT_EQ(Screen(), Expected(-100, -100));
}

TEST_F(CursorTest, RedrawOfAHiddenPointerOnlyRecordsThePosition) {
    pointer->SetPos(12, 34);
    pointer->Redraw();
    EXPECT_EQ(writes + reads, 0);
    EXPECT_EQ(pointer->drawnX, 12);
    EXPECT_EQ(pointer->drawnY, 34);
}

TEST_F(CursorTest, DrawingUnderAVisiblePointerComesBackWhenItMoves) {
    pointer->SetPos(50, 50);
    pointer->Show();
    Pixel(50, 51) = 99;  // drawn over the pointer
    pointer->SetPos(200, 100);
    pointer->Redraw();
    EXPECT_EQ(Pixel(50, 51), Background(50, 51));
}

TEST_F(CursorTest, SetShapeOnAVisiblePointerRedrawsIt) {
    static const uint8_t dot[] = {kShapeRun, 0, 1, 42, kShapeEnd};
    ShapeHolder dotHolder{dot};
    pointer->SetPos(20, 20);
    pointer->Show();
    pointer->SetShape(&dotHolder);
    std::vector<uint8_t> expected = Expected(-100, -100);
    expected[20 * kW + 20] = 42;
    EXPECT_EQ(Screen(), expected);
    EXPECT_EQ(pointer->saveUnderSize, 5);
    ShapeHolder none;
    pointer->SetShape(&none);  // no shape: the dot stays in use
    EXPECT_EQ(pointer->shapeHolder, &dotHolder);
    EXPECT_EQ(Screen(), expected);
    pointer->Hide();
    EXPECT_EQ(Screen(), Expected(-100, -100));
}

TEST_F(CursorTest, MoveByHoldsThePositionWithinTheLimits) {
    pointer->SetLimits(10, 20, 100, 80);
    pointer->SetPos(50, 50);
    pointer->MoveBy(-100, 5);
    EXPECT_EQ(pointer->x, 10);
    EXPECT_EQ(pointer->y, 55);
    pointer->MoveBy(500, 500);
    EXPECT_EQ(pointer->x, 100);
    EXPECT_EQ(pointer->y, 80);
    pointer->busy = 1;  // moves during a redraw are dropped
    pointer->MoveBy(-5, -5);
    EXPECT_EQ(pointer->x, 100);
    EXPECT_EQ(pointer->y, 80);
}

TEST_F(CursorTest, SetLimitsSwapsReversedCornersAndClamps) {
    pointer->SetPos(400, -5);
    pointer->SetLimits(319, 199, 0, 0);
    EXPECT_EQ(pointer->limitX1, 0);
    EXPECT_EQ(pointer->limitY1, 0);
    EXPECT_EQ(pointer->limitX2, 319);
    EXPECT_EQ(pointer->limitY2, 199);
    EXPECT_EQ(pointer->x, 319);
    EXPECT_EQ(pointer->y, 0);
}

TEST(ScreenSurfaceTest, PixelFunctionsTreatNegativeCoordinatesAsOutside) {
    std::vector<uint8_t> pixels(kW * kH, 3);
    ScreenSurface s;
    InitLinearSurface(s, pixels.data(), kW, kH, kW);
    EXPECT_EQ(s.getPixel(-1, 0, &s), -1);
    EXPECT_EQ(s.getPixel(0, -1, &s), -1);
    EXPECT_EQ(s.getPixel(319, 199, &s), 3);
    s.putPixel(320, 0, 9, &s);
    s.putPixel(-1, 1, 9, &s);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 9), 0);
    s.putPixel(5, 6, 0x1FF, &s);  // the low byte of the colour
    EXPECT_EQ(s.getPixel(5, 6, &s), 0xFF);
}

// The row functions stay inside the surface's width even when the rows are
// longer (stride > width), and cut runs that begin left of the surface.
TEST(ScreenSurfaceTest, RowFunctionsClipAtEveryEdge) {
    constexpr int w = 10, h = 4, stride = 16;
    std::vector<uint8_t> pixels(stride * h, 0);
    ScreenSurface s;
    InitLinearSurface(s, pixels.data(), w, h, stride);
    s.fillRow(7, 1, 10, 5, &s);
    s.fillRow(-3, 2, 5, 6, &s);
    s.fillRow(0, 4, 5, 7, &s);
    s.fillRow(0, -1, 5, 7, &s);
    s.fillRow(10, 0, 5, 7, &s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < stride; ++x) {
            uint8_t want = 0;
            if (y == 1 && x >= 7 && x < 10) want = 5;
            if (y == 2 && x < 2) want = 6;
            EXPECT_EQ(pixels[y * stride + x], want) << x << "," << y;
        }

    const uint8_t source[5] = {1, 2, 3, 4, 5};
    s.writeRow(-2, 3, 5, source, &s);
    EXPECT_EQ(pixels[3 * stride + 0], 3);
    EXPECT_EQ(pixels[3 * stride + 2], 5);
    EXPECT_EQ(pixels[3 * stride + 3], 0);

    uint8_t destination[5] = {9, 9, 9, 9, 9};
    s.readRow(-2, 3, 5, destination, &s);
    EXPECT_EQ(std::vector<uint8_t>(destination, destination + 5), (std::vector<uint8_t>{9, 9, 3, 4, 5}));
    uint8_t right[4] = {9, 9, 9, 9};
    s.readRow(8, 1, 4, right, &s);
    EXPECT_EQ(std::vector<uint8_t>(right, right + 4), (std::vector<uint8_t>{5, 5, 9, 9}));
}

}  // namespace
