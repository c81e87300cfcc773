#pragma once
// The process-wide cache of mesh model files, keyed by the hash of the name
// they were loaded under, so every user of a model shares one image. Users
// Load a model once, take references with GetModel and hand them back with
// ReleaseModel; a file is freed only by UnLoad of its name or by Destroy,
// whatever its reference count. Created by the framework at start-up and
// destroyed at exit. Game thread only.

#include "engine/3d/ModelFile.h"
#include "engine/foundation/Types.h"

#include <map>
#include <memory>
#include <string>

namespace bv {

class ModelManager {
public:
    /// Makes the singleton unless one exists.
    static void Create();
    /// Deletes the singleton and every cached file; clears sm_pInstance.
    static void Destroy();
    /// Null until Create and after Destroy.
    static ModelManager* sm_pInstance;

    /// Loads and caches the file unless one is cached under the name's hash
    /// (then cacheSlots is ignored). Adds no reference. A file that fails to
    /// load is cached too, so it is not retried until it is unloaded.
    void Load(const std::string& name, u32 cacheSlots);
    /// The cached file with one more reference, or null when none is cached
    /// under the name's hash or the cached one was refused when it loaded.
    ModelFile* GetModel(const std::string& name);
    /// The file's Release: true while references remain. It stays cached.
    bool ReleaseModel(ModelFile* file);
    /// Deletes the file cached under the name's hash, if any, even while
    /// references remain.
    void UnLoad(const std::string& name);

    ModelManager(const ModelManager&) = delete;
    ModelManager& operator=(const ModelManager&) = delete;

private:
    ModelManager() = default;
    ~ModelManager() = default;

    std::map<u32, std::unique_ptr<ModelFile>> m_models;
};

}  // namespace bv
