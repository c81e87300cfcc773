/*
 * Keeps one name list behind a mutex. ResetMilestoneList is a friend so it can clear the private
 * vector, and the device functions build on it and on Add.
 */
#include "device/CMilestones.h"

#include "device/DeviceControl.h"

CMilestones& CMilestones::Instance()
{
    static CMilestones list;
    return list;
}

std::vector<std::string> CMilestones::Get() const
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_names;
}

void CMilestones::Add(const std::string& name)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_names.push_back(name);
}

void ResetMilestoneList()
{
    CMilestones& list = CMilestones::Instance();
    std::lock_guard<std::mutex> g(list.m_lock);
    list.m_names.clear();
}

namespace device {

void ResetMilestones()
{
    ResetMilestoneList();
}

std::vector<std::string> Milestones()
{
    return CMilestones::Instance().Get();
}

void SetMilestones(const std::vector<std::string>& names)
{
    // Clears first, then adds each name in the given order, so the list ends up equal to names.
    ResetMilestoneList();
    for (const std::string& name : names)
        CMilestones::Instance().Add(name);
}

}  // namespace device
