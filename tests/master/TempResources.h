#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/resources/Resources.h"

// A resources folder of the test's own, made the resources root for its lifetime.
class TempResources {
public:
    TempResources() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("quillory-master-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        previous_ = engine::Resources::root();
        engine::Resources::setRoot(root_);
    }
    ~TempResources() {
        engine::Resources::setRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempResources(const TempResources&) = delete;
    TempResources& operator=(const TempResources&) = delete;

    // Writes `text` to `relative` (with its extension) below the root.
    void write(const std::string& relative, const std::string& text) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
};
