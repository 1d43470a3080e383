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

// Opens (appending) the log file "quillory.log" in `folder`, private to the user; until then,
// or when it cannot be opened (said once on stderr), only stderr is written. At MAX_FILE_BYTES
// the file moves to "quillory.log.1" and a new one begins.
void openFile(const std::string& folder);
constexpr long MAX_FILE_BYTES = 1L << 20;
// Tests rotate at a smaller size; 0 restores MAX_FILE_BYTES.
void setRotationSize(long bytes);
void closeFile();
// While not allowed, openFile opens nothing: a copy of the game that does not own its data
// folder writes no file there (its lines still reach stderr).
void setFileAllowed(bool allowed);

// Tests capture the log to assert on warnings; an empty function stops capturing.
using Sink = void (*)(Level, std::string_view, void* user);
void setSink(Sink sink, void* user);

// Replaces "{0}", "{1}" ... in `pattern` by the arguments, as the game's messages are written.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace Log
