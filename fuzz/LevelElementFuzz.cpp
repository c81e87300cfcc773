// Level element streams from arbitrary bytes: the loader reads the file and
// hands each element to a reader of agent records and action runs, which
// builds reference points through the factory registry, with styles, and
// sends actions to them by index. Whatever the text holds, loading must end
// without a crash, a wild allocation or a half-built agent.

#include "engine/agent/KeyValuePair.h"
#include "engine/agent/LevelLoader.h"
#include "engine/agent/RefPointFactory.h"
#include "engine/foundation/HashString.h"
#include "fuzz/FuzzInputFile.h"
#include "tests/support/LevelAgentReader.h"
#include "tests/support/PoolScene.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bvfuzz::FuzzInputFile input("level-fuzz", "level.txt");
    static const bv::KeyValuePair hidden[] = {{bv::HashString("enable"), 0}, {bv::HashString("index"), 3}};
    static const bv::AgentStyle styles[] = {{hidden, 2, 1, {}}, {nullptr, 0, 2, {}}};

    bv::AgentFactoryManager factories;
    factories.Register(new bv::RefPointFactory());
    bvtest::PoolScene scene;
    bvtest::LevelAgentReader reader(factories, scene, scene.engine);
    reader.styles[1] = &styles[0];
    reader.styles[2] = &styles[1];

    bv::LevelLoader loader(&reader, bvtest::LevelAgentReader::Callback);
    // False for text cut off inside an element; what was read must still be sound.
    (void)loader.Load(input.Write(data, size));
    scene.engine.Update(16);
    for (bv::Agent* agent : scene.engine.GetAgents())
        if (!agent->IsInitialised() || !agent->IsValid())
            std::abort();
    return 0;
}
