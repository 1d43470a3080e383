#include "engine/core/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace Log {
namespace {

std::FILE* file = nullptr;
Sink sink = nullptr;
void* sinkUser = nullptr;
std::mutex mutex;  // web and audio callbacks of libraries may log from their own threads

const char* label(Level level) {
    switch (level) {
        case Level::Warning: return "warning";
        case Level::Error: return "error";
        default: return "log";
    }
}

}  // namespace

void write(Level level, std::string_view message) {
    std::lock_guard lock(mutex);
    std::fprintf(stderr, "[%s] %.*s\n", label(level), int(message.size()), message.data());
    if (file) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(file, "%s [%s] %.*s\n", stamp, label(level), int(message.size()), message.data());
        std::fflush(file);
    }
    if (sink) sink(level, message, sinkUser);
}

void log(std::string_view message) { write(Level::Log, message); }
void warning(std::string_view message) { write(Level::Warning, message); }
void error(std::string_view message) { write(Level::Error, message); }

void openFile(const std::string& folder) {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    file = std::fopen((std::filesystem::path(folder) / "quillory.log").c_str(), "a");
}

void closeFile() {
    std::lock_guard lock(mutex);
    if (file) std::fclose(file);
    file = nullptr;
}

void setSink(Sink s, void* user) {
    std::lock_guard lock(mutex);
    sink = s;
    sinkUser = user;
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') { digits = false; break; }
                    index = index * 10 + size_t(pattern[k] - '0');
                }
                if (digits && index < args.size()) {
                    out += *(args.begin() + index);
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Log
