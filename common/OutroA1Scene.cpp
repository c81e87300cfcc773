#include "common/OutroA1Scene.h"

namespace game {

OutroA1Scene::OutroA1Scene() : GameNisScene(kAnimation) {}

OutroA1Scene::~OutroA1Scene() {}

void OutroA1Scene::Play()
{
    // Appends only: whatever the script holds plays first.
    SeqComplete();
}

}  // namespace game
