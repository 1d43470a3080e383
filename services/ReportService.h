#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/platform/WebRequest.h"

namespace Quillory {

// Carries the reports' web requests (chat lines) for the whole process on "REPORT_SERVICE",
// which survives scene loads: a report sent just before a scene change (the tutorial's finish,
// 0.2 s before the lobby loads) still arrives and its reply is still logged. Nothing is
// retried or stored; at the program's end the engine gives transfers in flight a last second.
class ReportService : public engine::Component {
public:
    static engine::Ref<ReportService> getInstance();

    // Starts `request` on this service's behalf; `done` runs when it ends, whatever became of
    // the scene that asked.
    void send(const std::shared_ptr<engine::WebRequest>& request, engine::WebRequest::Callback done);

private:
    static inline engine::Ref<ReportService> instance_;
};

}  // namespace Quillory
