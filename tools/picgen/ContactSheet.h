#pragma once
#include <string>
#include <vector>

#include "Canvas.h"

namespace Picgen {

// Thumbnails of many pictures on one page, for looking at a whole set at a glance.
class ContactSheet {
public:
    ContactSheet(int columns, int cell);
    void add(const Canvas& picture);
    Canvas render() const;

private:
    int columns_, cell_;
    std::vector<Canvas> thumbs_;
};

}  // namespace Picgen
