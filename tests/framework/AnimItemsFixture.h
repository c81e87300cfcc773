#pragma once
// Tile animations for the animation and lip-sync items: "Mouth" holds the
// sequences M1 to M12 (n frames each), "Zero" (no frames) and the one-frame
// sequences A to G, at 12 frames per second.

#include "engine/foundation/HashString.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "tests/support/AnimFixture.h"

#include <memory>
#include <string>

namespace bvtest {

class AnimItemsTest : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        bv::TileAnimation::SetDefaultFramesPerSecond(bv::Fixed(12));
        AnimFileBuilder b;
        for (int n = 1; n <= 12; ++n)
            b.AddSequence("M" + std::to_string(n)).AddFrames(n, 16, 16, {255, 0, 0, 255});
        b.AddSequence("Zero");
        for (char c = 'A'; c <= 'G'; ++c)
            b.AddSequence(std::string(1, c)).AddFrames(1, 16, 16, {0, 255, 0, 255});
        Write(b, "Mouth");
        data_.reset(new bv::TileAnimData("Mouth", false, false));
        anim_.reset(new bv::TileAnimation(data_.get()));
    }
    void TearDown() override
    {
        anim_.reset();
        data_.reset();
        bv::TileAnimation::SetDefaultFramesPerSecond(bv::Fixed(12));
        AnimTest::TearDown();
    }

    static bv::u32 Hash(const std::string& name) { return bv::HashString(name.c_str()); }

    std::unique_ptr<bv::TileAnimData> data_;
    std::unique_ptr<bv::TileAnimation> anim_;
};

}  // namespace bvtest
