#pragma once
// A non-interactive sequence: splash logos, the title card, the short films
// around activities. Shows one full-screen tile animation from its own
// animation engine (depth and alpha tests off) and plays a script of sequence
// items on its own sequencer, which Play builds. It ends itself once, through
// Complete, by telling the scene manager it is done (exit reason 2); while
// skippable, a new press of A, B or a shoulder, or a new touch, ends it at
// once.
//
// Created by the title's scene factory (derived cut-scenes only), entered,
// played, updated and deleted by the scene manager. Game thread only.

#include "engine/agent/Scene.h"
#include "engine/graphics/AnimationEngine.h"
#include "framework/NisView.h"
#include "framework/Sequencer.h"

#include <string>

namespace bv {
class TileAnimData;
class TileAnimation;
}  // namespace bv

namespace bvfw {

class NisScene : public bv::Scene {
    BV_RTTI(NisScene, bv::Scene)

public:
    /// Loads the main animation (held on frame 0 of "Black" when it has
    /// one) and, when secondAnimation is not null, a second one (held on
    /// frame 0 of "Idle"), which Enter does not add to the engine.
    NisScene(const char* animation, const char* secondAnimation);
    /// Empties the script, then takes the animations out of the engine and
    /// deletes them and their data.
    ~NisScene() override;

    /// The script, then the animations; the paused flag is not looked at.
    void Update(bv::u32 ms) override;
    /// Adds the main animation to the engine.
    void Enter() override;
    void Leave() override;
    /// Replaces the script with: page "Page1" to its end, 2 s, Complete.
    void Play() override;
    bv::u32 GetNumViews() override;
    /// The one view, whatever the index.
    bv::Window* GetView(bv::u32 index) override;

    /// Complete(), skippable or not.
    virtual void Skip();
    /// Draws the engine inside a pushed model-view matrix.
    virtual void Draw(NisView& view);
    /// The skip test; always true, so no window below sees the input.
    virtual bool HandleInput(NisView& view);
    virtual bool IsComplete();
    /// The first call sets the flag and reports exit reason 2 to the scene
    /// manager (which must exist); later calls do nothing.
    virtual void Complete();
    virtual bool IsSkippable() const;
    virtual void SetSkippable(bool skippable);

    // Script building: each appends one item with id 0 and returns its place.
    Sequencer::iterator SeqComplete();
    /// Plays the sequence (name hash) from frame 0; unless noWait, the item
    /// lasts until the animation reports the end.
    Sequencer::iterator SeqAnim(bv::TileAnimation* animation, bv::u32 sequence, bool noWait);
    Sequencer::iterator SeqWait(int ms);
    /// Priority 100. Unless noWait, the item lasts until the clip ends and
    /// stops it when ended early; with noWait the clip plays on.
    Sequencer::iterator SeqStreamingSound(std::string name, bool noWait, bv::u32 category);
    Sequencer::iterator SeqMemorySound(std::string name, bool noWait, bv::u32 category);

protected:
    NisView m_view;
    bv::AnimationEngine m_engine;
    /// Owned.
    bv::TileAnimData* m_pAnimData;
    bv::TileAnimation* m_pAnimation;
    /// Owned; null without a second name.
    bv::TileAnimData* m_pSecondAnimData;
    bv::TileAnimation* m_pSecondAnimation;
    bool m_bSkippable;
    bool m_bComplete;
    Sequencer m_sequencer;
};

}  // namespace bvfw
