// The question manager's one platform call: starting a tutorial application.

#include "framework/QuestionManager.h"

#include "device/CAppManager.h"

namespace bvfw {

void QuestionManager::PushApp(const std::string& path, const std::string& launchData)
{
    CAppManager::Instance()->PushApp(Glib::ustring(path), Glib::ustring(launchData));
}

}  // namespace bvfw
