#pragma once
// The spoken lines of exploration screen EX2.
//
// A clip-name record: filled by the constructor, read-only afterwards. The
// lists point at names of this same record, so a record is never copied or
// moved; objects given a list copy only the pointers and must not outlive
// the record. A name given as "" is never played.

#include <cstddef>
#include <string>
#include <vector>

namespace game {

class EX2Dialogue {
public:
    EX2Dialogue();
    EX2Dialogue(const EX2Dialogue&) = delete;
    EX2Dialogue& operator=(const EX2Dialogue&) = delete;

    typedef const std::string EX2Dialogue::*NameMember;
    typedef const std::vector<const std::string*> EX2Dialogue::*ListMember;
    static constexpr std::size_t kNumNames = 2;
    static constexpr std::size_t kNumLists = 1;
    /// Every name and every list, in declaration order (for counts and the
    /// content check): `record.*sm_Names[i]`.
    static const NameMember sm_Names[kNumNames];
    static const ListMember sm_Lists[kNumLists];

    std::string m_sQTTV0023;
    std::string m_sQTTL0009;
    std::vector<const std::string*> m_QTTL0009List;
};

}  // namespace game
