// Where the parts of the link editor lie on the mode-13h screen. Drawing
// places each part from here and the pointer is tested against the same
// rectangles; where a part answers the pointer in another rectangle than
// its picture, both are listed.
#pragma once
#include "video/screen_rect.h"

// The two views, 7 x 9 cells of 20 x 20 pixels: the From side (0) on the
// left, the To side (1) on the right.
inline constexpr ScreenRect kLinkViews[2] = {{18, 5, 157, 184}, {163, 5, 302, 184}};
// A press or release here is on that view's map.
inline constexpr ScreenRect kLinkViewHits[2] = {{19, 6, 157, 184}, {164, 6, 302, 184}};
// The frames around the views and the labels beside them.
inline constexpr ScreenRect kLinkFrames[2] = {{17, 4, 158, 185}, {162, 4, 303, 185}};
inline constexpr int16_t kLinkLabelX[2] = {6, 308};
inline constexpr int16_t kLinkLabelY[2] = {17, 25};
inline constexpr const char* kLinkLabels[2] = {"F\nr\no\nm", "T\no"};
// The scene names run down the green strips from here, one character
// every 8 pixels; 14 characters fill a strip.
inline constexpr int16_t kLinkNameY = 57;
inline constexpr int kLinkNameLength = 14;
// The pointer crosses the middle into the To side at x 160.
inline constexpr int16_t kLinkMiddle = 160;

// The buttons along the bottom, in the order of their pending numbers
// (DONE 1, HELP! 2, PREV 3, NEXT 4): where each is drawn and where a press
// takes it.
struct LinkButton {
    int16_t x, y;
    ScreenRect hit;
};
inline constexpr LinkButton kLinkButtons[4] = {
    {30, 186, {31, 187, 65, 195}},     // DONE
    {250, 186, {251, 187, 285, 195}},  // HELP!
    {136, 186, {137, 187, 159, 195}},  // PREV
    {161, 186, {162, 187, 184, 195}},  // NEXT
};
// Where the pointer goes when the layout is drawn: over DONE.
inline constexpr int16_t kLinkPointerX = 48;
inline constexpr int16_t kLinkPointerY = 191;
