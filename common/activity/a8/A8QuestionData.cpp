/*
 * Draws one round of the counting activity from the previous scene id. It fills the object kinds
 * and the pair of intro lines, taking the names from the object's own dialogue. Copy construction
 * and assignment move only those two lists, so every copy keeps a dialogue built by its default
 * constructor.
 */
#include "common/activity/a8/A8QuestionData.h"

#include "common/GameSaveGame.h"
#include "engine/foundation/GameHost.h"

namespace game {

A8QuestionData::A8QuestionData() = default;

A8QuestionData::A8QuestionData(bv::u32 previousScene)
{
    using bv::GameHost;
    // The intro list holds its own copies of these strings, taken from this object's dialogue.
    const A8Dialogue& d = m_Dialogue;
    switch (previousScene) {
    case 12:
    case 32:
        // A nonzero draw gives a gem round and a zero draw gives a doubloon round.
        if (GameHost::GetRandomU32(6) != 0) {
            // The draw is offset by 2, so a round is never empty or a single piece. Each kind is
            // then drawn as GetRandomU32(5) + 1, which only reaches the Gem values and never
            // Dubloon.
            const bv::u32 count = GameHost::GetRandomU32(9) + 2;
            // Kinds drawn per object: repeats are part of the game.
            for (bv::u32 i = 0; i < count; ++i)
                m_vObjects.push_back(A8Types::A8Type(GameHost::GetRandomU32(5) + 1));
            m_vIntroVoiceOvers = {d.m_sGemIntro, d.m_sHeroineIntroEnd};
        } else {
            AddObjects(GameHost::GetRandomU32(9) + 2, A8Types::Dubloon);
            m_vIntroVoiceOvers = {d.m_sDubloonIntro, d.m_sCrewIntroEnd};
        }
        break;
    case 13:
        AddObjects(GameHost::GetRandomU32(6) + 2, A8Types::Dubloon);
        m_vIntroVoiceOvers = {d.m_sRockHoppingIntro, d.m_sHeroineIntroEnd};
        break;
    case 14:
        AddObjects(GameHost::GetRandomU32(6) + 2, A8Types::Dubloon);
        m_vIntroVoiceOvers = {d.m_sBubbleIntro, d.m_sCrewIntroEnd};
        break;
    case 15:
        AddObjects(GameHost::GetRandomU32(6) + 2, A8Types::Dubloon);
        m_vIntroVoiceOvers = {d.m_sTangramIntro, d.m_sHeroIntroEnd};
        break;
    case 30: {
        AddObjects(9, A8Types::Dubloon);
        const GameSaveGame* save = GameSaveGame::s_pSaveGame;
        const bool all = save != nullptr && save->GetData_AllTreasuresFound();
        // With no save record, the plain outro line plays instead of the all-treasure one.
        m_vIntroVoiceOvers = {all ? d.m_sOutroIntroAllTreasure : d.m_sOutroIntro, d.m_sHeroIntroEnd};
        break;
    }
    default:
        break;
    }
}

A8QuestionData::A8QuestionData(const A8QuestionData& other) : A8QuestionData()
{
    *this = other;
}

A8QuestionData& A8QuestionData::operator=(const A8QuestionData& other)
{
    m_vIntroVoiceOvers = other.m_vIntroVoiceOvers;
    m_vObjects = other.m_vObjects;
    return *this;
}

A8QuestionData::~A8QuestionData() = default;

void A8QuestionData::AddObjects(bv::u32 count, A8Types::A8Type kind)
{
    // assign replaces anything already in the list with count copies of kind.
    m_vObjects.assign(count, kind);
}

}  // namespace game
