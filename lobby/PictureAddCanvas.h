#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "data/UserPictureImporter.h"
#include "foundation/ScreenSingleton.h"

namespace Quillory {

// Making a picture of the player's own into a puzzle: the picture as its board will show it,
// arrows that move the cut where the picture is longer than the board, its name (the file's,
// editable), Add and Cancel. A file that cannot be used is told in a dialog instead. Built from
// "Prefabs/PictureAddCanvas".
class PictureAddCanvas : public Plover::ScreenSingleton<PictureAddCanvas> {
public:
    static constexpr const char* TEMPLATE = "Prefabs/PictureAddCanvas";
    // Steps of the cut between one end and the other.
    static constexpr float SHIFT_STEP = 0.25f;

    void init();
    // Opens for the file; `added` gets the new picture's id once it is stored and saved.
    void show(const std::filesystem::path& file, std::function<void(int32_t)> added);
    using ScreenSingleton::hide;
    bool isShowing() const;
    void onClickButton(engine::Ref<engine::GameObject> button);

    float shift() const { return shift_; }
    const UserPictureImporter::Fitting& fitting() const { return fitting_; }

protected:
    void awake() override;

private:
    void render();
    void add();
    static void tell(const std::string& body);
    std::filesystem::path file_;
    UserPictureImporter::Fitting fitting_;
    float shift_ = 0;
    std::function<void(int32_t)> added_;
};

}  // namespace Quillory
