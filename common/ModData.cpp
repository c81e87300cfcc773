/*
 * Only construction, move and destruction live here. The constructor copies every argument and
 * leaves all three animation pointers null, and the defaulted move carries the animations along.
 */
#include "common/ModData.h"

#include "engine/graphics/TileAnimation.h"

namespace game {

ModData::ModData(const std::string& name, const std::string& downloadId, const std::string& lockedLine,
                 const std::string& descriptionLine, bool hasOffSwitch, bv::u16 group, bv::u16 index)
    : m_sName(name),
      m_sDownloadId(downloadId),
      m_sLockedLine(lockedLine),
      m_sDescriptionLine(descriptionLine),
      m_bHasOffSwitch(hasOffSwitch),
      m_uGroup(group),
      m_uIndex(index)
{
}

ModData::ModData(ModData&& other) noexcept = default;

ModData::~ModData() = default;

}  // namespace game
