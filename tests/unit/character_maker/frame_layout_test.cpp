// The frame editor's layout table: every part the pointer answers in can be
// reached by the pointer, lies within the picture it belongs to, and no two
// of them overlap, so a press means one thing.
#include <gtest/gtest.h>

#include <vector>

#include "character_maker/frame_layout.h"

namespace {

bool Within(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

const ScreenRect& At(FrameArea a) { return kFrameLayout[a]; }

TEST(FrameLayout, ButtonsAnswerWithinTheirPicturesAndTheirPanel) {
    const FrameArea pairs[][2] = {
        {kFrameMenuHit, kFrameMenuButton},     {kFrameHelpHit, kFrameHelpButton},
        {kFrameShootHit, kFrameShootButton},   {kFrameStripHit, kFrameStrip},
        {kFrameUpperTurnHit, kFrameUpperTurn}, {kFrameUpperLeftRightHit, kFrameUpperLeftRight}};
    for (const auto& pair : pairs) EXPECT_TRUE(Within(At(pair[0]), At(pair[1]))) << pair[0];
    for (FrameArea b : {kFrameMenuButton, kFrameHelpButton, kFrameShootButton}) {
        EXPECT_TRUE(Within(At(b), At(kFrameButtonPanel))) << b;
    }
    for (int k = 0; k < 3; ++k) {
        const ScreenRect& key = At(static_cast<FrameArea>(kFrameUpperTurn + k));
        EXPECT_TRUE(Within(key, At(kFrameOrientationArea))) << k;
        EXPECT_TRUE(Within(key.Lower(kOrientationPitch), At(kFrameOrientationArea))) << k;
    }
}

TEST(FrameLayout, EveryPartThePointerAnswersInIsReachableAndApart) {
    std::vector<ScreenRect> hits = {At(kFrameMenuHit),  At(kFrameHelpHit),      At(kFrameShootHit),
                                    At(kFrameStripHit), At(kFrameLeftArrowHit), At(kFrameRightArrowHit)};
    for (int k = 0; k < 3; ++k) {
        const ScreenRect& key = At(static_cast<FrameArea>(kFrameUpperTurnHit + k));
        hits.push_back(key);
        hits.push_back(key.Lower(kOrientationPitch));
    }
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_TRUE(Within(hits[i], At(kFramePointerRange))) << i;
        for (size_t j = i + 1; j < hits.size(); ++j) EXPECT_FALSE(Overlap(hits[i], hits[j])) << i << " " << j;
    }
    // The stage and the preview well lie apart, and the place of the first
    // frame's figure (36, 125)-(55, 164) lies on the stage.
    EXPECT_FALSE(Overlap(At(kFrameStage), At(kFramePreview)));
    EXPECT_TRUE(Within({36, 125, 55, 164}, At(kFrameStage)));
}

}  // namespace
