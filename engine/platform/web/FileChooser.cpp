#include "engine/platform/FileChooser.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.h"

// The browser's own file picker: a file input of the page, opened from the press that asked for
// it (browsers open one only shortly after a press). The chosen file is copied into the page's
// file system, where the game reads it as it reads a dropped file on the desktop. State on the
// page: 0 open, 1 chosen (the path in quilloryChosenPath), 2 cancelled or unreadable.
EM_JS(int, quillory_file_input_open, (const char* accept), {
    var input = document.getElementById("quillory-file-input");
    if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "quillory-file-input";
        input.style.display = "none";
        document.body.appendChild(input);
    }
    input.accept = UTF8ToString(accept);
    input.value = "";
    Module.quilloryChooser = 0;
    input.onchange = function() {
        var file = input.files && input.files[0];
        if (!file) { Module.quilloryChooser = 2; return; }
        // A name of the page's file system's own, never a path from the file's name.
        var name = Array.from(file.name).map(function(c) {
            var code = c.charCodeAt(0);
            return code < 32 || c === "/" || code === 92 ? "_" : c;
        }).join("");
        if (name.charAt(0) === ".") name = "_" + name;
        file.arrayBuffer().then(function(bytes) {
            try {
                FS.mkdirTree("/tmp/chosen");
                var path = "/tmp/chosen/" + name;
                FS.writeFile(path, new Uint8Array(bytes));
                Module.quilloryChosenPath = path;
                Module.quilloryChooser = 1;
            } catch (e) {
                console.warn("The chosen file could not be kept: " + e);
                Module.quilloryChooser = 2;
            }
        }, function() { Module.quilloryChooser = 2; });
    };
    input.oncancel = function() { Module.quilloryChooser = 2; };
    try {
        input.click();
    } catch (e) {
        return 0;
    }
    return 1;
});

EM_JS(int, quillory_file_input_state, (), { return Module.quilloryChooser === undefined ? 2 : Module.quilloryChooser; });

EM_JS(char*, quillory_file_input_path, (), {
    var path = Module.quilloryChosenPath || "";
    var size = lengthBytesUTF8(path) + 1;
    var out = _malloc(size);
    stringToUTF8(path, out, size);
    return out;
});

namespace engine {

FileChooser::~FileChooser() = default;

bool FileChooser::available() { return true; }

bool FileChooser::open(const std::string&, const std::vector<std::string>& patterns) {
    // The input takes extensions (".png"), not patterns ("*.png").
    std::string accept;
    for (const auto& p : patterns) accept += (accept.empty() ? "" : ",") + (p.rfind("*", 0) == 0 ? p.substr(1) : p);
    if (!quillory_file_input_open(accept.c_str())) {
        Log::warning("The browser did not open its file picker");
        return false;
    }
    pid_ = 1;  // open, in the page
    return true;
}

std::optional<std::string> FileChooser::poll() {
    if (!isOpen()) return std::nullopt;
    int state = quillory_file_input_state();
    if (state == 0) return std::nullopt;
    pid_ = -1;
    if (state != 1) return std::string();
    char* path = quillory_file_input_path();
    std::string chosen = path ? path : "";
    free(path);
    return chosen;
}

}  // namespace engine
