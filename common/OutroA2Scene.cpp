#include "common/OutroA2Scene.h"

namespace game {

OutroA2Scene::OutroA2Scene() : GameNisScene(kAnimation) {}

OutroA2Scene::~OutroA2Scene() {}

void OutroA2Scene::Play()
{
    // Appends only: whatever the script holds plays first.
    SeqComplete();
}

}  // namespace game
