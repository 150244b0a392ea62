#pragma once
// What the three converter programs share: reading their arguments and answering
// through the log and the exit code.
#include <filesystem>
#include <string>

namespace cad {

constexpr int kExitConverted = 0;
constexpr int kExitFailed = 1;
constexpr int kExitWrongArguments = 2;

// A path argument: a real path, or one in the program's stored form ("\" separators).
std::filesystem::path ArgumentPath(const std::string& arg);
// A whole decimal number from lo to hi (C locale, nothing else around it).
bool ParseCount(const std::string& arg, int lo, int hi, int& value);
// The path as the user reads it: absolute, in UTF-8.
std::string ShownPath(const std::filesystem::path& path);

// Writes the text (UTF-8) as the whole log, through a temporary file.
bool WriteTextLog(const std::filesystem::path& log, const std::string& text);

// Tells a wrong call on standard error, with the usage, and gives exit code 2.
int WrongArguments(const char* program, const char* usage, const std::string& detail);
// The same, told in the text log too.
int WrongArgumentsLogged(const char* program, const char* usage, const std::filesystem::path& log,
                         const std::string& detail);
// A conversion that failed: the reason on standard error and as the text log; exit code 1.
int FailedWithTextLog(const char* program, const std::filesystem::path& log, const std::string& why);

}  // namespace cad
