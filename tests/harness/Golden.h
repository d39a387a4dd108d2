/*
 * Checks a rendered back buffer against a stored picture pixel by pixel, with no tolerance, or
 * replaces that picture in update mode. The check decodes the file, requires equal sizes, then
 * counts unequal ARGB values; a single one fails the test.
 */
#pragma once
// Whole screens compared with stored PNGs in the test's data folder
// (<data>/golden/<name>.png). KADREL_UPDATE_GOLDEN=1 rewrites them; a
// mismatch writes "<name>.actual.png" beside the stored picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/BackBuffer.h"
#include "platform/ImageDecode.h"

namespace testenv {

inline void expectGoldenScreen(const std::string& dataDir, const std::string& name, const plat::BackBuffer& bb)
{
    const std::string path = dataDir + "/golden/" + name + ".png";
    const char* update = std::getenv("KADREL_UPDATE_GOLDEN");
    // The null test comes first because a std::string must not be built from a null pointer;
    // values other than exactly "1" still compare.
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(plat::writePng(path.c_str(), bb.width(), bb.height(), bb.pixels(), bb.width())) << path;
        return;
    }
    std::ifstream f(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    auto golden = plat::decodeImage(bytes.data(), bytes.size());
    bool same = golden && golden->width == bb.width() && golden->height == bb.height();
    int differing = 0;
    // Equal sizes keep the index y * width + x valid for both pictures: at width 800, pixel (5, 2)
    // is element 1605.
    if (same) {
        for (int y = 0; y < bb.height(); ++y)
            for (int x = 0; x < bb.width(); ++x)
                differing += golden->argb[std::size_t(y) * golden->width + x] != bb.pixel(x, y);
        same = differing == 0;
    }
    if (!same) {
        const std::string actual = dataDir + "/golden/" + name + ".actual.png";
        plat::writePng(actual.c_str(), bb.width(), bb.height(), bb.pixels(), bb.width());
        // Non-fatal, so the calling test carries on and can report further screens.
        ADD_FAILURE() << name << ": " << (golden ? std::to_string(differing) + " pixels differ" : "no stored picture")
                      << "; actual written to " << actual << " (KADREL_UPDATE_GOLDEN=1 rewrites)";
    }
}

} // namespace testenv
