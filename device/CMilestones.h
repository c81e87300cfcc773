#pragma once
// The platform's list of milestones the player reached, by name. One list per
// device; kept in memory and cleared by device::Reset.

#include <mutex>
#include <string>
#include <vector>

class CMilestones {
public:
    static CMilestones& Instance();

    /// The recorded names, oldest first.
    std::vector<std::string> Get() const;
    void Add(const std::string& name);

    CMilestones(const CMilestones&) = delete;
    CMilestones& operator=(const CMilestones&) = delete;

private:
    CMilestones() = default;
    friend void ResetMilestoneList();

    mutable std::mutex m_lock;
    std::vector<std::string> m_names;
};
