// One steady frame of the rock-hopping scene on the real title and the
// placeholder content (level 2: twelve rocks, the character, the frog, the
// parrot, the villain, steam and the intro close-ups in the world engine),
// beside its baseline measured in the same run: the framework scene's own
// update of the same scene (engines, agents, camera) without the activity's
// logic. Drawing is the engine's and is left out. Times are the game
// thread's CPU time. Counters: us per frame for each path, their ratio, and
// operator-new calls per steady frame of the scene's update (target 0).

#include "bench/CountingNew.h"
#include "common/activity/a2/A2Map.h"
#include "common/activity/a2/A2Scene.h"
#include "device/DeviceControl.h"
#include "engine/foundation/GameHost.h"
#include "engine/foundation/Settings.h"
#include "tests/support/ActivityDriver.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

namespace {

namespace AP = game::AssetPrefixes;

constexpr bv::u32 kFrameMs = 33;
constexpr int kFramesPerIteration = 100;

double ThreadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Countdowns far off, so that no steam puff or reminder falls in the run.
void Quiet(game::A2Scene& scene)
{
    scene.SteamTimer() = bv::Fixed(30000);
    scene.ReminderTimer() = bv::Fixed(30000);
}

void BM_A2SceneFrameVersusFrameworkScene(benchmark::State& state)
{
    device::Reset(device::ClockMode::Virtual);
    device::CaptureDebugOutput(true);
    {
        bvtest::ActivityDriver driver;
        driver.Start();
        bv::Settings::s_pSettings->SetU32Value("DiraDeza Level", 2);
        bv::GameHost::SetRandomSeed(1);
        if (!driver.Open(13)) {
            state.SkipWithError("the rock-hopping scene did not open");
            return;
        }
        game::A2Scene* scene = driver.SceneAs<game::A2Scene>();
        // The intro's script would lay its own crossing over the one set here.
        scene->GetQuestionManager().GetSequencer().Empty();
        game::A2Map& map = scene->GetMap();
        map.ClearDistractorList();
        map.AddDistractor(game::A2Map::GetAssetPrefix(AP::eCircle));
        map.SetCurrentCANamePrefix(game::A2Map::GetAssetPrefix(AP::eTriangle));
        map.DisplayDistractors();
        map.DisplayPath();
        driver.Step(10);
        // The unlocked path: countdowns and the D-pad check run every frame.
        scene->UnlockInput();
        Quiet(*scene);

        double sceneSeconds = 0, baseSeconds = 0;
        long news = 0;
        for (auto _ : state) {
            double t = ThreadSeconds();
            g_news = 0;
            g_counting = true;
            for (int f = 0; f < kFramesPerIteration; ++f)
                scene->Update(kFrameMs);
            g_counting = false;
            news += g_news;
            sceneSeconds += ThreadSeconds() - t;

            t = ThreadSeconds();
            for (int f = 0; f < kFramesPerIteration; ++f)
                scene->bvfw::ActivityScene::Update(kFrameMs);
            baseSeconds += ThreadSeconds() - t;
            Quiet(*scene);
        }
        const double frames = double(state.iterations()) * kFramesPerIteration;
        state.counters["scene_us"] = 1e6 * sceneSeconds / frames;
        state.counters["base_us"] = 1e6 * baseSeconds / frames;
        state.counters["ratio"] = baseSeconds > 0 ? sceneSeconds / baseSeconds : 0;
        state.counters["news_per_frame"] = double(news) / frames;
    }
    device::Reset();
}
BENCHMARK(BM_A2SceneFrameVersusFrameworkScene)->Unit(benchmark::kMillisecond);

}  // namespace
