#pragma once

namespace Quillory {

// What the result dialog answers when it closes.
class ResultResponse {
public:
    double result_coin = 0;  // coins to grant, after any video bonus
    bool used_movie = false;
};

}  // namespace Quillory
