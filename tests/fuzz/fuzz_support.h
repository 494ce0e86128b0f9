// What the fuzz targets share: message boxes answered OK without a window,
// and the input put in a file for the readers to open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Installs the silent dialogs on first use; returns the number of boxes shown
// since the last call.
int TakeMessageCount();

// Writes the input into this process's scratch file and returns its path
// (fuzz_input_file.cpp: for targets without the platform layer too).
const std::string& InputFile(const std::uint8_t* data, std::size_t size);
