#pragma once
// A device with player folders, a path registry and a word list, for the
// curriculum tests; helpers that build the curriculum file's bytes by hand
// (not through the record struct), so the stored layout is checked.

#include "device/DeviceControl.h"
#include "engine/foundation/PathRegistry.h"
#include "engine/foundation/RandomExhaustiveBase.h"
#include "tests/support/DeviceFixture.h"
#include "tests/support/DeviceTree.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

namespace bvtest {

class CYOTestBase : public DeviceTest {
protected:
    static constexpr uint32_t kWords = 0;
    static constexpr uint32_t kMathFacts = 2;

    void SetUp() override
    {
        DeviceTest::SetUp();
        tree = std::make_unique<DeviceTree>();
        device::SetCurrentPlayer(1);
        bv::PathRegistry::Create();
        playerFolder = bv::PathRegistry::sm_pInstance->m_playerDataPath;
        path = playerFolder + "/CYOData.bin";
        std::srand(2026);
    }
    void TearDown() override
    {
        bv::RandomExhaustiveBase::ms_disableAllShuffling = false;
        bv::PathRegistry::Destroy();
        tree.reset();
        DeviceTest::TearDown();
    }

    /// Words "w0", "w1", ... with clips "vo_w0", ... and the given statuses.
    static device::CurriculumList WordList(const std::string& id, uint32_t completion,
                                           const std::vector<uint32_t>& statuses)
    {
        device::CurriculumList list;
        list.id = id;
        list.completion = completion;
        for (size_t i = 0; i < statuses.size(); ++i)
            list.entries.push_back({"w" + std::to_string(i), "vo_w" + std::to_string(i), statuses[i]});
        return list;
    }

    static void PutLE32(std::string& bytes, size_t at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + size_t(i)] = char(uint8_t(v >> (8 * i)));
    }
    static uint32_t GetLE32(const std::string& bytes, size_t at)
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(uint8_t(bytes[at + size_t(i)])) << (8 * i);
        return v;
    }

    /// The file the store writes for list with these correct counts: per
    /// word 128 bytes (word at 0 cut to 15, clip at 15 cut to 100, index at
    /// 116, count at 120, status at 124; statuses default to the list's).
    static std::string FileFor(const device::CurriculumList& list, const std::vector<uint32_t>& counts,
                               const std::vector<uint32_t>& statuses)
    {
        std::string bytes(128 * list.entries.size(), '\0');
        for (size_t i = 0; i < list.entries.size(); ++i) {
            const size_t at = 128 * i;
            bytes.replace(at, std::min<size_t>(15, list.entries[i].value.size()),
                          list.entries[i].value.substr(0, 15));
            bytes.replace(at + 15, std::min<size_t>(100, list.entries[i].audio.size()),
                          list.entries[i].audio.substr(0, 100));
            PutLE32(bytes, at + 116, uint32_t(i));
            PutLE32(bytes, at + 120, counts[i]);
            PutLE32(bytes, at + 124, statuses[i]);
        }
        return bytes;
    }
    static std::string FileFor(const device::CurriculumList& list, const std::vector<uint32_t>& counts)
    {
        std::vector<uint32_t> statuses;
        for (const device::CurriculumEntry& e : list.entries)
            statuses.push_back(e.status);
        return FileFor(list, counts, statuses);
    }

    static std::vector<uint32_t> PlatformStatuses(uint32_t type)
    {
        device::CurriculumList list;
        std::vector<uint32_t> out;
        if (device::GetCurriculumList(type, list))
            for (const device::CurriculumEntry& e : list.entries)
                out.push_back(e.status);
        return out;
    }

    std::unique_ptr<DeviceTree> tree;
    std::string playerFolder;
    std::string path;
};

}  // namespace bvtest
