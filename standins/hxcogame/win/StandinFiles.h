#pragma once
// The stand-in's settings file and call log, both beside the DLL itself.
#include <windows.h>

#include <cstdint>
#include <string>

namespace hxco {

// Remembers the folder of the DLL; called once when the DLL is loaded.
void SetHomeModule(HMODULE module);

uint32_t SettingNumber(const char* key, uint32_t fallback);
std::string SettingText(const char* key, const char* fallback);

// Appends one line to hxcogame.log; safe from several threads.
void AppendLog(const std::string& line);

}  // namespace hxco
