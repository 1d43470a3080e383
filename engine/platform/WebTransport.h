#pragma once
#include <string>
#include <vector>

namespace engine {

class WebRequest;
class WebRequestSystem;

// The platform's half of a WebRequest: curl on the desktop, the browser's fetch in the browser
// build (engine/platform/web). WebRequest keeps the rules both share (addresses in log lines,
// the form's encoding, results and error texts); this only moves the bytes.
class WebTransport {
public:
    // How a transfer ended, in the transport's own terms.
    struct Ending {
        bool replied = false;  // a whole reply came, of any status
        long status = 0;
        bool timedOut = false;
        double elapsed = 0;  // seconds since the start, for the timeout's log line
        std::string message;  // what went wrong when no reply came
    };

    // Sets the transfer up; an empty text when it can be handed to WebRequestSystem, else why not.
    static std::string open(WebRequest& request);
    // Lets go of what open() set up.
    static void close(WebRequest& request);
    // Reads the end of a transfer WebRequestSystem saw finish with `code`.
    static Ending ending(WebRequest& request, int code, const char* transportError);
    // "scheme://host:port" as the transport reads the address; empty when it has nothing to say.
    static std::string where(const WebRequest& request);
    // Whether the time to connect has a limit of its own, apart from the whole transfer's.
    static bool limitsConnect();

    // The transfers in flight, which `system` keeps. attach() joins one that open() set up
    // (false when it cannot start), detach() takes one out, shutdown() lets go of the rest.
    struct Ended {
        WebRequest* request;
        int code;  // for WebRequest::finish
    };
    static bool attach(WebRequestSystem& system, WebRequest& request);
    static void detach(WebRequestSystem& system, WebRequest& request);
    // Moves every transfer on without waiting; those that have ended since the last step.
    static std::vector<Ended> step(WebRequestSystem& system);
    static void shutdown(WebRequestSystem& system);
};

}  // namespace engine
