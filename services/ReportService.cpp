/*
 * Hands each request to the engine in the name of the process-wide service, not of the scene
 * object that asked.
 */
#include "services/ReportService.h"

#include "foundation/Singletons.h"

namespace Quillory {

engine::Ref<ReportService> ReportService::getInstance() {
    return Plover::namedInstance<ReportService>(instance_, "REPORT_SERVICE", true);
}

void ReportService::send(const std::shared_ptr<engine::WebRequest>& request, engine::WebRequest::Callback done) {
    request->send(engine::Ref<engine::Object>(this), std::move(done));
}

}  // namespace Quillory
