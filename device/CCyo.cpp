/*
 * Holds every curriculum list in one map keyed by type, behind one mutex; the control functions
 * replace or remove lists, and CCyo objects look theirs up by type on each call. Because an object
 * keeps only its type, a list set, replaced or removed after the object was built is what its next
 * call sees.
 */
#include "device/CCyo.h"

#include "device/DeviceControl.h"

#include <map>
#include <mutex>

namespace {

struct CurriculumState {
    std::mutex lock;
    std::map<uint32_t, device::CurriculumList> lists;
};

CurriculumState& State()
{
    static CurriculumState state;
    return state;
}

// The type's list, or null; call with the lock held.
device::CurriculumList* List(uint32_t type)
{
    // Returned pointers must not outlive the lock, since setting or removing a list changes what
    // they point at.
    auto it = State().lists.find(type);
    return it == State().lists.end() ? nullptr : &it->second;
}

// The entry, or null; call with the lock held.
device::CurriculumEntry* Entry(uint32_t type, uint32_t index)
{
    device::CurriculumList* list = List(type);
    // The bound check also covers a missing list, because the list pointer is tested first.
    return list && index < list->entries.size() ? &list->entries[index] : nullptr;
}

}  // namespace

namespace device {

void ResetCurriculumLists()
{
    CurriculumState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.lists.clear();
}

void SetCurriculumList(uint32_t type, const CurriculumList& list)
{
    CurriculumState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    // Copies the list, replacing any earlier one of the type along with statuses set through CCyo.
    s.lists[type] = list;
}

void RemoveCurriculumList(uint32_t type)
{
    CurriculumState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.lists.erase(type);
}

bool GetCurriculumList(uint32_t type, CurriculumList& out)
{
    CurriculumState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    auto it = s.lists.find(type);
    if (it == s.lists.end())
        return false;
    // Hands out a copy, so later changes to it do not reach the device's list.
    out = it->second;
    return true;
}

}  // namespace device

namespace ZKP {

CCyo::CCyo(tCyoCurricType type) : m_type(type) {}

bool CCyo::IsLoaded() const
{
    // Each call takes the lock for one read only, so two calls, such as size then GetValue, can
    // see different lists.
    std::lock_guard<std::mutex> g(State().lock);
    return List(m_type) != nullptr;
}

uint32_t CCyo::GetCompletionParameters() const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumList* list = List(m_type);
    return list ? list->completion : 0;
}

uint32_t CCyo::size() const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumList* list = List(m_type);
    return list ? uint32_t(list->entries.size()) : 0;
}

Glib::ustring CCyo::GetID() const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumList* list = List(m_type);
    return list ? Glib::ustring(list->id) : Glib::ustring();
}

Glib::ustring CCyo::GetValue(uint32_t index) const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumEntry* e = Entry(m_type, index);
    return e ? Glib::ustring(e->value) : Glib::ustring();
}

Glib::ustring CCyo::GetAudio(uint32_t index) const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumEntry* e = Entry(m_type, index);
    return e ? Glib::ustring(e->audio) : Glib::ustring();
}

tCyoStatus CCyo::GetStatus(uint32_t index) const
{
    std::lock_guard<std::mutex> g(State().lock);
    const device::CurriculumEntry* e = Entry(m_type, index);
    return e ? e->status : 0;
}

bool CCyo::SetStatus(uint32_t index, tCyoStatus status)
{
    std::lock_guard<std::mutex> g(State().lock);
    device::CurriculumEntry* e = Entry(m_type, index);
    if (!e)
        return false;
    // Changes the shared list, so GetCurriculumList and other objects of the type see the new
    // status.
    e->status = status;
    return true;
}

}  // namespace ZKP
