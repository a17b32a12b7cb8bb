// What the Windows test libraries loaded into the game share: a line appended to a file
// beside the library itself (the test reads it), and a BSTR as UTF-8.
#pragma once

// clang-format off
#include <windows.h>
#include <oleauto.h>
// clang-format on

#include <cstring>
#include <cwchar>

// Appends line to the file named name in the folder of the library self.
inline void AppendBeside(HMODULE self, const wchar_t* name, const char* line) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(self, path, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  wchar_t* slash = wcsrchr(path, L'\\');
  if (!slash || slash + 1 + wcslen(name) >= path + MAX_PATH) return;
  wcscpy(slash + 1, name);
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
  CloseHandle(file);
}

// s as UTF-8 in out (size bytes with the ending 0); empty for a null string.
inline void Utf8(BSTR s, char* out, int size) {
  out[0] = 0;
  if (!s) return;
  const int n = WideCharToMultiByte(CP_UTF8, 0, s, static_cast<int>(SysStringLen(s)), out, size - 1, nullptr, nullptr);
  out[n > 0 ? n : 0] = 0;
}
