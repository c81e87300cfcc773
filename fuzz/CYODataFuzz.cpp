// The curriculum file "CYOData.bin" from arbitrary bytes: the word store reads
// it against a word list of size / 128 words (1 to 8) whose texts fill their
// fields, validates it or starts afresh, hands out words and saves counts.
// An input that is not whole records leaves its whole records in the
// companion (".bak"), so the store is restored from there. Nothing may read
// past a record or a text field, whatever the file holds.

#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "fuzz/FuzzInputFile.h"
#include "framework/CYO.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bvfuzz::FuzzInputFile& Input()
{
    static bvfuzz::FuzzInputFile input("cyo-fuzz", "CYOData.bin");
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    device::TeeDebugOutput(false);
    Input();
    bv::PathRegistry::Create();
    // The store's folder is the fuzz folder itself.
    bv::PathRegistry::sm_pInstance->m_playerDataPath = Input().Folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t words = size / 128;
    words = words < 1 ? 1 : words > 8 ? 8 : words;
    device::CurriculumList list;
    list.id = "LIST";
    list.completion = 3;
    for (size_t i = 0; i < words; ++i) {
        // Texts that fill the word and clip fields exactly, and shorter ones.
        const char c = char('a' + i);
        list.entries.push_back({std::string(i % 2 ? 15 : 3, c), std::string(i % 2 ? 100 : 7, c), uint32_t(i % 3 == 2)});
    }
    device::SetCurriculumList(0, list);
    Input().Write(data, size);
    Input().WriteSibling("CYOData.bin.bak", data, size % 128 != 0 ? size / 128 * 128 : 0);
    std::srand(unsigned(size));
    {
        bvfw::CYO cyo("LIST");
        volatile uint32_t sink = 0;
        for (int i = 0; i < 12; ++i) {
            const bvfw::CYOStoreData w = cyo.GetNextWordData();
            sink = sink + w.index + w.correctCount + uint8_t(w.word[14]) + uint8_t(w.audio[99]);
            if (i % 2 == 0)
                cyo.CurrWordSpelledCorrectly();
        }
        (void)sink;
    }
    return 0;
}
