#include "common/OutroA3Scene.h"

namespace game {

OutroA3Scene::OutroA3Scene() : GameNisScene(kAnimation) {}

OutroA3Scene::~OutroA3Scene() {}

void OutroA3Scene::Play()
{
    // Appends only: whatever the script holds plays first.
    SeqComplete();
}

}  // namespace game
