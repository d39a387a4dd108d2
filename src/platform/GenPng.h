#pragma once
// PNG files for the data set generator and its tests: 8-bit RGBA, no
// time or text chunks, so the same pixels always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Writes width x height pixels of R, G, B, A bytes, rows top to bottom.
bool writePngRgba(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

// Reads any PNG into R, G, B, A bytes (palette, grey and 16-bit are expanded).
bool readPngRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba, std::string& error);

} // namespace plat
