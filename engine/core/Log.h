#pragma once
#include <string>
#include <string_view>

// The engine's log: three levels, written to stderr and to "Logs/quillory.log" under the data
// folder once one is set. Messages are UTF-8 (some are Japanese).
namespace Log {

enum class Level { Log, Warning, Error };

void log(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void write(Level level, std::string_view message);

// Opens (appending) the log file in `folder`; until then only stderr is written.
void openFile(const std::string& folder);
void closeFile();

// Tests capture the log to assert on warnings; an empty function stops capturing.
using Sink = void (*)(Level, std::string_view, void* user);
void setSink(Sink sink, void* user);

// Replaces "{0}", "{1}" ... in `pattern` by the arguments, as the game's messages are written.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Log
