#pragma once
// The settings file "sysInfo.dat" (480 bytes) and the progress file
// "sysInfo02.dat" (800 bytes). Bytes the game does not read are carried
// unchanged from the file into the image and back.
#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct SysInfoData {
    std::uint8_t reserved0[32];
    std::int16_t clientWidth;  // client width of the window in pixels
    std::int16_t clientHeight; // client height in pixels
    std::int16_t msgSpeed;     // message speed 1..4
    std::int16_t bgmVolume;    // music volume level 0..9
    std::int16_t seVolume;     // effect volume level 0..9
    std::uint8_t reserved42[38];
    std::int32_t oldSelectTable[20]; // older form of scenario 1's selectable house heads
    std::int16_t oldEndingCount;     // older form of scenario 1's ending counter
    std::uint8_t reserved162[318];
};

struct SysInfo02Data {
    std::uint8_t reserved0[32];
    std::int32_t selectTable[7][20]; // [scenario-1][house head-1]: 0 none, 1 selectable, 2 unlocked
    std::int16_t endingCount[7];     // [scenario-1]: endings reached, 0..10
    std::uint8_t reserved606[194];
};
#pragma pack(pop)

static_assert(sizeof(SysInfoData) == 480);
static_assert(offsetof(SysInfoData, clientWidth) == 32);
static_assert(offsetof(SysInfoData, clientHeight) == 34);
static_assert(offsetof(SysInfoData, msgSpeed) == 36);
static_assert(offsetof(SysInfoData, bgmVolume) == 38);
static_assert(offsetof(SysInfoData, seVolume) == 40);
static_assert(offsetof(SysInfoData, oldSelectTable) == 80);
static_assert(offsetof(SysInfoData, oldEndingCount) == 160);
static_assert(sizeof(SysInfo02Data) == 800);
static_assert(offsetof(SysInfo02Data, selectTable) == 32);
static_assert(offsetof(SysInfo02Data, endingCount) == 592);
static_assert(offsetof(SysInfo02Data, reserved606) == 606);

// The client size limits of the window.
inline constexpr int kClientMinW = 800;
inline constexpr int kClientMinH = 528;
inline constexpr int kClientMaxW = 1888;
inline constexpr int kClientMaxH = 1024;

// A stored client size made usable: 800 x 528 when either value is 0 or
// below, else each value held within the window's size limits.
void clampClientSize(int& width, int& height);

// The message speed as the game uses it, 1..4: a stored value outside that
// (a hand-edited settings file) counts as 1.
int usableMsgSpeed(int stored);

// Result of reading a fixed-size settings file.
enum class SettingsReadResult {
    Ok,      // exactly `size` bytes came (a longer file gives its first `size`)
    Missing, // the file could not be opened
    Short,   // a read error or fewer bytes than `size`
};

// Reads the first `size` bytes of a file into dst; dst is untouched unless Ok.
SettingsReadResult readSettingsFile(const std::string& gamePath, void* dst, std::size_t size);
// Replaces the file with `size` bytes atomically: a failed write leaves the
// old file whole.
bool writeSettingsFile(const std::string& gamePath, const void* src, std::size_t size);

// The file names of the two settings files, in the environment folder and
// (as templates) in the program folder.
inline constexpr const char* kSysInfoName = "sysInfo.dat";
inline constexpr const char* kSysInfo02Name = "sysInfo02.dat";
