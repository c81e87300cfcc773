/*
 * Play queues the A1_Intro1 sequence on the scene's animation, then the scene's completion.
 */
#include "common/IntroA1Scene.h"

#include "engine/foundation/HashString.h"

namespace game {

IntroA1Scene::IntroA1Scene() : GameNisScene(kAnimation) {}

IntroA1Scene::~IntroA1Scene() {}

void IntroA1Scene::Play()
{
    ClearScript();
    SeqAnim(m_pAnimation, bv::HashString("A1_Intro1"), true);
    SeqComplete();
}

}  // namespace game
