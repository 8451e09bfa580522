// The info panel's cells drawn with exactly the calls the program makes: the
// cell face painted once into a bitmap, copied three times, labels on top.
#include <gtest/gtest.h>

#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Colours as the drawing calls take them. The checks read surface pixels instead and use the
// fixture's constants; 130 is the 0x82 of dark_grey.
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(130, 130, 130);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The system font's metrics make x_text 56 and y_text 16: cells 72 x 55.
constexpr int x_text = 56, y_text = 16;
// 56 + 16 gives the width of 72 and 2 * 16 + 23 the height of 55.
constexpr int Info_Dim_X = x_text + 16, Info_Dim_Y = 2 * y_text + 23;

// The cell face, call for call; every call that can fail is checked.
HBITMAP GenerateInfoBM(HDC hdcWindow) {
    // Made from the window's context, because hdcMem still holds a monochrome bitmap. The caller
    // owns the result and must delete it.
    HBITMAP hBM_Info = CreateCompatibleBitmap(hdcWindow, Info_Dim_X, Info_Dim_Y);
    HDC hdcMem = CreateCompatibleDC(hdcWindow);
    EXPECT_TRUE(hBM_Info && hdcMem);
    SelectObject(hdcMem, hBM_Info);
    HBRUSH hBrush = CreateSolidBrush(kLightGrey);
    // Keeps the brush the context came with, for the check near the end.
    HBRUSH hOldBrush = HBRUSH(SelectObject(hdcMem, hBrush));
    SelectObject(hdcMem, GetStockObject(BLACK_PEN));
    // Draws the black border and fills the whole face in one call.
    Rectangle(hdcMem, 0, 0, Info_Dim_X, Info_Dim_Y);

    // The pen that comes back here is the stock black one, so it is not deleted. From the next
    // change on, the returned pen is one made here and is deleted as soon as it is out of the
    // context.
    SelectObject(hdcMem, CreatePen(PS_SOLID, 2, kDarkGrey));
    // The frame lies just inside the border, in columns 1, 2, 69, 70 and rows 1, 2, 52, 53. The
    // brush paints the inside light grey again.
    Rectangle(hdcMem, 1, 1, Info_Dim_X - 1, Info_Dim_Y - 1);

    EXPECT_TRUE(DeleteObject(SelectObject(hdcMem, CreatePen(PS_SOLID, 2, kWhite))));
    // White goes over the dark frame from (1, 53) up to (1, 1) and then right. The end point (70,
    // 1) is left out and stays dark grey.
    MoveTo(hdcMem, 1, Info_Dim_Y - 2);
    LineTo(hdcMem, 1, 1);
    LineTo(hdcMem, Info_Dim_X - 2, 1);

    EXPECT_TRUE(DeleteObject(SelectObject(hdcMem, CreatePen(PS_SOLID, 2, kDarkGrey))));
    // The shadow runs along rows 47 and 48 from column 8, then up columns 64 and 65 to row 12, as
    // its end at row 11 is left out.
    MoveTo(hdcMem, 8, 2 * y_text + 15);
    LineTo(hdcMem, x_text + 8, 2 * y_text + 15);
    LineTo(hdcMem, x_text + 8, 11);

    EXPECT_TRUE(DeleteObject(SelectObject(hdcMem, CreatePen(PS_SOLID, 2, kWhite))));
    // Has to follow the shadow: both start at (8, 47), and the pixel must end up white. The top
    // line stops at column 63, one short of the shadow's column.
    MoveTo(hdcMem, 8, 2 * y_text + 15);
    LineTo(hdcMem, 8, 9);
    LineTo(hdcMem, x_text + 8, 9);

    // The brush a new context starts with is a stock object, so it needs no putting back and
    // another stock brush may take the place of hBrush.
    EXPECT_EQ(hOldBrush, HBRUSH(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DeleteObject(SelectObject(hdcMem, GetStockObject(BLACK_BRUSH))));
    EXPECT_TRUE(DeleteObject(SelectObject(hdcMem, GetStockObject(BLACK_PEN))));
    // Releases the bitmap, so that it is in no context when the caller selects it into another.
    EXPECT_TRUE(DeleteDC(hdcMem));
    return hBM_Info;
}

// Draws the whole bitmap at a logical position, taking its size from the bitmap itself.
void DrawBitmap(HDC hdc, HBITMAP hBitmap, int xStart, int yStart) {
    HDC hdcMem = CreateCompatibleDC(hdc);
    SelectObject(hdcMem, hBitmap);
    // Both contexts must measure alike, or the logical size and origin worked out below would not
    // describe the same pixels.
    SetMapMode(hdcMem, GetMapMode(hdc));
    BITMAP bm;
    EXPECT_EQ(GetObject(hBitmap, sizeof(BITMAP), &bm), int(sizeof(BITMAP)));
    POINT ptSize{bm.bmWidth, bm.bmHeight};
    // BitBlt takes logical units while a BITMAP gives pixels. With the default mapping mode and
    // the origin at (0, 0), 72 x 55 stays as it is.
    DPtoLP(hdc, &ptSize, 1);
    POINT ptOrg{0, 0};
    DPtoLP(hdcMem, &ptOrg, 1);
    EXPECT_TRUE(BitBlt(hdc, xStart, yStart, ptSize.x, ptSize.y, hdcMem, ptOrg.x, ptOrg.y, SRCCOPY));
    // Frees the bitmap for the next call, which selects it into a new context.
    DeleteDC(hdcMem);
}

// A position inside one cell and the surface pixel wanted there; the test adds the cell's offset.
struct Expected {
    int x, y;
    uint32_t pixel;
    const char* what;
};

// Pixels of one cell. The 2-pixel lines land on the coordinates the panel
// gives (y 47 and 9, x 64 and 8) and on the next row or column below or to
// the right; the frames keep inside the black border.
const std::vector<Expected> cell_pixels = {
    {0, 0, black, "border, top left"},
    {71, 0, black, "border, top right"},
    {0, 54, black, "border, bottom left"},
    {71, 54, black, "border, bottom right"},
    {35, 54, black, "border, bottom"},
    {71, 27, black, "border, right"},
    {1, 54, black, "border under the white left side"},
    {70, 27, dark_grey, "frame, right side"},
    {69, 27, dark_grey, "frame, right side inner column"},
    {35, 53, dark_grey, "frame, bottom side"},
    {35, 52, dark_grey, "frame, bottom side inner row"},
    {70, 1, dark_grey, "frame corner the white top line stops short of"},
    {1, 27, white, "white over the left side"},
    {2, 27, white, "white over the left side, second column"},
    {1, 53, white, "white left side to the bottom of the frame"},
    {35, 1, white, "white over the top side"},
    {35, 2, white, "white over the top side, second row"},
    {69, 1, white, "white top side to its last pixel"},
    {35, 47, dark_grey, "shadow under the value line"},
    {35, 48, dark_grey, "shadow under the value line, second row"},
    {64, 30, dark_grey, "shadow right of the text area"},
    {65, 30, dark_grey, "shadow right of the text area, second column"},
    {64, 48, dark_grey, "shadow corner"},
    {65, 48, dark_grey, "shadow corner, outer pixel"},
    {8, 9, white, "highlight corner"},
    {8, 30, white, "highlight left of the text area"},
    {9, 30, white, "highlight left of the text area, second column"},
    {8, 47, white, "highlight drawn last over the shadow's start"},
    {35, 9, white, "highlight above the label line"},
    {35, 10, white, "highlight above the label line, second row"},
    {63, 9, white, "highlight to its last pixel"},
    {35, 20, light_grey, "face of the label line"},
    {35, 37, light_grey, "face of the value line"},
    {35, 50, light_grey, "face below the shadow"},
    {5, 27, light_grey, "face left of the text area"},
    {67, 27, light_grey, "face right of the shadow"},
    {7, 30, light_grey, "face just left of the highlight"},
    {66, 30, light_grey, "face just right of the shadow"},
    {35, 49, light_grey, "face just below the shadow"},
    {35, 8, light_grey, "face just above the highlight"},
};

TEST(InfoCell, FaceHasBorderFramesAndLines) {
    WindowDc window(Info_Dim_X, 3 * Info_Dim_Y, blue);
    HBITMAP bm = GenerateInfoBM(window.hdc());
    ASSERT_TRUE(bm);
    for (int cell = 0; cell < 3; ++cell)
        DrawBitmap(window.hdc(), bm, 0, cell * Info_Dim_Y);
    // Checked after all three copies, so that a copy spilling into a neighbouring cell is noticed.
    // The point (35, 47) of cell 2 is read at row 157.
    for (int cell = 0; cell < 3; ++cell)
        for (const Expected& e : cell_pixels)
            EXPECT_EQ(window.at(e.x, e.y + cell * Info_Dim_Y), e.pixel)
                << e.what << " at (" << e.x << ", " << e.y << ") of cell " << cell;
    EXPECT_TRUE(DeleteObject(bm));
}

TEST(InfoCell, OnlyTheBitmapOutlivesTheDrawing) {
    WindowDc window(Info_Dim_X, Info_Dim_Y, blue);
    // Counted with the window's context already open, so the difference is what the two drawing
    // functions leave behind.
    int before = gdi::live_objects();
    HBITMAP bm = GenerateInfoBM(window.hdc());
    EXPECT_EQ(gdi::live_objects(), before + 1);
    DrawBitmap(window.hdc(), bm, 0, 0);
    // The memory context made for the copy is gone again.
    EXPECT_EQ(gdi::live_objects(), before + 1);
    BITMAP desc;
    ASSERT_EQ(GetObject(bm, sizeof desc, &desc), int(sizeof desc));
    EXPECT_EQ(desc.bmWidth, Info_Dim_X);
    EXPECT_EQ(desc.bmHeight, Info_Dim_Y);
    EXPECT_EQ(desc.bmBitsPixel, 32);
    EXPECT_TRUE(DeleteObject(bm));
    EXPECT_EQ(gdi::live_objects(), before);
}

// The labels of the paint: system font, black on light grey, centred in
// the label rectangles. Each sits in its rectangle's rows, with as much face
// on its left as on its right (give or take the odd pixel).
TEST(InfoCell, LabelsAreCentredInTheirRectangles) {
    WindowDc window(Info_Dim_X, 3 * Info_Dim_Y, blue);
    HBITMAP bm = GenerateInfoBM(window.hdc());
    for (int cell = 0; cell < 3; ++cell)
        DrawBitmap(window.hdc(), bm, 0, cell * Info_Dim_Y);
    // DrawText fills the ground behind the letters with this colour, which must match the face.
    SetBkColor(window.hdc(), kLightGrey);
    const char* labels[] = {"Score", "Points", "Time"};
    for (int cell = 0; cell < 3; ++cell) {
        // As wide and high as the text area, 56 x 16: rows 11..26 in the first cell, 66..81 in the
        // second, 121..136 in the third.
        RECT r{8, int16_t(11 + cell * Info_Dim_Y), 64, int16_t(27 + cell * Info_Dim_Y)};
        DrawText(window.hdc(), labels[cell], -1, &r, 0x25);
        // The limits start the wrong way round, so that the first black pixel replaces them all.
        // If there is none, left stays above right and the check below stops the test.
        int left = 1000, right = -1, top = 1000, bottom = -1;
        // Inside the frames, where only the text is black.
        for (int y = cell * Info_Dim_Y + 3; y < (cell + 1) * Info_Dim_Y - 3; ++y)
            for (int x = 8; x < 64; ++x)
                if (window.at(x, y) == black) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LE(left, right) << labels[cell] << " drew no ink";
        EXPECT_GE(top, r.top) << labels[cell];
        EXPECT_LT(bottom, r.bottom) << labels[cell];
        int width = LOWORD(GetTextExtent(window.hdc(), labels[cell], lstrlen(labels[cell])));
        // Half the free width goes on the left, rounded down: a text 31 wide starts at 8 + 12 =
        // 20. The ink may be narrower than the measured text, so it has to lie within that span
        // and need not fill it.
        int x0 = 8 + (56 - width) / 2;
        EXPECT_GE(left, x0) << labels[cell];
        EXPECT_LT(right, x0 + width) << labels[cell];
    }
    DeleteObject(bm);
}

} // namespace
