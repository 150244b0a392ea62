#pragma once
// Writes a whole file through a temporary file in the same folder that is renamed
// over the target, so a failed write never leaves a half file behind.
#include <filesystem>
#include <string>
#include <string_view>

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);
