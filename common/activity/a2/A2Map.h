#pragma once
// The rock field of the rock-hopping activity: twelve rocks on a 4 x 3 grid
// (rock i is graph node i; row 0 the far row), a random six-rock path from
// the start rock (node 8) to the goal rock (node 3) showing the answer symbol
// while every other rock shows a distractor, the crossing character, the
// frog (levels 2 and 3) and the parrot that swoops past.
//
// The field judges every tap on a rock: the next path rock makes the
// character hop and is reported right; a rock with another symbol is
// reported wrong; the frog's rock, crossed rocks and same-symbol rocks out of
// turn are answered with sounds only. After the last hop of a crossing it
// ends the round or, in levels 2 and 3, prepares the next character.
//
// Owned by the scene, which loads it in Enter, forwards taps and updates it
// every frame; the question manager prepares each crossing through the
// set-up operations (mostly from queued bindings) and reads the rocks, the
// path, the frog, the crossing count and the parrot. Game thread only.

#include "common/activity/a2/A2Graph.h"
#include "common/activity/a2/A2Types.h"
#include "engine/foundation/Types.h"
#include "engine/foundation/Vector2.h"
#include "engine/graphics/TileAnimData.h"
#include "engine/graphics/TileAnimation.h"
#include "framework/Sequencer.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace game {

class A2Character;
class A2Frog;
class A2Rock;
class A2Scene;

class A2Map {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    static constexpr int kRockCount = kColumns * kRows;
    static constexpr int kStartNode = 8;
    static constexpr int kGoalNode = 3;
    /// Indexed by AssetPrefixes::EAssetPrefixes.
    static const char* const m_pAssetPrefixes[AssetPrefixes::eCount];

    /// Empty: level 1, no rocks. The scene is borrowed.
    explicit A2Map(A2Scene* scene);
    virtual ~A2Map();
    A2Map(const A2Map&) = delete;
    A2Map& operator=(const A2Map&) = delete;

    /// Rocks, character, parrot, frog and the first path; starts the intro.
    void Load();
    /// Frees everything Load made.
    void Unload();
    void Update(bv::u32 dt);
    /// Judges a tap on the rocks, in index order.
    void StylusDown(bv::Vector2 p);
    void StylusUp(bv::Vector2 p);

    // A crossing's set-up, in this order.
    /// Rocks flip; the frog wakes and tries a hop at once.
    void Reset();
    void ClearDistractorList();
    /// "Idle" is kept; any other prefix gets "Black".
    void AddDistractor(const char* name);
    /// One of m_pAssetPrefixes: DisplayPath finds it by pointer.
    void SetCurrentCANamePrefix(const char* prefix) { m_pCurrentCANamePrefix = prefix; }
    /// A random distractor on every rock (there must be at least one).
    void DisplayDistractors();
    /// The answer symbol on the path rocks; counting in level 3.
    void DisplayPath();
    /// Queues the parrot's swoop on the map's own sequencer.
    void KivvetFly();

    /// Entry i of the table, unchecked.
    static const char* GetAssetPrefix(AssetPrefixes::EAssetPrefixes i) { return m_pAssetPrefixes[i]; }
    A2Character* GetCharacter() const { return m_pCharacter.get(); }

    /// Negative: only the graph's current node; else also the rock shows green.
    void SetCurrentNode(int n);
    /// Appends goal ... start by down and left steps (the path must be empty).
    void BuildPath(A2GraphNode* start, A2GraphNode* goal);
    bool IsCompletedRock(const A2GraphNode* node) const;
    /// Prepares the next crossing (levels 2 and 3), or ends the round.
    void ResetCharacter();
    /// The clip of a sound event of the character or the parrot; "" for none.
    std::string PlayFeedback(bv::u32 value);
    void CharacterCallbacks();
    void KivvetCallbacks();

    // Placing the character, then prefix + name when a name is given.
    void SetCharPosToStart(const char* name);
    void SetCharPosToAppear(const char* name);
    void SetCharPosToLastRock(const char* name);
    void SetCharPosToLand(const char* name);
    void SetCharPosToLandNoArg();
    void SetCharPosToRockAndIdle(A2Rock* rock);

    // Read and written by the question manager, the character and the frog.
    /// Null before Load or for an index outside 0 to 11.
    A2Rock* GetRock(int i) const;
    A2Rock* GetLandRock() const { return m_pLandRock.get(); }
    A2Graph& GetGraph() { return m_Graph; }
    A2GraphNode* GetStartNode() const { return m_pStartNode; }
    A2GraphNode* GetGoalNode() const { return m_pGoalNode; }
    /// Back: the next rock to tap.
    const std::list<A2GraphNode*>& GetPath() const { return m_Path; }
    const std::list<A2GraphNode*>& GetCompletedRocks() const { return m_CompletedRocks; }
    const std::vector<std::string>& GetDistractors() const { return m_Distractors; }
    const std::list<std::string>& GetAnswerPrefixes() const { return m_AnswerPrefixes; }
    const char* GetCurrentCANamePrefix() const { return m_pCurrentCANamePrefix; }
    /// Null in level 1.
    A2Frog* GetFrog() const { return m_pFrog.get(); }
    bv::TileAnimation& GetParrot() { return m_Parrot; }
    bvfw::Sequencer& GetSequencer() { return m_Sequencer; }
    int GetCrossing() const { return m_iCrossing; }
    bool IsCrossingDone() const { return m_bCrossingDone; }
    int GetLevel() const { return m_iLevel; }
    void SetLevel(int level) { m_iLevel = level; }
    bool IsRoundOver() const { return m_bRoundOver; }
    void SetRoundOver(bool over) { m_bRoundOver = over; }

private:
    /// The tests read and set the field's state through it.
    friend struct A2MapInspector;

    bv::Vector3 BackgroundPoint(const char* name) const;
    void PlaceCharacter(const bv::Vector3& at, const char* name);
    /// A streamed copy the sound manager owns.
    static void PlayClip(const std::string& clip, bv::u32 category);
    void Click();
    void HintLine();
    void FrogLine();
    void FirstHop(A2Rock& rock);
    void Hop(A2GraphNode& current, A2GraphNode& node, A2Rock& rock);
    std::string BackAnimString() const;
    void RemoveFromEngine(bv::Animation* animation);

    A2Scene* m_pScene;
    std::unique_ptr<A2Rock[]> m_pRocks;
    std::unique_ptr<A2Rock> m_pLandRock;
    std::unique_ptr<A2Rock> m_pStartLandRock;
    A2Graph m_Graph;
    A2GraphNode* m_pStartNode;
    A2GraphNode* m_pGoalNode;
    std::list<A2GraphNode*> m_Path;
    std::list<A2GraphNode*> m_CompletedRocks;
    std::unique_ptr<A2Character> m_pCharacter;
    std::unique_ptr<A2Frog> m_pFrog;
    bv::TileAnimData m_ParrotData;
    bv::TileAnimation m_Parrot;
    bvfw::Sequencer m_Sequencer;
    std::vector<std::string> m_Distractors;
    /// Level 3: the number prefixes still to cross, front = next.
    std::list<std::string> m_AnswerPrefixes;
    const char* m_pCurrentCANamePrefix;
    /// Crossings completed: 0 heroine, 1 hero, 2 third crew member, 3 all.
    int m_iCrossing;
    bool m_bCrossingDone;
    int m_iLevel;
    bool m_bRoundOver;
    bool m_bParrotAdded;
};

}  // namespace game
