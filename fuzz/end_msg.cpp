// Ending message files of any content: the reader keeps whole records only,
// and their texts break into lines and name pictures within bounds.
#include "data/EndMsgData.h"
#include "frontend/GChronicle.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<GChronicle::Record> records;
    GChronicle::parseEndMsgDat(std::span<const std::uint8_t>(data, size), records);
    std::size_t sum = 0;
    char line[GChronicle::kDispTextSize];
    for (const GChronicle::Record& r : records) {
        for (int pos = 0;
             (pos = GChronicle::getLineText(line, sizeof line, r.text, pos, GChronicle::kLineWidth, false)) != -1;)
            sum += std::strlen(line);
        sum += chkEndMsgPictureName(r.text) ? 1 : 0;
        sum += static_cast<std::size_t>(GChronicle::parseNumber(r.text) & 1);
    }
    return sum == SIZE_MAX ? -1 : 0; // keeps the reads from being optimised away
}
