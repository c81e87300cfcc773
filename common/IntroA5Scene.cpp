/*
 * Activity 5's intro queues "A5_Intro1" on the background, followed by the scene's completion
 * step.
 */
#include "common/IntroA5Scene.h"

#include "engine/foundation/HashString.h"

namespace game {

IntroA5Scene::IntroA5Scene() : GameNisScene(kAnimation) {}

IntroA5Scene::~IntroA5Scene() {}

void IntroA5Scene::Play()
{
    ClearScript();
    SeqAnim(m_pAnimation, bv::HashString("A5_Intro1"), true);
    SeqComplete();
}

}  // namespace game
