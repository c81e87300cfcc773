#pragma once
// One rock of the field: a tile animation over "A2_Rock" in the scene's
// world engine, the sequence name it shows and, when counting, its number.
// Owned by the rock field; Load and Unload pair up (the destructor unloads).

#include <string>

namespace bv {
class TileAnimation;
}

namespace game {

class A2Scene;

class A2Rock {
public:
    A2Rock();
    virtual ~A2Rock();
    A2Rock(const A2Rock&) = delete;
    A2Rock& operator=(const A2Rock&) = delete;

    /// The animation is made from the scene's data and added to its engine.
    void Load(A2Scene* scene);
    /// Takes the animation out of the engine and deletes it.
    void Unload();
    /// Null until Load.
    bv::TileAnimation* GetTileAnim() const { return m_pTileAnim; }
    std::string GetAnimString() const { return m_sAnimString; }
    void SetAnimString(std::string name) { m_sAnimString = std::move(name); }

    /// The number the rock shows while counting; -1 for none.
    int m_iNumber;
    /// The frog sits on (or is hopping to) this rock.
    bool m_bFrog;

private:
    A2Scene* m_pScene;
    bv::TileAnimation* m_pTileAnim;
    std::string m_sAnimString;
};

}  // namespace game
