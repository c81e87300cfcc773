/*
 * Keeps a reference-counted list of material records that share one look, and picks one record as
 * the representative. The representative's texture, colours and flags are what reach GL and what
 * set the draw priority. GetPriority and Apply do nothing useful until a record has been added.
 * When the representative is removed, RemoveMaterial passes its role to the first remaining
 * record.
 */
#include "engine/3d/MaterialInstance.h"

#include "engine/3d/TextureFile.h"
#include "engine/foundation/PathRegistry.h"

#include <GLES/gl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bv {

namespace {

void SetColour(GLenum which, const Fixed (&colour)[4])
{
    // GLfixed is 16.16 like Fixed, so each raw value is passed through unconverted.
    const GLfixed values[4] = {colour[0].raw, colour[1].raw, colour[2].raw, colour[3].raw};
    glMaterialxv(GL_FRONT_AND_BACK, which, values);
}

}  // namespace

MaterialInstance::MaterialInstance() : m_texture(TextureFormat::eRGBA) {}

MaterialInstance::~MaterialInstance()
{
    m_texture.Free();
}

void MaterialInstance::AddMaterial(Material* m)
{
    // Only a record added to an empty instance becomes the representative and loads a texture. A
    // later record with a different textureName never loads its own.
    if (m_materials.empty()) {
        m_pMaterial = m;
        if (m->textureName[0] != '\0')
            LoadTexture(m->textureName);
    }
    for (MaterialEntry& e : m_materials) {
        if (e.material == m) {
            ++e.references;
            return;
        }
    }
    m_materials.push_back({m, 1});
}

int MaterialInstance::RemoveMaterial(Material* m)
{
    auto it = std::find_if(m_materials.begin(), m_materials.end(),
                           [m](const MaterialEntry& e) { return e.material == m; });
    if (it == m_materials.end())
        return 0;
    if (--it->references > 0)
        return 1;
    m_materials.erase(it);
    if (m != m_pMaterial)
        return 1;
    if (m_materials.empty()) {
        m_texture.Free();
        m_pMaterial = nullptr;
        return 0;
    }
    // The new representative keeps the texture already loaded; its own textureName is not
    // reloaded.
    m_pMaterial = m_materials.front().material;
    return 1;
}

void MaterialInstance::LoadTexture(const char* name)
{
    // Without a registry, the search is given an empty folder list.
    static const std::vector<std::string> kNoFolders;
    const PathRegistry* registry = PathRegistry::sm_pInstance;
    std::string path;
    if (!PathRegistry::FindFile(registry != nullptr ? registry->m_texturePaths : kNoFolders,
                                std::string(name) + ".tex", path))
        return;
    TextureFile file;
    if (file.Load(path))
        file.UpdateTexture(m_texture);
}

u32 MaterialInstance::GetPriority() const
{
    if (m_pMaterial == nullptr)
        return 0;
    // For example, a non-decal record with alpha test and blend gives 3 | 4 | 8 = 15, and a plain
    // decal gives 1.
    return (m_pMaterial->decal != 0 ? 1u : 3u) | (m_pMaterial->alphaTest != 0 ? 4u : 0u) |
           (m_pMaterial->blend != 0 ? 8u : 0u);
}

void MaterialInstance::Apply() const
{
    if (m_pMaterial == nullptr)
        return;
    const Material& m = *m_pMaterial;
    // The diffuse colour also becomes the current vertex colour, which GL uses when lighting is
    // off.
    glColor4x(m.diffuse[0].raw, m.diffuse[1].raw, m.diffuse[2].raw, m.diffuse[3].raw);
    SetColour(GL_AMBIENT, m.ambient);
    SetColour(GL_DIFFUSE, m.diffuse);
    SetColour(GL_SPECULAR, m.specular);
    SetColour(GL_EMISSION, m.emission);
    // The record's shininess is not used: every material shines alike.
    glMaterialx(GL_FRONT_AND_BACK, GL_SHININESS, 0x80000);
}

}  // namespace bv
