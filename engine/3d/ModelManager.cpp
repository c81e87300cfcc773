/*
 * Keeps one ModelFile per name hash in a map that owns the files, so names with equal hashes share
 * one entry.
 */
#include "engine/3d/ModelManager.h"

#include "engine/foundation/HashString.h"

namespace bv {

ModelManager* ModelManager::sm_pInstance = nullptr;

void ModelManager::Create()
{
    if (sm_pInstance == nullptr)
        sm_pInstance = new ModelManager();
}

void ModelManager::Destroy()
{
    delete sm_pInstance;
    sm_pInstance = nullptr;
}

void ModelManager::Load(const std::string& name, u32 cacheSlots)
{
    // operator[] inserts an empty entry, which is filled at once, so a failed load still occupies
    // the hash.
    std::unique_ptr<ModelFile>& entry = m_models[HashString(name.c_str())];
    if (entry == nullptr)
        entry.reset(new ModelFile(name, cacheSlots));
}

ModelFile* ModelManager::GetModel(const std::string& name)
{
    auto it = m_models.find(HashString(name.c_str()));
    if (it == m_models.end() || !it->second->IsLoaded())
        return nullptr;
    return it->second->AddRef();
}

bool ModelManager::ReleaseModel(ModelFile* file)
{
    return file->Release();
}

void ModelManager::UnLoad(const std::string& name)
{
    m_models.erase(HashString(name.c_str()));
}

}  // namespace bv
