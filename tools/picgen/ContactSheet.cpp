/*
 * Shrinks each picture as it is added, then lays the thumbnails out row by row on one dark sheet.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace Picgen {

ContactSheet::ContactSheet(int columns, int cell) : columns_(columns), cell_(cell) {}

void ContactSheet::add(const Canvas& picture) {
    // Fits the longer side to the cell less 8 pixels: 800x400 in a 108 cell becomes 100x50.
    const float k = static_cast<float>(cell_ - 8) / std::max(picture.width(), picture.height());
    thumbs_.push_back(picture.scaled(std::max(1, static_cast<int>(picture.width() * k)),
                                     std::max(1, static_cast<int>(picture.height() * k))));
}

Canvas ContactSheet::render() const {
    // Rounds up, so 7 thumbnails in 3 columns take 3 rows.
    const int rows = std::max(1, (static_cast<int>(thumbs_.size()) + columns_ - 1) / columns_);
    Canvas sheet(columns_ * cell_, rows * cell_, Color::hex(0x2A2A2E));
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        const Canvas& t = thumbs_[i];
        const int cx = static_cast<int>(i % columns_) * cell_, cy = static_cast<int>(i / columns_) * cell_;
        sheet.draw(t, cx + (cell_ - t.width()) / 2, cy + (cell_ - t.height()) / 2);
    }
    return sheet;
}

}  // namespace Picgen
