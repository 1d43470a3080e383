#pragma once
#include <string>

#include "foundation/ManagerBase.h"

namespace Quillory {

class ArtMaster;

// Drives the developer scene "Gallery": a contact sheet of every artwork of the art master,
// one card per art copied from a card template into a scrolling grid, and a header that
// counts them. Nothing in the game loads the scene; it is for looking at the pictures.
class GallerySceneManager : public Plover::ManagerBase<GallerySceneManager> {
public:
    std::string cardTemplate = "Prefabs/GalleryCard";
    std::string contentPath, countPath;

    void loadProperties(const nlohmann::json& props, const engine::LoadContext& context) override;

protected:
    void start() override;

private:
    void buildCard(const engine::Ref<engine::GameObject>& card, const ArtMaster& art);
};

}  // namespace Quillory
