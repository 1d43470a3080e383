#pragma once
#include <memory>
#include <string>

namespace engine {

// The store's in-app review flow, in the shape of the store's SDK: request a flow, then launch
// it with what the request returned. Each operation completes later; poll isDone() from a
// routine. The desktop has no store: requests fail with PlayStoreNotFound.
class StoreReview {
public:
    enum class ErrorCode { NoError, ErrorRequestingFlow, PlayStoreNotFound, NoFlowRequested, ErrorLaunchingFlow };
    static const char* name(ErrorCode code);

    struct ReviewInfo {};
    struct Operation {
        bool isDone = false;
        ErrorCode error = ErrorCode::NoError;
        std::shared_ptr<ReviewInfo> result;
    };

    std::string description() const;
    std::shared_ptr<Operation> requestReviewFlow();
    std::shared_ptr<Operation> launchReviewFlow(const std::shared_ptr<ReviewInfo>& info);
};

}  // namespace engine
